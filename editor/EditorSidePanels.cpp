// The editor's side panels (layer list, layer settings pop-up, brush picker
// sizes) and the panels part's outlets; the painting canvas over the card is
// asked for once they exist.
#include "editor/shared/EditorDevice.h"
#include "editor/EditorPictures.h"
#include "editor/ScreenSurroundings.h"
#include "editor/LayerListPanel.h"
#include "platform/ui/ViewController.h"
#include "editor/EditorPanels.h"
#include "editor/CardSideState.h"
#include "editor/PanelFromStoryboard.h"
#include "editor/CardLayerStack.h"
#include "editor/EditorPaintTools.h"

#include "editor/layers/QVLayersSettingsVC.h"
#include "editor/layers/QVLayersViewController.h"
#include "platform/ui/Button.h"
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

// The values are filled in by position, so their order must match the fields of SidePanelSizes.
// Pad classes without a case of their own share the default sizes.
SidePanelSizes sidePanelSizes()
{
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

// The outlets are held weakly, so these accessors return null before an outlet is set and once its
// view is gone. Callers have to check.
std::shared_ptr<ui::View> EditorPanels::layerContainerView() const { return m_outlets.layerContainerView.lock(); }
std::shared_ptr<ui::View> EditorPanels::layerContainerViewMain() const { return m_outlets.layerContainerViewMain.lock(); }
std::shared_ptr<ui::Button> EditorPanels::vectorTabButton() const { return m_outlets.vectorTabButton.lock(); }
std::shared_ptr<ui::Button> EditorPanels::saveTabButton() const { return m_outlets.saveTabButton.lock(); }
std::shared_ptr<ui::Button> EditorPanels::importTabButton() const { return m_outlets.importTabButton.lock(); }
std::shared_ptr<ui::Button> EditorPanels::backgroundTabButton() const { return m_outlets.backgroundTabButton.lock(); }
std::shared_ptr<ui::Button> EditorPanels::textButtonAdd() const { return m_outlets.textButtonAdd.lock(); }
std::shared_ptr<ui::ImageView> EditorPanels::activeTabIndicator() const { return m_outlets.activeTabIndicator.lock(); }

// Builds the panels in a fixed stacking order: the layer list, then the full-size close button,
// then the settings pop-up. It needs the part to be held by a shared_ptr already, since the close
// button's target uses shared_from_this.
void EditorPanels::setUpSidePanels()
{
    auto screen = m_screen.controller.sharedAs<ui::ViewController>();
    auto root = screen->view();
    auto sizes = sidePanelSizes();
    auto touch = m_screen.workArea();
    // Adds a panel as a hidden child of the editor screen, with its view in the root view. Being
    // hidden first, the panel doesn't flash up at its storyboard place before it has been given
    // its size.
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
        // The height is set before yValue, which is worked out from it.
        list->heightValue = int64_t(sizes.layerListHeight);
        // The list's bottom edge rests on the menu's top: with the menu at 700 and a height of 80,
        // yValue is 620. Without a menu yValue keeps what it had.
        if (auto menu = bottomMenuView())
            list->yValue = int64_t(menu->frame().origin.y) - list->heightValue;
        // The list is as wide as the work area, or as the whole root view when there is none.
        list->widthValue = touch ? touch->frame().width() : root->frame().width();
        list->xValue = 0;
        if (auto border = list->borderTop) {
            border->setBackgroundColor(editorpictures::hexColor("A4A3A1", 1));
            border->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleBottomMargin);
            // A line one point high along the list's top edge; its flexible width lets it follow
            // the list when that is resized.
            border->setFrame({ 0, 0, list->view()->frame().width(), 1 });
        }
        list->delegate = m_parts.stack->weak_from_this();
    }
    m_parts.tools->setPenPickerGeometry(sizes.penPickerPortraitMargin, sizes.penPickerLandscapeMargin, sizes.penPickerHeight);

    // A clear button over the whole root view that closes the pop-up when tapped. It is added
    // before the pop-up, so the pop-up lies above it and keeps its own taps, while a tap beside
    // the pop-up lands here.
    m_closeSettingsPopUpButton = ui::Button::create(ui::ButtonType::Custom, root->frame());
    // The part holds the button, so the handler takes a weak reference; a strong one would keep
    // both alive through each other.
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
        if (!editor::isPad() && popUp->titleBar) {
            auto attributes = popUp->titleBar->titleTextAttributes();
            attributes.font = gfx::Font::systemFont(13);
            attributes.foregroundColor = gfx::Color::black();
            popUp->titleBar->setTitleTextAttributes(attributes);
        }
        // The inner background view clips to the rounded corners, while the outer layer below must
        // not clip, because the shadow is drawn outside its bounds. Clipping on the outer layer
        // would cut the shadow off.
        if (popUp->bgView) {
            popUp->bgView->layer()->setCornerRadius(5);
            popUp->bgView->setClipsToBounds(true);
        }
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

} // namespace ornivel
