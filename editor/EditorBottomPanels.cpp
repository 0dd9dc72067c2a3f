// EditorPanels: the card's container views and the tab buttons (the scene's
// outlets), the side panels (layer list, layer settings pop-up, brush picker
// sizes; the painting canvas over the card is asked for once they exist), and
// the bottom menu's panels: which one is open, the three design-pattern tabs,
// closing whatever is open with the undo/redo/zoom row placed again, the
// swipe-down close and the save entry; the tab buttons' brief lock and the
// vector tab's title colour.
#include "editor/shared/EditorDevice.h"
#include "editor/EditorCardSide.h"
#include "editor/EditorChrome.h"
#include "editor/ScreenSurroundings.h"
#include "editor/EditorPanels.h"
#include "editor/CardSideState.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorPaintTools.h"
#include "editor/EditorTextToolBar.h"
#include "editor/CardLayerStack.h"
#include "editor/LayerFrame.h"

#include "components/SwatchColorPicker.h"
#include "editor/layers/QVLayersViewController.h"
#include "editor/paint/CPSampleColorPickerViewController.h"
#include "storage/QVDrawingLayer.h"
#include "platform/base/DispatchQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"
#include "editor/EditorPictures.h"
#include "editor/LayerListPanel.h"
#include "editor/PanelFromStoryboard.h"
#include "editor/layers/QVLayersSettingsVC.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Storyboard.h"

namespace ornivel {
namespace {

// Sizes by device: the layer list's height, the brush picker's margins
// (portrait, landscape) and height, and the layer settings pop-up.
struct SidePanelSizes {
    double layerListHeight;
    double penPickerPortraitMargin;
    double penPickerLandscapeMargin;
    double penPickerHeight;
    gfx::Size settingsPopUp;
};

// Gives the side panels' sizes in the order of the struct's fields. A phone gets one fixed row
// whatever its model. The iPad classes share the list height of 110 and the pop-up of 220 by 357,
// and differ in the brush picker's margins and, for the default row, its height (174 instead of
// 224).
SidePanelSizes sidePanelSizes()
{
    // Settled before the switch, so the iPad class is asked for on an iPad alone.
    if (!editor::isPad())
        return { 80, 100, 300, 150, { 153, 250 } };
    switch (editor::padClass()) {
    case IPadDeviceType::iPadProDevice:
        return { 110, 550, 900, 224, { 220, 357 } };
    case IPadDeviceType::iPadProDevice11:
        return { 110, 400, 750, 224, { 220, 357 } };
    default:
        return { 110, 400, 650, 174, { 220, 357 } };
    }
}

}

EditorPanels::EditorPanels(const ScreenSurroundings& screen, CardSideState& side, Parts parts)
    : m_screen(screen)
    , m_side(side)
    , m_parts(parts)
{
}

EditorPanels::~EditorPanels() = default;

// These getters lock weak outlets: each gives null when its view was not connected or is already
// gone, so callers test the result before using it.
std::shared_ptr<ui::View> EditorPanels::layerContainerView() const { return m_outlets.layerContainerView.lock(); }
std::shared_ptr<ui::View> EditorPanels::layerContainerViewMain() const { return m_outlets.layerContainerViewMain.lock(); }
std::shared_ptr<ui::Button> EditorPanels::vectorTabButton() const { return m_outlets.vectorTabButton.lock(); }
std::shared_ptr<ui::Button> EditorPanels::saveTabButton() const { return m_outlets.saveTabButton.lock(); }
std::shared_ptr<ui::Button> EditorPanels::importTabButton() const { return m_outlets.importTabButton.lock(); }
std::shared_ptr<ui::Button> EditorPanels::backgroundTabButton() const { return m_outlets.backgroundTabButton.lock(); }
std::shared_ptr<ui::Button> EditorPanels::textButtonAdd() const { return m_outlets.textButtonAdd.lock(); }
std::shared_ptr<ui::ImageView> EditorPanels::activeTabIndicator() const { return m_outlets.activeTabIndicator.lock(); }

// Builds the layer list, the settings pop-up and its close button, and hands the brush picker its
// sizes. It calls shared_from_this, so the panels must already be owned by a shared_ptr: it can't
// be called from the constructor. The list is placed from the bottom menu's frame as it stands at
// this moment.
void EditorPanels::setUpSidePanels()
{
    auto screen = m_screen.controller.sharedAs<ui::ViewController>();
    auto root = screen->view();
    auto sizes = sidePanelSizes();
    auto touch = m_screen.workArea();
    // Hangs a panel's controller and view under the editor's. The view is hidden before it joins
    // the root, so it isn't seen at its storyboard place before it is given its size.
    auto adopt = [&](const std::shared_ptr<ui::ViewController>& panel) {
        panel->view()->setHidden(true);
        panel->willMoveToParent(screen);
        root->addSubview(panel->view());
        screen->addChild(panel);
        panel->didMoveToParent(screen);
    };
    m_layersViewController = editor::panelFromStoryboard<QVLayersViewController>(*screen, "LayerViewSidebar");
    if (auto list = m_layersViewController) {
        adopt(list);
        // Set before yValue, which is worked out from it.
        list->heightValue = int64_t(sizes.layerListHeight);
        // The list stands with its lower edge on the menu's top. On a phone with the menu at y
        // 757, yValue is 757 - 80 = 677; a fraction in the menu's position is cut off by the
        // conversion. With no bottom menu yValue is left as it was.
        if (auto menu = bottomMenuView())
            list->yValue = int64_t(menu->frame().origin.y) - list->heightValue;
        // Both this width and the menu's position are read once here; a later change of either
        // does not reach the list through these lines.
        list->widthValue = touch ? touch->frame().width() : root->frame().width();
        list->xValue = 0;
        if (auto border = list->borderTop) {
            border->setBackgroundColor(editorpictures::hexColor("A4A3A1", 1));
            border->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleBottomMargin);
            // A line one point high along the list's top. The flexible width and bottom margin set
            // above keep it at the top and stretch it when the list is resized.
            border->setFrame({ 0, 0, list->view()->frame().width(), 1 });
        }
        list->delegate = m_parts.stack->weak_from_this();
    }
    // The sizes go to the picker ahead of setUpPaintingTools at the end of this method, which sets
    // the brush picker up.
    m_parts.tools->penPicker().setPenPickerGeometry(sizes.penPickerPortraitMargin, sizes.penPickerLandscapeMargin, sizes.penPickerHeight);

    // A clear button as large as the root, which catches taps beside the settings pop-up and
    // closes it. It joins the root before the pop-up does, so the pop-up lies above it and gets
    // its own taps; added later, it would cover the pop-up. It starts hidden, or it would take the
    // taps meant for the editor.
    m_closeSettingsPopUpButton = ui::Button::create(ui::ButtonType::Custom, root->frame());
    m_closeSettingsPopUpButton->addTarget(shared_from_this(), ui::ControlEvent::TouchUpInside, [weak = weak_from_this()](auto&) {
        if (auto self = weak.lock())
            self->m_parts.list->closeSettingsPopUp();
    });
    m_closeSettingsPopUpButton->setBackgroundColor(gfx::Color::clear());
    m_closeSettingsPopUpButton->setHidden(true);
    root->addSubview(m_closeSettingsPopUpButton);
    m_settingsPopUp = editor::panelFromStoryboard<QVLayersSettingsVC>(*screen, "LayerSettingsSidebar");
    if (auto popUp = m_settingsPopUp) {
        adopt(popUp);
        popUp->view()->setFrame({ { 0, 0 }, sizes.settingsPopUp });
        // The phone's pop-up is 153 points wide against 220 on an iPad, and it alone gets the
        // 13-point title font. The attributes are read, changed and set back, so the others stay
        // as the storyboard has them.
        if (!editor::isPad() && popUp->titleBar) {
            auto attributes = popUp->titleBar->titleTextAttributes();
            attributes.font = gfx::Font::systemFont(13);
            attributes.foregroundColor = gfx::Color::black();
            popUp->titleBar->setTitleTextAttributes(attributes);
        }
        if (popUp->bgView) {
            popUp->bgView->layer()->setCornerRadius(5);
            popUp->bgView->setClipsToBounds(true);
        }
        // The shadow sits on the outer view while the rounded corners clip the inner bgView.
        // Clipping the outer view would cut its shadow off, hence masksToBounds is off here.
        auto layer = popUp->view()->layer();
        layer->setShadowOffset({ 0, 0 });
        layer->setShadowRadius(5);
        layer->setShadowOpacity(0.15);
        layer->setMasksToBounds(false);
    }
    m_screen.askForPainting();
    // The brush picker ("QuorvinSketchPickerView", the editor as its delegate),
    // the tool settings and the painting tool and colour tab buttons.
    m_parts.tools->setUpPaintingTools();
}


// The name closeActivePanel chooses its path by. The text bar can be on screen with no tab named;
// "Text" then stands in, so that the bar is closed by the text path. A named tab goes before a
// text bar that is shown as well.
std::string EditorPanels::openPanelName() const
{
    auto name = m_screen.openTabName();
    if (name.empty() && m_parts.textBar->isShown())
        return "Text";
    return name;
}

// Closes what is open in two parts: steps common to all panels (parking the colour strip, placing
// the resize buttons and the undo/redo/zoom row), then one path chosen by the open panel's name.
// The paths clear the tab's name at once while their animations still run, so code called right
// after this sees no open tab although the panel is still moving.
void EditorPanels::closeActivePanel()
{
    // Taken before anything is closed, as the paths below clear the tab's name.
    auto openName = openPanelName();
    auto root = m_screen.controller.sharedAs<ui::ViewController>()->view();
    double width = root->frame().width();
    auto strip = m_parts.tools->colorMenus().mainColorPickerView();
    auto touch = m_screen.workArea();
    ui::View::animate(0.4, [weak = weak_from_this(), touch] {
        auto self = weak.lock();
        if (!self)
            return;
        self->m_parts.tools->colorMenus().parkMainColorPicker();
        auto cancel = self->m_parts.frame->resizeDeleteButton();
        auto ok = self->m_parts.frame->resizeOkButton();
        // On an iPad the visible pair is set around the middle of the work area, Cancel right and
        // OK left. With a Cancel button 100 wide and the middle at 512, the centres are 512 + 50 +
        // 5 = 567 and 457, which leaves 10 points between buttons of equal width. Each centre
        // stands one button height above the lower edge.
        if (editor::isPad() && cancel && !cancel->isHidden() && touch) {
            double half = cancel->frame().width() / 2;
            cancel->setCenter({ touch->center().x + half + 5, touch->frame().height() - cancel->frame().height() });
            if (ok)
                ok->setCenter({ touch->center().x - half - 5, touch->frame().height() - ok->frame().height() });
        }
    }, [weak = weak_from_this()](bool) {
        // The paths below that do not hide the strip themselves leave it
        // parked: hidden, it is slid in again by the next panel that wants it.
        if (auto self = weak.lock())
            self->m_parts.tools->colorMenus().hideParkedMainColorPicker();
    });
    // Done ahead of the paths, since most of them return early and the row has to be placed for
    // all of them.
    m_parts.row->layoutUndoRedoButtons(0);

    auto panel = m_designPatterns.shownDesignPanelView();
    // Moves the design panel one root width to the right, then takes it out of its parent. It does
    // nothing without a panel. The vector path and the closing lines at the end use it; the other
    // paths leave the panel in place.
    auto slideDesignPanelRight = [panel, width] {
        if (!panel)
            return;
        ui::View::animate(0.4, [panel, width] { panel->setCenter({ panel->center().x + width, panel->center().y }); },
            [panel](bool) { panel->removeFromSuperview(); });
    };

    if (openName == "Color Picker") {
        m_screen.nameOpenTab("");
        setChildViewShowing(false);
        m_parts.tools->colorMenus().setCustomColorPickerShowing(false);
        auto screen = m_parts.tools->colorMenus().customColorPickerView();
        // A picker whose view was never loaded gives null here: the animation and the view's
        // removal are then skipped, but its controller still leaves its parent.
        std::shared_ptr<ui::View> picker = screen && screen->isViewLoaded() ? screen->view() : nullptr;
        double height = root->frame().height();
        ui::View::animate(0.2, [picker, height] {
            if (picker)
                picker->setCenter({ picker->center().x, height });
        }, [weak = weak_from_this(), screen, picker](bool) {
            if (picker)
                picker->removeFromSuperview();
            if (screen)
                screen->removeFromParent();
            auto self = weak.lock();
            if (!self)
                return;
            self->m_parts.tools->colorMenus().setCustomColorPickerShowing(false);
            // The resize buttons are placed in a second animation, started once the picker's view
            // has been removed.
            ui::View::animate(0.2, [weak] {
                if (auto editor = weak.lock())
                    editor->m_parts.frame->placeResizeButtons();
            });
        });
        return;
    }
    // The layer list is hidden after its slide, not removed, because the same controller serves
    // the next opening. With root and list both 390 wide its centre ends at 780, so its left edge
    // is at 585, well past the screen.
    if (openName == "LayersPreview") {
        m_screen.nameOpenTab("");
        setChildViewShowing(false);
        if (auto list = layersViewController()) {
            auto listView = list->view();
            double viewWidth = width;
            ui::View::animate(0.2, [listView, viewWidth] {
                listView->setCenter({ viewWidth + listView->frame().width(), listView->center().y });
            }, [listView](bool) { listView->setHidden(true); });
        }
        // The design panel and a visible strip are given the work area's full width again, keeping
        // their height and vertical place.
        if (panel && touch)
            panel->setFrame({ 0, panel->frame().origin.y, touch->frame().width(), panel->frame().height() });
        if (strip && !strip->isHidden() && touch)
            strip->setFrame({ strip->frame().origin.x, strip->frame().origin.y, touch->frame().width(), strip->frame().height() });
        return;
    }
    if (openName == "Text") {
        m_screen.nameOpenTab("");
        setChildViewShowing(false);
        if (m_parts.stack->currentlyEditingLabel) {
            m_parts.textBar->seUpforTitleEditing();
            m_parts.textBar->refreshTextToolControlsIfEditing();
        }
        ui::View::animate(0.15, [weak = weak_from_this()] {
            if (auto self = weak.lock())
                self->m_parts.tools->colorMenus().parkMainColorPicker();
        }, [weak = weak_from_this()](bool) {
            auto self = weak.lock();
            if (!self)
                return;
            if (auto bar = self->m_parts.textBar->textBlackOverview())
                bar->setHidden(true);
            self->resetVectorTabTitleColor("");
            // The call is a toggle, so it is made just when the strip counts as shown; otherwise
            // it would open the strip.
            if (self->m_parts.tools->colorMenus().isMainColorPickerShown())
                self->m_parts.tools->colorMenus().toggleMainColorPicker();
        });
        return;
    }
    if (openName == "Vector") {
        slideDesignPanelRight();
        // Takes back the active state that openDesignTab sets for the vector tab.
        m_parts.tools->colorMenus().setToolsMenuActive(false);
        m_screen.nameOpenTab("");
        resetVectorTabTitleColor("");
        clearVectorDismiss();
        if (strip && !strip->isHidden())
            m_parts.tools->colorMenus().toggleMainColorPicker();
        return;
    }
    // "Wallpaper", "Brand" and an empty name end here, having no path of their own. With no panel
    // on screen the slide does nothing and the flags are simply cleared.
    slideDesignPanelRight();
    m_screen.nameOpenTab("");
    resetVectorTabTitleColor("");
    setChildViewShowing(false);
}

// One entry for the three design tabs, with three outcomes: a tap on the tab already open closes
// it, another open panel is closed first and the call repeated, and otherwise the panel is shown.
// tabValue is the name kept as the open tab; panelTabName tells the design panel what to show.
void EditorPanels::openDesignTab(const std::string& tabValue, const std::string& panelTabName)
{
    bool vector = tabValue == "Vector";
    if (m_screen.openTabName() == tabValue) {
        auto root = m_screen.controller.sharedAs<ui::ViewController>()->view();
        double width = root->frame().width();
        double height = root->frame().height();
        auto panel = m_designPatterns.shownDesignPanelView();
        auto strip = m_parts.tools->colorMenus().mainColorPickerView();
        // The vector panel leaves sideways by the root's width, the other two downwards by its
        // height.
        if (vector) {
            ui::View::animate(0.2, [weak = weak_from_this(), panel, width] {
                if (panel)
                    panel->setCenter({ panel->center().x + width, panel->center().y });
                if (auto self = weak.lock()) {
                    self->m_parts.tools->colorMenus().parkMainColorPicker();
                    self->m_parts.row->layoutUndoRedoButtons(0);
                }
            }, [weak = weak_from_this(), panel](bool) {
                if (panel)
                    panel->removeFromSuperview();
                auto self = weak.lock();
                if (!self)
                    return;
                // The lock above succeeded, and this block holds the panels strongly until it has
                // run.
                ui::View::animate(0.2, [self] { self->m_parts.frame->placeResizeButtons(); });
                if (self->m_parts.tools->colorMenus().isMainColorPickerShown())
                self->m_parts.tools->colorMenus().toggleMainColorPicker();
            });
            // Cleared while the slide still runs, so a further tap on the tab in that time is
            // taken as an opening, not as a second closing.
            m_screen.nameOpenTab("");
            resetVectorTabTitleColor("");
            setChildViewShowing(false);
            if (auto indicator = activeTabIndicator())
                indicator->setHidden(true);
            return;
        }
        ui::View::animate(0.2, [panel, strip, width, height] {
            if (panel)
                panel->setCenter({ panel->center().x, panel->center().y + height });
            // Puts the strip's top edge at the panel's height: a panel 300 high and a strip 44
            // high give a centre of 300 + 22 = 322.
            if (strip && panel)
                strip->setCenter({ width / 2, panel->frame().height() + strip->frame().height() / 2 });
        }, [weak = weak_from_this(), panel](bool) {
            if (panel)
                panel->removeFromSuperview();
            if (auto self = weak.lock())
                ui::View::animate(0.2, [self] { self->m_parts.frame->placeResizeButtons(); });
        });
        m_screen.nameOpenTab("");
        resetVectorTabTitleColor("");
        setChildViewShowing(false);
        return;
    }
    if (isChildViewShowing() || m_parts.tools->colorMenus().customColorPickerShowing()) {
        closeActivePanel();
        // The wait of 0.45 s outlasts the 0.4 s slide in closeActivePanel, so the old panel is
        // gone before the new one comes. The repeated call goes through all the checks afresh, as
        // another tab may have been opened meanwhile.
        runLater(0.45, [tabValue, panelTabName](EditorPanels& self) { self.openDesignTab(tabValue, panelTabName); });
        return;
    }
    // The mark moves under this tab even when another tab left it showing.
    if (vector) {
        if (auto indicator = activeTabIndicator()) {
            if (auto tab = vectorTabButton())
                indicator->setCenter({ tab->center().x, indicator->center().y });
            indicator->setHidden(false);
        }
    }
    // Named before the panel is shown: the highlight below, the delayed strip step and the next
    // tap on the tab all go by this name.
    m_screen.nameOpenTab(tabValue);
    if (auto record = m_parts.stack->activeRecord(); record && record->imageView)
        record->imageView->setUserInteractionEnabled(false);
    m_designPatterns.showDesignPatternPanel(panelTabName);
    highlightBottomTab(m_screen.openTabName());
    if (!vector)
        return;

    // The swatch strip offers the vector tint.
    m_parts.tools->colorMenus().setToolsMenuActive(true);
    if (!m_parts.tools->colorMenus().mainColorPickerView())
        return;
    runLater(0.65, [](EditorPanels& self) {
        // A quick tap may have closed the tab (or opened another) meanwhile.
        if (self.m_screen.openTabName() != "Vector")
            return;
        auto& tools = *self.m_parts.tools;
        // Toggled just when hidden, since a strip that is already out would be closed by the same
        // call.
        if (tools.colorMenus().mainColorPickerView() && tools.colorMenus().mainColorPickerView()->isHidden())
            tools.colorMenus().toggleMainColorPicker();
    });
    // An active vector layer ends the work here: selecting a swatch below is for the case where no
    // such layer is active.
    if (auto record = m_parts.stack->activeRecord(); record && record->layerName == "Vector")
        return;
    // Without a default colour a fixed swatch is selected by its index. The return matters,
    // because the loop below dereferences the default colour.
    if (!m_parts.tools->colorMenus().defaultToolsColor()) {
        m_parts.tools->colorMenus().mainColorPickerView()->selectSwatch(97);
        return;
    }
    auto const& colors = m_parts.tools->colorMenus().mainColorPickerView()->colors();
    // Runs from the last swatch to the first; i-- > 0 keeps the unsigned index from wrapping and
    // skips an empty list. There is no break, so with the colour at 40 and at 5, swatch 40 is
    // selected first and 5 last.
    for (size_t i = colors.size(); i-- > 0;) {
        if (colors[i] == *m_parts.tools->colorMenus().defaultToolsColor())
            m_parts.tools->colorMenus().mainColorPickerView()->selectSwatch(int64_t(i));
    }
}

void EditorPanels::showWallpapers()
{
    openDesignTab("Wallpaper", "brandWallpaper");
}

void EditorPanels::showIconsDesigns()
{
    openDesignTab("Brand", "brandQR");
}

void EditorPanels::showVectorDesigns()
{
    openDesignTab("Vector", "brandVector");
}

void EditorPanels::swipeDownMenuClose()
{
    // Hidden here because closeActivePanel has no step of its own for the mark.
    if (auto indicator = activeTabIndicator())
        indicator->setHidden(true);
    closeActivePanel();
}

// With no changes nothing is written: the card is kept and the editor asks to be closed straight
// away. With changes the same two steps wait for finishSide to report success, and are skipped if
// it fails or the panels are gone by then.
void EditorPanels::saveMenuActionSave()
{
    // A save that failed has said why; the editor stays open with the edits.
    // A card the person saved is theirs: start-up never removes it as the
    // wizard's unfinished card, whether or not "Next" followed.
    if (!m_side.didUserMakeChanges) {
        m_parts.cardSide->ending().keepCard();
        m_parts.chrome->askOpenerToClose();
        return;
    }
    m_parts.cardSide->ending().finishSide([weak = weak_from_this()](bool saved) {
        auto self = weak.lock();
        if (!self || !saved)
            return;
        self->m_parts.cardSide->ending().keepCard();
        self->m_parts.chrome->askOpenerToClose();
    });
}

// Locks Save, Vector and Import for 0.6 s against quick repeated taps. The vector button stands
// for all three: if it is missing or already locked nothing happens, so a second call during the
// lock neither prolongs it nor queues another unlock.
void EditorPanels::lockTabButtonsBriefly()
{
    auto vector = vectorTabButton();
    if (!vector || !vector->isUserInteractionEnabled())
        return;
    auto save = saveTabButton();
    auto import = importTabButton();
    for (auto& button : { save, vector, import })
        if (button)
            button->setUserInteractionEnabled(false);
    // The unlock holds the buttons weakly and does not need the panels, so it still frees buttons
    // that outlive them.
    std::weak_ptr<ui::Button> weakSave = save, weakVector = vector, weakImport = import;
    base::DispatchQueue::main().asyncAfter(0.6, [weakSave, weakVector, weakImport] {
        for (auto& weak : { weakSave, weakVector, weakImport })
            if (auto button = weak.lock())
                button->setUserInteractionEnabled(true);
    });
}

void EditorPanels::highlightBottomTab(const std::string& openTab)
{
    lockTabButtonsBriefly();
    // The name is copied into the step, so the colour follows the tab given at the call even if
    // another is open 0.05 s later. "Vector" gives the accent colour, any other name dark gray.
    runLater(0.05, [openTab](EditorPanels& self) {
        if (auto vector = self.vectorTabButton())
            vector->setTitleColor(openTab == "Vector" ? self.m_screen.accentTitleColor() : gfx::Color::darkGray(), ui::ControlState::Normal);
    });
}

// Runs a step after the delay if the panels are still alive. The step gets them as they are by
// then, so one that depends on the open tab has to check it again, as the strip step in
// openDesignTab does.
void EditorPanels::runLater(double delay, std::function<void(EditorPanels&)> step)
{
    base::afterDelayWhileAlive(weak_from_this(), delay, std::move(step));
}

// A role works on the panels' own screen, side and parts. They are read here, so the panels must
// have initialised these three before a role is built on them.
PanelsRole::PanelsRole(EditorPanels& panels)
    : PartRole(panels)
    , m_panels(panels)
    , m_screen(panels.m_screen)
    , m_side(panels.m_side)
    , m_parts(panels.m_parts)
{
}

void EditorPanels::applyDesignPattern(bool apply)
{
    m_designPatterns.applyDesignPattern(apply);
}

} // namespace ornivel
