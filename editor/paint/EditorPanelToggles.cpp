// The card editor's layer list and custom colour panel toggles, the buttons
// above an open panel, and the re-layout of open panels after a turn.
#include "editor/paint/EditorPaintTools.h"

#include "editor/EditorDevice.h"
#include "editor/EditorPanels.h"
#include "editor/QVDrawingViewController.h"
#include "editor/EditorOrientation.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorQRPanel.h"
#include "editor/EditorTextToolBar.h"
#include "editor/layers/LayerFrame.h"

#include "editor/paint/CPSampleColorPickerViewController.h"
#include "editor/paint/PXQuorvinBrushesController.h"
#include "platform/base/Log.h"
#include "platform/gfx/Path.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ShapeLayer.h"

#include <cmath>
#include <cstdio>

namespace {

// Opens and closes the layer list and the card's colour panel, keeps the button row above
// whichever is open, and rebuilds the panels after a turn. Both toggles follow one pattern: if
// something else is open they close it and call themselves again after a delay, otherwise they set
// the shared flags and animate. The child-view flag and activeTabName change at once, while the
// colour panel's own flag is cleared only when its closing slide ends. layoutBottomButtons takes
// the open panel's height, or 0 when none is open.
constexpr double kPanelRetryDelay = 0.45;

// The custom colour panel's frame numbers by device: its height above the bottom bar.
double customColorPanelHeight()
{
    // The pad test comes first, so the tall-phone class is asked only on phones: 230 or 170 on
    // pads, 150 or 120 on phones.
    if (editor::isPad())
        return editor::isLargePadPro() ? 230 : 170;
    return editor::isTallPhoneClass() ? 150 : 120;
}

}

// The colour panel reports to the editor as its delegate; the editor passes the colour on to the
// painting tools, which own the change.
void QVDrawingViewController::setSelectedProjectColor(const gfx::Color& color)
{
    paintTools().setSelectedProjectColor(color);
}

void EditorPaintTools::setSelectedProjectColor(const gfx::Color& color)
{
    char line[32];
    // Logs two flags, title editing first and the tools menu second, such as "1 0". That needs
    // four bytes with the terminator, well within the buffer.
    std::snprintf(line, sizeof line, "%d %d", m_editor.textToolBar().titleEditingActive() ? 1 : 0, m_toolsMenuActive ? 1 : 0);
    base::log(line);
    if (auto card = m_editor.panels().layerContainerViewMain())
        card->setBackgroundColor(color);
    m_editor.didUserMakeChanges = true;
}

// The list view's hidden state alone decides between opening and closing. Since it is hidden only
// after sliding out, it still counts as open during that slide.
void QVDrawingViewController::toggleLayersView()
{
    auto list = panels().layersViewController();
    if (!list)
        return;
    auto listView = list->view();
    auto root = view();
    auto touch = touchView.lock();
    // Without a touch view the root's width stands in, so the widths computed below stay usable.
    double touchWidth = touch ? touch->frame().width() : root->frame().width();
    auto designPanel = panels().shownDesignPanelView();
    auto strip = paintTools().mainColorPickerView();
    auto indicator = panels().activeTabIndicator();

    if (listView->isHidden()) {
        if (panels().isChildViewShowing() || panels().isRightTabsShowing() || paintTools().customColorPickerShowing()) {
            panels().closeActivePanel();
            if (paintTools().customColorPickerShowing())
                paintTools().closeCustomColorMenu();
            // The colour panel clears its flag when its 0.2 second slide ends, which is before
            // this 0.45 second retry, so the second call can pass the test above.
            afterDelay(kPanelRetryDelay, [](QVDrawingViewController& self) { self.toggleLayersView(); });
            return;
        }
        activeTabName = "LayersPreview";
        panels().setChildViewShowing(true);
        if (indicator && indicator->isHidden() && panels().toggleLayersButton()) {
            indicator->setCenter({ panels().toggleLayersButton()->center().x, indicator->center().y });
            indicator->setHidden(false);
        }
        bounceTabButton(panels().toggleLayersButton());
        double width = root->frame().width();
        // Starts wholly beyond the right edge: with a root 390 wide and a list 100 wide the centre
        // is 490 and the left edge 440.
        listView->setCenter({ width + listView->frame().width(), listView->center().y });
        listView->setHidden(false);
        double panelHeight = listView->frame().height();
        ui::View::animate(0.2, [weak = weakEditor(), panelHeight] {
            if (auto self = weak.lock()) {
                self->placeLayersPanel(true);
                self->layoutBottomButtons(panelHeight);
            }
        }, [designPanel, strip, listView, touchWidth](bool) {
            // The design panel and the strip give up the list's width only once it has arrived:
            // 390 less 100 leaves 290. The closing branch restores the full width.
            double width = touchWidth - listView->frame().width();
            if (designPanel)
                designPanel->setFrame({ 0, designPanel->frame().origin.y, width, designPanel->frame().height() });
            if (strip && !strip->isHidden())
                strip->setFrame({ strip->frame().origin.x, strip->frame().origin.y, width, strip->frame().height() });
        });
        return;
    }

    activeTabName.clear();
    panels().setChildViewShowing(false);
    bounceTabButton(panels().toggleLayersButton());
    if (indicator)
        indicator->setHidden(true);
    double width = root->frame().width();
    ui::View::animate(0.2, [weak = weakEditor(), listView, width] {
        listView->setCenter({ width + listView->frame().width(), listView->center().y });
        if (auto self = weak.lock())
            self->layoutBottomButtons(0);
    }, [listView](bool) { listView->setHidden(true); });
    // Widened straight away, without waiting for the list to finish sliding out.
    if (designPanel)
        designPanel->setFrame({ 0, designPanel->frame().origin.y, touchWidth, designPanel->frame().height() });
    if (strip && !strip->isHidden())
        strip->setFrame({ strip->frame().origin.x, strip->frame().origin.y, touchWidth, strip->frame().height() });
}

// Places the list's view and keeps its stored xValue and yValue in step where they are needed.
// Nothing happens when there is no list controller.
void QVDrawingViewController::placeLayersPanel(bool onScreen)
{
    auto list = panels().layersViewController();
    if (!list)
        return;
    auto listView = list->view();
    auto root = view();
    double menuY = panels().bottomMenuView() ? panels().bottomMenuView()->frame().origin.y : root->frame().height();
    if (onScreen) {
        list->xValue = 0;
        list->yValue = static_cast<int64_t>(menuY - 100);
        // The list's lower edge meets the bottom menu: with the menu at 700 and a heightValue of
        // 100, the centre is at 650 and yValue is 600.
        listView->setCenter({ list->widthValue * 0.5, menuY - double(list->heightValue / 2) });
        return;
    }
    // Half its width past the root's right edge, so the list's left side just touches that edge.
    // The vertical position is left alone.
    listView->setCenter({ root->frame().width() + list->widthValue / 2, listView->center().y });
    if (!editor::isPad() && editor::isTallPhoneClass())
        list->xValue = static_cast<int64_t>(root->frame().width() + list->widthValue);
    if (textToolBar().isShown())
        textToolBar().closeTextToolBar();
}

// Lays out the row for a panel of the given height; 0 means no panel. Called inside an animation
// block, it makes the row move together with the panel.
void QVDrawingViewController::layoutBottomButtons(double panelHeight)
{
    auto touch = touchView.lock();
    if (!touch)
        return;
    double menuY = panels().bottomMenuView() ? panels().bottomMenuView()->frame().origin.y : touch->frame().maxY();
    // With a panel open the row is measured from the touch view's bottom, otherwise from the
    // menu's top. For a bottom and menu at 700, a text bar of 44, no offset and a panel of 150, y
    // becomes 506.
    double base = (panelHeight != 0 ? touch->frame().maxY() : menuY) - textToolBar().height() + editor::undoRowOffset();
    double y = base - panelHeight;
    auto undo = buttonRow().undoButton();
    // An eighth of the undo button's height is added, then 50 taken off for the point passed on:
    // from a y of 506 and a button 40 high, m is 511 and the point lies at 461.
    double m = y + (undo ? undo->frame().height() * 0.125 : 0);
    buttonRow().placeRow(y, menuY - panelHeight, gfx::Point { view()->center().x, m - 50 });
}

void EditorPaintTools::showCustomColorMenu()
{
    if (isMainColorPickerShown())
        toggleMainColorPicker();
    auto& editor = m_editor;
    auto indicator = editor.panels().activeTabIndicator();
    // Has to precede the check for other panels, because opening this panel sets the child-view
    // flag too; in the other order a second tap would start a retry instead of closing.
    if (m_customColorPickerShowing) {
        editor.layoutBottomButtons(0);
        closeCustomColorMenu();
        if (indicator)
            indicator->setHidden(true);
        return;
    }
    if (editor.panels().isChildViewShowing() || editor.panels().isRightTabsShowing()) {
        editor.panels().closeActivePanel();
        // If the list is still visible after the active panel was closed, toggleLayersView takes
        // its closing branch and slides it out.
        if (editor.panels().layersViewController() && !editor.panels().layersViewController()->view()->isHidden())
            editor.toggleLayersView();
        afterDelay(kPanelRetryDelay, [](EditorPaintTools& self) { self.showCustomColorMenu(); });
        return;
    }
    auto tab = editor.panels().backgroundTabButton();
    if (indicator && indicator->isHidden() && tab) {
        indicator->setCenter({ tab->center().x, indicator->center().y });
        indicator->setHidden(false);
    }
    editor.bounceTabButton(tab);
    editor.activeTabName = "Color Picker";
    editor.panels().setChildViewShowing(true);
    // Set together with the child-view flag before the screen is built; from here on a further
    // call means close.
    m_customColorPickerShowing = true;

    auto board = editor.storyboard();
    auto screen = board ? board->instantiateAs<CPSampleColorPickerViewController>("ToolSettingsBarView") : nullptr;
    if (!screen)
        screen = CPSampleColorPickerViewController::create();
    // Kept in a member so that closeCustomColorMenu and the rotation code can find the panel to
    // slide out.
    m_customColorPickerView = screen;
    auto root = editor.view();
    auto const& bottomMenu = editor.panels().bottomMenuView();
    double barY = bottomMenu ? bottomMenu->frame().origin.y : root->frame().height();
    double height = customColorPanelHeight();
    // Clamped before the cast, since a negative double has no defined unsigned value. With the bar
    // at 700 and a height of 170, y is 530.
    screen->yValue = static_cast<uint64_t>(std::max(0.0, barY - height));
    screen->heightValue = static_cast<uint64_t>(height);
    screen->xValue = 0;
    screen->widthValue = static_cast<uint64_t>(root->frame().width());
    screen->isWallpaperView = true;
    auto card = editor.panels().layerContainerViewMain();
    auto cardColor = card ? card->backgroundColor() : std::nullopt;
    // A missing or fully transparent colour gives the picker nothing visible to start from, so
    // both the picker and the card become white.
    if (!cardColor || *cardColor == gfx::Color::clear() || cardColor->alpha() == 0) {
        screen->color = gfx::Color::white();
        if (card)
            card->setBackgroundColor(gfx::Color::white());
    } else {
        screen->color = *cardColor;
    }
    // The screen keeps its delegate weakly, so the editor and the panel do not keep each other
    // alive.
    screen->delegate = std::static_pointer_cast<CPColorPickerViewControllerDelegate>(editor.sharedEditor());
    if (bottomMenu)
        root->insertSubview(screen->view(), bottomMenu);
    else
        root->addSubview(screen->view());
    // Adding the panel can cover the notch background, so that view goes back to the front on tall
    // phones.
    if (!editor::isPad() && editor::isTallPhoneClass() && editor.orientation().notchBackground())
        root->bringSubviewToFront(editor.orientation().notchBackground());
    auto layer = screen->view()->layer();
    layer->setShadowOffset({ 0, -1 });
    layer->setShadowRadius(editor::isLargePadPro() ? 5.5 : 3.5);
    layer->setShadowOpacity(0.15);
    // The shadow is drawn outside the layer's bounds and would vanish if they clipped.
    layer->setMasksToBounds(false);
    ui::View::animate(0.2, [weak = editor.weakEditor(), height] {
        if (auto self = weak.lock()) {
            self->layoutBottomButtons(height);
            self->layerFrame().placeResizeButtonsAtBottom();
        }
    });
}

void EditorPaintTools::closeCustomColorMenu()
{
    m_editor.bounceTabButton(m_editor.panels().backgroundTabButton());
    auto screen = m_customColorPickerView;
    auto root = m_editor.view();
    double height = root->frame().height();
    // The view is asked for only when it is already loaded, so closing never builds one just to
    // remove it. With no panel the rest of the closing still runs.
    std::shared_ptr<ui::View> panel = screen && screen->isViewLoaded() ? screen->view() : nullptr;
    ui::View::animate(0.2, [weak = m_editor.weakEditor(), panel, height] {
        if (panel)
            panel->setCenter({ panel->center().x, height });
        if (auto self = weak.lock())
            self->layoutBottomButtons(0);
    }, [weak = m_editor.weakEditor(), panel](bool) {
        if (panel)
            panel->removeFromSuperview();
        auto self = weak.lock();
        if (!self)
            return;
        // Left until the slide is over; toggleLayersView relies on this flag to know whether the
        // colour panel still has to go.
        self->paintTools().setCustomColorPickerShowing(false);
        ui::View::animate(0.2, [weak] {
            if (auto editor = weak.lock())
                editor->layerFrame().placeResizeButtonsAtBottom();
        });
    });
    m_editor.activeTabName.clear();
    m_editor.panels().setChildViewShowing(false);
}

// Refits what can simply be moved, such as the list and the settings pop-up, but removes open
// colour panels and opens them again, because their frame numbers are computed at opening.
void QVDrawingViewController::relayoutPanelsAfterRotation()
{
    auto root = view();
    double height = root->frame().height();
    paintTools().relayoutPenPickerAfterRotation();
    if (panels().closeSettingsPopUpButton())
        panels().closeSettingsPopUpButton()->setFrame(root->frame());
    if (auto list = panels().layersViewController()) {
        auto listView = list->view();
        listView->setCenter({ list->widthValue / 2, listView->center().y });
        list->xValue = 0;
        double menuY = panels().bottomMenuView() ? panels().bottomMenuView()->frame().origin.y : height;
        list->yValue = static_cast<int64_t>(menuY - 100);
    }
    // Moves a panel fully below the screen, detaches its view and controller, then calls done.
    // With a screen height of 800 and a panel of 150 the centre ends at 950 and the top at 875.
    // The captured pointers keep both alive until then, and done runs even if there was no screen.
    auto slideOut = [](const std::shared_ptr<CPSampleColorPickerViewController>& screen, std::function<void()> done) {
        std::shared_ptr<ui::View> panel = screen && screen->isViewLoaded() ? screen->view() : nullptr;
        double screenHeight = ui::Screen::main().bounds().height();
        ui::View::animate(0.1, [panel, screenHeight] {
            if (panel)
                panel->setCenter({ panel->center().x, screenHeight + panel->frame().height() });
        }, [panel, screen, done](bool) {
            if (panel)
                panel->removeFromSuperview();
            if (screen)
                screen->removeFromParent();
            done();
        });
    };
    auto& tools = paintTools();
    if (tools.customColorPickerShowing()) {
        // The flag must be cleared before the reopening call at 0.6 seconds, or
        // showCustomColorMenu would take that call as a close. The slide lasts 0.1 seconds.
        // slideOut itself leaves the child-view flag alone, so the reopening may first pass
        // through the close-and-retry branch.
        slideOut(tools.customColorPickerView(), [weak = weakEditor()] {
            if (auto self = weak.lock())
                self->paintTools().setCustomColorPickerShowing(false);
        });
        afterDelay(0.6, [](QVDrawingViewController& self) { self.paintTools().showCustomColorMenu(); });
    }
    // The wallpaper picker goes through the same steps with its own flag, again leaving half a
    // second between the end of the slide and the reopening.
    if (tools.wallpaperColorPickerShowing()) {
        slideOut(tools.wallpaperColorPickerView(), [weak = weakEditor()] {
            if (auto self = weak.lock())
                self->paintTools().setWallpaperColorPickerShowing(false);
        });
        afterDelay(0.6, [](QVDrawingViewController& self) { self.showWallpaperColorPicker(); });
    }
    if (auto popUp = panels().settingsPopUp()) {
        auto popUpView = popUp->view();
        bool pad = editor::isPad();
        // This also resets the origin to the corner; a pop-up with zero alpha stays there, while a
        // visible one is centred again below.
        popUpView->setFrame(pad ? gfx::Rect { 0, 0, 220, 357 } : gfx::Rect { 0, 0, 153, 250 });
        if (popUpView->alpha() != 0 && panels().layersViewController()) {
            auto listFrame = panels().layersViewController()->view()->frame();
            // Leaves a gap of 10 between the pop-up and the list's left edge: with the list at x
            // 600 and a width of 220, the centre is 480 and the right edge 590.
            popUpView->setCenter({ listFrame.origin.x - popUpView->frame().width() / 2 - 10, listFrame.origin.y + 80 });
        }
    }
}
