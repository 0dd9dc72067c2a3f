// The card editor's pen picker panel (the brush picker at the top of the
// editor), the pen that draws on the card while it is open, and the wiring
// of the painting tool and colour buttons.
#include "editor/EditorDevice.h"
#include "editor/QVDrawingViewController.h"
#include "editor/layers/LayerFrame.h"

#include "editor/paint/PXQuorvinBrushesController.h"
#include "editor/paint/QVToolSettings.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXCanvas.h"
#include "platform/base/Log.h"
#include "platform/gfx/Path.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/ShapeLayer.h"

void QVDrawingViewController::setUpPaintingTools()
{
    if (!toolSettings) {
        toolSettings = std::make_shared<QVToolSettings>();
        toolSettings->loadFromUserDefaults();
    }
    wire(textToolButton, ui::ControlEvent::TouchUpInside, &QVDrawingViewController::activatepen4button);
    wire(eraserButton, ui::ControlEvent::TouchUpInside, &QVDrawingViewController::activatepen6button);
    wire(toggleLayersButton, ui::ControlEvent::TouchUpInside, &QVDrawingViewController::toggleLayersView);
    wire(backgroundTabButton.lock(), ui::ControlEvent::TouchUpInside, &QVDrawingViewController::showCustomColorMenu);
    // A long press on the eraser opens the pen picker, and the pen draws while
    // it is open; the next long press puts the pen away and closes the picker.
    if (eraserButton) {
        auto press = ui::LongPressGestureRecognizer::create();
        press->addTarget(sharedEditor(), [weak = weakEditor()](ui::GestureRecognizer& recognizer) {
            auto self = weak.lock();
            if (!self || recognizer.state() != ui::GestureRecognizerState::Began)
                return;
            bool open = self->penPickerControllerIMV && !self->penPickerControllerIMV->isHidden();
            self->togglePencilPicker(!open);
            if (open)
                self->closePenPicker();
        });
        eraserButton->addGestureRecognizer(press);
    }

    if (!penPickerController) {
        penPickerController = panelFromStoryboard<PXQuorvinBrushesController>("QuorvinSketchPickerView");
        penPickerController->delegate = weakEditor();
    }
    auto root = view();
    if (!penPickerControllerIMV) {
        penPickerControllerIMV = ui::View::create({ 0, -180, root->frame().width(), penPickerHeight.value_or(150) });
        root->addSubview(penPickerControllerIMV);
    }
    auto panel = penPickerControllerIMV;
    panel->setHidden(true);
    auto layer = panel->layer();
    layer->setShadowOffset({ 0, 0 });
    layer->setShadowRadius(5);
    layer->setShadowOpacity(0.15);
    layer->setMasksToBounds(false);
    if (penPickerController->view()->superview() != panel) {
        penPickerController->willMoveToParent(sharedEditor());
        panel->addSubview(penPickerController->view());
        addChild(penPickerController);
        penPickerController->didMoveToParent(sharedEditor());
    }
}

void QVDrawingViewController::updateActiveIndex()
{
    auto index = px::PXActiveState::sharedInstance().indexOfActiveBrush();
    if (index != px::PXNotFound)
        indexOfActiveBrush = static_cast<int64_t>(index);
}

void QVDrawingViewController::togglePencilPicker(bool open)
{
    base::log("togglePencilPicker");
    if (!open) {
        ui::View::animate(0.2, [] { });
        return;
    }
    if (!penPickerController)
        return;
    auto root = view();
    bool portrait = root->frame().width() < root->frame().height();
    double margin = (portrait ? penPickerPortraitWidth : penPickerLandscapeWidth).value_or(0);
    double width = root->frame().width() - margin;
    auto picker = penPickerController->view();
    if (penPickerControllerIMV && penPickerControllerIMV->isHidden()) {
        penPickerControllerIMV->setFrame({ margin / 2, -180, width, penPickerHeight.value_or(0) });
        picker->setFrame({ 0, 0, width, penPickerHeight.value_or(0) });
        penPickerControllerIMV->setHidden(false);
        penPickerController->viewWillAppear(true);
        penPickerController->viewDidAppear(true);
    }
    auto mask = ui::ShapeLayer::create();
    mask->setPath(gfx::Path::roundedRect(picker->bounds(), gfx::CornerRadii { 0, 0, 15, 15 }));
    picker->layer()->setMask(mask);
    ui::View::animate(0.2, [weak = weakEditor()] {
        if (auto self = weak.lock())
            self->layoutPenPicker(true, true);
    });
    showCanvasForPen(true);
}

void QVDrawingViewController::layoutPenPicker(bool show, bool apply)
{
    if (!apply || !penPickerControllerIMV)
        return;
    auto root = view();
    auto panel = penPickerControllerIMV;
    if (!show) {
        if (penPickerController)
            penPickerController->savePenBrushes();
        panel->setCenter({ panel->center().x, -panel->frame().height() / 2 });
        return;
    }
    double viewWidth = root->frame().width();
    bool portrait = viewWidth < root->frame().height();
    // CurrentDeviceCheck answers iPhoneX for every size it does not know, pads included.
    auto phone = CurrentDeviceCheck::getDeviceName();
    bool tall = phone == DeviceType::iPhoneX || phone == DeviceType::iPhoneXMax;
    double y = portrait && tall ? 29 : -1;
    double margin = (portrait ? penPickerPortraitWidth : penPickerLandscapeWidth).value_or(0);
    double height = panel->frame().height();
    panel->setFrame({ margin / 2, y, viewWidth - margin, height });
    if (penPickerController)
        penPickerController->view()->setFrame({ 0, 0, viewWidth - margin, height });
}

void QVDrawingViewController::showCanvasForPen(bool show)
{
    if (!canvas)
        return;
    if (show) {
        if (activeDrawingToolName == drawingtool::kEraser)
            switchEraserOff();
        if (textBlackOverview && !textBlackOverview->isHidden())
            closeTextToolBar();
        activeDrawingToolName = "Pen";
        canvas->setDelegate(std::static_pointer_cast<px::PXCanvasControllerDelegate>(sharedEditor()));
        canvas->setIsEraseModeActive(false);
        auto& state = px::PXActiveState::sharedInstance();
        state.setPen1Mode(false);
        state.resetActiveTool();
        // After the eraser the list is its one-brush set: the pen draws with
        // (and the picker shows and saves) the user's own brushes.
        if (state.brushesArePreset()) {
            state.configureBrushes();
            if (penPickerController && penPickerController->brushTable)
                penPickerController->brushTable->reloadData();
        }
        if (indexOfActiveBrush >= 0)
            state.selectBrushAtIndex(static_cast<size_t>(indexOfActiveBrush));
        canvas->setBrushColorTint(toolSettings ? toolSettings->primaryColor : gfx::Color::black());
        layerFrame().detachLayerGestures();
        canvas->setHidden(false);
        canvas->setUserInteractionEnabled(true);
        return;
    }
    activeDrawingToolName = "";
    canvas->setHidden(true);
    canvas->setUserInteractionEnabled(false);
    layerFrame().prepareActiveLayerForGestures();
}
