// The layer list's toggle, the buttons above an open panel, and the
// re-layout of open panels after a turn.
#include "editor/EditorPanelToggles.h"
#include "editor/EditorChrome.h"
#include "editor/EditorPanels.h"
#include "editor/EditorQRPanel.h"
#include "editor/EditorTextToolBar.h"
#include "editor/ScreenSurroundings.h"
#include "editor/LayerListPanel.h"
#include "editor/layers/QVLayersSettingsVC.h"
#include "platform/ui/ViewController.h"

#include "editor/EditorButtonRow.h"
#include "editor/shared/EditorDevice.h"
#include "editor/EditorZoom.h"
#include "editor/layers/QVLayersViewController.h"
#include "editor/paint/CPSampleColorPickerViewController.h"
#include "editor/EditorPaintTools.h"
#include "editor/paint/TabButtonBounce.h"
#include "components/SwatchColorPicker.h"
#include "platform/base/DispatchQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace ornivel {
namespace {

// Seconds to wait after closing another panel before toggleLayersView runs again from its start.
constexpr double kPanelRetryDelay = 0.45;

}

EditorPanelToggles::EditorPanelToggles(const ScreenSurroundings& screen, Parts parts)
    : m_screen(screen)
    , m_parts(parts)
{
}

// Null both before the pop-up is made and when it has no view to give, so callers test the result
// once.
std::shared_ptr<ui::View> EditorPanelToggles::layerSettingsView() const
{
    auto const& popUp = m_parts.panels->settingsPopUp();
    return popUp ? popUp->view() : nullptr;
}

void EditorPanelToggles::afterDelay(double delay, std::function<void(EditorPanelToggles&)> step)
{
    // weak_from_this needs this object to be owned by a shared_ptr. The step receives the live
    // part as its argument, so the lambdas passed in need not capture `this`.
    base::afterDelayWhileAlive(weak_from_this(), delay, std::move(step));
}

// Whether the list's view is hidden is the only state that picks the direction: hidden means slide
// in, otherwise slide out. The shared pieces (open tab name, child-view flag, tab indicator, row
// height, widths of the design panel and colour strip) are set in both branches, so a change to
// one branch usually needs its counterpart in the other.
void EditorPanelToggles::toggleLayersView()
{
    auto list = m_parts.panels->layersViewController();
    if (!list)
        return;
    auto listView = list->view();
    auto root = m_screen.controller.view();
    auto touch = m_screen.workArea();
    // The design panel and the colour strip span this width while the list is closed. The work
    // area's width is used when there is one, otherwise the root view's.
    double touchWidth = touch ? touch->frame().width() : root->frame().width();
    auto designPanel = m_parts.panels->designPatterns().shownDesignPanelView();
    auto& tools = *m_parts.tools;
    auto strip = tools.colorMenus().mainColorPickerView();
    auto indicator = m_parts.panels->activeTabIndicator();
    auto layersTab = m_parts.panels->toggleLayersButton();

    if (listView->isHidden()) {
        // Another open panel or the custom colour picker has to go first. The tap is not lost: the
        // whole toggle runs again 0.45 s later and reads the flags afresh, so if something still
        // counts as open then, it closes that and waits once more.
        if (m_parts.panels->isPanelOpen() || tools.colorMenus().customColorPickerShowing()) {
            m_parts.panels->closeActivePanel();
            if (tools.colorMenus().customColorPickerShowing())
                tools.colorMenus().closeCustomColorMenu();
            afterDelay(kPanelRetryDelay, [](EditorPanelToggles& self) { self.toggleLayersView(); });
            return;
        }
        m_screen.nameOpenTab("LayersPreview");
        // From here isPanelOpen() answers true, so the list counts as an open panel.
        m_parts.panels->setChildViewShowing(true);
        // A label recoloured or a code restyled while the list was closed
        // shows its new look in its row.
        m_parts.list->reloadLayerPreviews();
        // Only a hidden indicator is moved to the layers tab, and only sideways; its height on the
        // tab bar is kept.
        if (indicator && indicator->isHidden() && layersTab) {
            indicator->setCenter({ layersTab->center().x, indicator->center().y });
            indicator->setHidden(false);
        }
        editor::bounceTabButton(layersTab, indicator);
        // Placed beyond the right edge before it is unhidden, so it does not flash at its old
        // place and the animation has a starting point. With a root 400 wide and a list 200 wide,
        // the centre goes to 600 and the left edge to 500.
        double width = root->frame().width();
        listView->setCenter({ width + listView->frame().width(), listView->center().y });
        listView->setHidden(false);
        double panelHeight = listView->frame().height();
        // The list and the button row move in the same animation, so the row rises as the list
        // arrives. Only a weak reference is held: if the part is gone, neither is moved.
        ui::View::animate(0.2, [weak = weak_from_this(), panelHeight] {
            if (auto self = weak.lock()) {
                self->placeLayersPanel(true);
                self->layoutBottomButtons(panelHeight);
            }
        }, [designPanel, strip, listView, touchWidth](bool) {
            // The design panel and strip are narrowed once the slide has ended, to leave the list
            // its width: 400 with a list of 200 leaves 200. A hidden strip is left alone.
            double width = touchWidth - listView->frame().width();
            if (designPanel)
                designPanel->setFrame({ 0, designPanel->frame().origin.y, width, designPanel->frame().height() });
            if (strip && !strip->isHidden())
                strip->setFrame({ strip->frame().origin.x, strip->frame().origin.y, width, strip->frame().height() });
        });
        return;
    }

    // From here on the list is closing: the tab name, flag and indicator are cleared at once,
    // while the view itself stays visible until its slide ends.
    m_screen.nameOpenTab("");
    m_parts.panels->setChildViewShowing(false);
    editor::bounceTabButton(layersTab, indicator);
    if (indicator)
        indicator->setHidden(true);
    double width = root->frame().width();
    // Slides to the same off-screen centre that opening starts from, while a panel height of 0
    // brings the row back down to the menu. Hiding waits for the completion, since a view hidden
    // earlier would vanish instead of sliding.
    ui::View::animate(0.2, [weak = weak_from_this(), listView, width] {
        listView->setCenter({ width + listView->frame().width(), listView->center().y });
        if (auto self = weak.lock())
            self->layoutBottomButtons(0);
    }, [listView](bool) { listView->setHidden(true); });
    // The full width is given back without waiting for the slide to end, so the design panel and
    // strip already fill the space the list is leaving.
    if (designPanel)
        designPanel->setFrame({ 0, designPanel->frame().origin.y, touchWidth, designPanel->frame().height() });
    if (strip && !strip->isHidden())
        strip->setFrame({ strip->frame().origin.x, strip->frame().origin.y, touchWidth, strip->frame().height() });
}

// Sets both the view's centre and the list's own xValue and yValue, because the list lays itself
// out from the latter; changing only the centre would be undone at its next layout. Without a
// bottom menu the root's lower edge serves as the floor.
void EditorPanelToggles::placeLayersPanel(bool onScreen)
{
    auto list = m_parts.panels->layersViewController();
    if (!list)
        return;
    auto listView = list->view();
    auto root = m_screen.controller.view();
    auto menu = m_parts.panels->bottomMenuView();
    double menuY = menu ? menu->frame().origin.y : root->frame().height();
    if (onScreen) {
        list->xValue = 0;
        // The list lays its view out again at (xValue, yValue): the same
        // place, its bottom on the menu's top.
        list->yValue = static_cast<int64_t>(menuY) - list->heightValue;
        // With the menu's top at 700 and heightValue 300, yValue is 400 and the centre 550, so
        // both describe a list that ends at 700.
        listView->setCenter({ list->widthValue * 0.5, menuY - double(list->heightValue) / 2 });
        return;
    }
    // Parked with its centre half of widthValue past the right edge: a root 400 wide and
    // widthValue 200 give 500. The vertical centre stays as it was. Parking the list also closes a
    // text tool bar that is showing, which the on-screen branch above never reaches.
    listView->setCenter({ root->frame().width() + list->widthValue / 2, listView->center().y });
    if (!editor::isPad() && editor::isTallPhoneClass())
        list->xValue = static_cast<int64_t>(root->frame().width() + list->widthValue);
    if (m_parts.textBar->isShown())
        m_parts.textBar->closeTextToolBar();
}

// Needs a work area; without one the row stays where it is. The row gets its own height y, the top
// edge of the open panel, and a point in the middle of the screen a little above the row. With y
// at 600 and an undo button 40 high, m is 605 and the point lies at 555.
void EditorPanelToggles::layoutBottomButtons(double panelHeight)
{
    auto touch = m_screen.workArea();
    if (!touch)
        return;
    auto& row = *m_parts.row;
    auto menu = m_parts.panels->bottomMenuView();
    double menuY = menu ? menu->frame().origin.y : touch->frame().maxY();
    double y = bottomButtonsY(panelHeight);
    auto undo = row.undoButton();
    double m = y + (undo ? undo->frame().height() * 0.125 : 0);
    row.placeRow(y, menuY - panelHeight, gfx::Point { m_screen.controller.view()->bounds().midX(), m - 50 });
}

void EditorPanelToggles::placeRowOverOpenPanels()
{
    // With no panel open the row is left untouched, not moved down to the menu;
    // layoutBottomButtons(0) does that.
    if (double panels = openPanelsHeight(); panels > 0)
        layoutBottomButtons(panels);
}

// The result is the highest reach of the panels, not their sum, because they stand side by side or
// overlap on the same menu. With the menu's top at 700, a list starting at 400 and a QR strip
// starting at 620 reach 300 and 80, so the answer is 300.
double EditorPanelToggles::openPanelsHeight() const
{
    auto root = m_screen.controller.view();
    auto menu = m_parts.panels->bottomMenuView();
    if (!root)
        return 0;
    // Panels held to the menu by constraints (the QR strip) take their
    // place for a new size only at the next layout: measured before it, they
    // would stand where the old size put them.
    root->layoutIfNeeded();
    double menuY = menu ? menu->frame().origin.y : root->frame().height();
    double height = 0;
    // A panel counts only if it is visible, in a view tree and starts left of the right edge; the
    // last test leaves out a list parked off screen. One that starts below the menu's top gives a
    // negative reach, which the maximum ignores.
    auto reach = [&height, menuY, width = root->frame().width()](const std::shared_ptr<ui::View>& panel) {
        if (panel && !panel->isHidden() && panel->superview() && panel->frame().minX() < width)
            height = std::max(height, menuY - panel->frame().minY());
    };
    if (auto list = m_parts.panels->layersViewController())
        reach(list->view());
    reach(m_parts.qrPanel->stripView());
    auto strip = m_parts.tools->colorMenus().mainColorPickerView();
    // The colour strip is measured only together with a design panel or the text tools, so a strip
    // left visible on its own does not lift the row.
    if (auto design = m_parts.panels->designPatterns().shownDesignPanelView()) {
        reach(design);
        reach(strip);
    }
    // The text tools, open over a turn, stand on the menu with their swatches.
    if (auto bar = m_parts.textBar->textBlackOverview(); bar && !bar->isHidden() && bar->frame().minY() < menuY) {
        reach(bar);
        reach(strip);
    }
    return height;
}

// The open panels are measured once, up front. The wide branch acts at once, while the upright
// branch, which also takes a square root, uses that height 0.15 s later.
void EditorPanelToggles::fitCardBesideRow(EditorZoom& zoom)
{
    auto root = m_screen.controller.view();
    if (!root)
        return;
    auto size = root->frame().size;
    double panels = openPanelsHeight();
    // The row's remembered card fit is dropped before the layout. A height of 0 is passed on here
    // too, which sets the row on the menu.
    if (size.width > size.height) {
        // The row, placed over the open panels, fits the card above itself.
        m_parts.row->forgetCardFit();
        layoutBottomButtons(panels);
        return;
    }
    // The row must be laid out after the fit has begun, since it is placed beside the card's new
    // frame.
    zoom.scheduleZoomToFit(0);
    // The fit starts 0.1 s from now and gives the card its frame at once.
    afterDelay(0.15, [panels](EditorPanelToggles& self) { self.layoutBottomButtons(panels); });
}

void EditorPanelToggles::keepQRButtonClear()
{
    m_parts.row->keepQRButtonClearOfCard();
}

// The text bar's height is subtracted whether or not the bar is showing. For example, a menu top
// of 700, a bar height of 50, an offset of 10 and a panel of 300 give 700 - 50 + 10 - 300 = 360.
double EditorPanelToggles::bottomButtonsY(double panelHeight) const
{
    auto touch = m_screen.workArea();
    auto menu = m_parts.panels->bottomMenuView();
    double menuY = menu ? menu->frame().origin.y : touch ? touch->frame().maxY() : m_screen.controller.view()->frame().height();
    // Panels stand on the bottom menu, so the row rises from its top (the
    // work area can reach under the menu: measured from there, the row
    // would sink into the panel).
    return menuY - m_parts.textBar->height() + editor::undoRowOffset() - panelHeight;
}

// Views that can simply be resized are handled at once; open colour pickers are taken down and
// shown anew a little later. The list's values are set before the settings pop-up is placed,
// because the pop-up reads the new yValue.
void EditorPanelToggles::relayoutPanelsAfterRotation()
{
    auto root = m_screen.controller.view();
    double height = root->frame().height();
    auto& tools = *m_parts.tools;
    tools.penPicker().relayoutPenPickerAfterRotation();
    m_parts.qrPanel->fitStripToWindow();
    if (auto closer = m_parts.panels->closeSettingsPopUpButton())
        closer->setFrame(root->frame());
    // Done for a hidden list as well, which does no harm to the next opening: toggleLayersView
    // moves the view off the right edge before showing it.
    auto list = m_parts.panels->layersViewController();
    if (list) {
        auto listView = list->view();
        listView->setCenter({ list->widthValue / 2, listView->center().y });
        list->xValue = 0;
        auto menu = m_parts.panels->bottomMenuView();
        double menuY = menu ? menu->frame().origin.y : height;
        list->yValue = static_cast<int64_t>(menuY) - list->heightValue;
    }
    // Drops a picker below the screen, detaches its view and controller, then calls `done`. A null
    // picker or one without a loaded view skips those parts but still reaches `done`, so the
    // caller's showing flag is cleared either way. On a screen 800 high, a panel of 300 gets its
    // centre at 1100 and its top at 950, fully out of sight.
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
    // The slide takes 0.1 s and its end clears the showing flag; the menu is opened again at 0.6
    // s, well after the old picker has been removed.
    if (tools.colorMenus().customColorPickerShowing()) {
        slideOut(tools.colorMenus().customColorPickerView(), [weak = weak_from_this()] {
            if (auto self = weak.lock())
                self->m_parts.tools->colorMenus().setCustomColorPickerShowing(false);
        });
        afterDelay(0.6, [](EditorPanelToggles& self) { self.m_parts.tools->colorMenus().showCustomColorMenu(); });
    }
    // Tested separately from the custom picker, with the same timing, but reopened through the
    // chrome.
    if (tools.colorMenus().wallpaperColorPickerShowing()) {
        slideOut(tools.colorMenus().wallpaperColorPickerView(), [weak = weak_from_this()] {
            if (auto self = weak.lock())
                self->m_parts.tools->colorMenus().setWallpaperColorPickerShowing(false);
        });
        afterDelay(0.6, [](EditorPanelToggles& self) { self.m_parts.chrome->openWallpaperColorPanel(); });
    }
    if (auto popUpView = layerSettingsView()) {
        bool pad = editor::isPad();
        // Measured before the frame is reset, because setting the origin to 0 moves the centre. A
        // pop-up centred at 260 over a list starting at 200 keeps 60. The pop-up counts as shown
        // by its alpha; at alpha 0 it is only resized.
        double alongList = popUpView->center().x - (list ? list->view()->frame().origin.x : 0);
        popUpView->setFrame(pad ? gfx::Rect { 0, 0, 220, 357 } : gfx::Rect { 0, 0, 153, 250 });
        // A shown pop-up keeps its place along the list, over the list's new
        // top (the list moves its view there when it next lays out).
        if (popUpView->alpha() != 0 && list)
            m_parts.list->placeLayerSettingsPopUp(alongList, double(list->yValue));
    }
}

} // namespace ornivel
