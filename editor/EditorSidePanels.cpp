// The editor's side panels (layer list, layer settings pop-up, brush picker
// sizes), the panels part's outlets, and the painting canvas over the card,
// made once the painting manager has a painting for the side.
#include "editor/EditorDevice.h"
#include "editor/EditorPanels.h"
#include "editor/QVDrawingViewController.h"
#include "editor/paint/EditorPanelToggles.h"
#include "editor/PanelFromStoryboard.h"
#include "editor/paint/EditorPaintTools.h"

#include "painting/model/PXDocument.h"
#include "painting/model/PXPaintingManager.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXCanvas.h"
#include "editor/paint/PXQuorvinBrushesController.h"
#include "platform/base/DispatchQueue.h"
#include "editor/layers/QVLayersSettingsVC.h"
#include "editor/layers/QVLayersViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Storyboard.h"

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

EditorPanels::EditorPanels(QVDrawingViewController& editor)
    : m_editor(editor)
{
}

EditorPanels::~EditorPanels() = default;

std::shared_ptr<ui::View> EditorPanels::layerContainerView() const { return m_outlets.layerContainerView.lock(); }
std::shared_ptr<ui::View> EditorPanels::layerContainerViewMain() const { return m_outlets.layerContainerViewMain.lock(); }
std::shared_ptr<ui::Button> EditorPanels::vectorTabButton() const { return m_outlets.vectorTabButton.lock(); }
std::shared_ptr<ui::Button> EditorPanels::saveTabButton() const { return m_outlets.saveTabButton.lock(); }
std::shared_ptr<ui::Button> EditorPanels::importTabButton() const { return m_outlets.importTabButton.lock(); }
std::shared_ptr<ui::Button> EditorPanels::backgroundTabButton() const { return m_outlets.backgroundTabButton.lock(); }
std::shared_ptr<ui::Button> EditorPanels::textButtonAdd() const { return m_outlets.textButtonAdd.lock(); }
std::shared_ptr<ui::ImageView> EditorPanels::activeTabIndicator() const { return m_outlets.activeTabIndicator.lock(); }

void EditorPanels::setUpSidePanels()
{
    auto root = m_editor.view();
    auto sizes = sidePanelSizes();
    auto touch = m_editor.touchView.lock();
    auto adopt = [&](const std::shared_ptr<ui::ViewController>& panel) {
        panel->view()->setHidden(true);
        panel->willMoveToParent(m_editor.sharedEditor());
        root->addSubview(panel->view());
        m_editor.addChild(panel);
        panel->didMoveToParent(m_editor.sharedEditor());
    };
    m_layersViewController = editor::panelFromStoryboard<QVLayersViewController>(m_editor, "LayerViewSidebar");
    if (auto list = m_layersViewController) {
        adopt(list);
        if (auto menu = bottomMenuView())
            list->yValue = int64_t(menu->frame().origin.y - 100);
        list->widthValue = touch ? touch->frame().width() : root->frame().width();
        list->xValue = 0;
        list->heightValue = int64_t(sizes.layerListHeight);
        if (auto border = list->borderTop) {
            border->setBackgroundColor(m_editor.colorFromHex("A4A3A1", 1));
            border->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleBottomMargin);
            border->setFrame({ 0, 0, list->view()->frame().width(), 1 });
        }
        list->delegate = m_editor.layerStack().weak_from_this();
    }
    m_editor.paintTools().setPenPickerGeometry(sizes.penPickerPortraitMargin, sizes.penPickerLandscapeMargin, sizes.penPickerHeight);

    m_closeSettingsPopUpButton = ui::Button::create(ui::ButtonType::Custom, root->frame());
    m_editor.wire(m_closeSettingsPopUpButton, ui::ControlEvent::TouchUpInside, &QVDrawingViewController::closeSettingsPopUp);
    m_closeSettingsPopUpButton->setBackgroundColor(gfx::Color::clear());
    m_closeSettingsPopUpButton->setHidden(true);
    root->addSubview(m_closeSettingsPopUpButton);
    m_settingsPopUp = editor::panelFromStoryboard<QVLayersSettingsVC>(m_editor, "LayerSettingsSidebar");
    if (auto popUp = m_settingsPopUp) {
        adopt(popUp);
        popUp->view()->setFrame({ { 0, 0 }, sizes.settingsPopUp });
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
        auto layer = popUp->view()->layer();
        layer->setShadowOffset({ 0, 0 });
        layer->setShadowRadius(5);
        layer->setShadowOpacity(0.15);
        layer->setMasksToBounds(false);
    }
    // The painting comes on a later turn, when the opener has surely set the delegate.
    base::DispatchQueue::main().async([weak = m_editor.weakEditor()] {
        auto self = weak.lock();
        if (!self)
            return;
        auto project = self->projectPixelSize();
        gfx::Size size { project.width / 3, project.height / 3 };
        if (size.width <= 0 || size.height <= 0)
            return;
        // The manager's call-back keeps the editor until it has made the canvas.
        px::PXPaintingManager::sharedInstance().createNewPaintingWithSize(size,
            [self, size](const std::shared_ptr<px::PXDocument>& document) { self->setUpCanvas(document, size); });
    });
    // The brush picker ("QuorvinSketchPickerView", the editor as its delegate),
    // the tool settings and the painting tool and colour tab buttons.
    m_editor.paintTools().setUpPaintingTools();
}

void QVDrawingViewController::setUpCanvas(const std::shared_ptr<px::PXDocument>& document, gfx::Size paintingSize)
{
    if (isCacheCleared || !document)
        return;
    paintTools().placePenPickerPanel();

    if (auto old = paintTools().canvas())
        old->removeViewCrumbs();
    auto canvas = px::PXCanvas::create({ 0, 0, paintingSize.width, paintingSize.height });
    // Hidden from the start: a hidden canvas leaves its drawing for when it shows.
    canvas->setHidden(true);
    paintTools().setCanvas(canvas);
    canvas->setPainting(document->painting());
    // The fit is measured against the card, so the canvas lies in it first.
    if (auto card = panels().layerContainerViewMain())
        card->addSubview(canvas);
    if (!canvas->hasEverBeenScaledToFit())
        canvas->scaleDocumentToFit(false);
    canvas->setBackgroundColor(gfx::Color::clear());

    afterDelay(0.1, [](QVDrawingViewController& self) {
        ui::View::animate(0.2, [weak = self.weakEditor()] {
            if (auto editor = weak.lock())
                editor->panelToggles().placeLayersPanel(true);
        });
    });
    paintTools().updateActiveIndex();
}
