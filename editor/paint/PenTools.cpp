// The card editor's text tool and eraser buttons, and the pen picker panel's
// closing slide.
#include "editor/QVDrawingViewController.h"
#include "editor/layers/LayerFrame.h"

#include "editor/paint/PXQuorvinBrushesController.h"
#include "editor/paint/QVToolSettings.h"
#include "painting/render/PXActiveState.h"
#include "storage/QVDrawingLayer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/RotationGestureRecognizer.h"
#include "painting/render/PXCanvas.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

namespace {

// Counts how often the eraser's starting hint has been shown. The count is kept in the user
// defaults, so it lasts between launches, and the hint stops once it reaches kEraserPreviewShows.
constexpr const char* kEraserPreviewKey = "eraserPreview";
constexpr int64_t kEraserPreviewShows = 6;

}

// Opens the text tool. If the picker is open under another tool than the pen, it is closed first
// and the press is repeated.
void QVDrawingViewController::activatepen4button()
{
    if (penPickerControllerIMV && !penPickerControllerIMV->isHidden() && activeDrawingToolName != drawingtool::kPen) {
        closePenPicker();
        // The closing slide takes 0.15 seconds and hides the panel when it ends, so after 0.2 the
        // repeated call should find it hidden and go on.
        afterDelay(0.2, [](QVDrawingViewController& self) { self.activatepen4button(); });
        return;
    }
    activeDrawingToolName = drawingtool::kText;
    showEmojiTextTool();
}

// Turns the eraser on, or off when it is already on. Whatever stands in the way, be it the text
// bar, the picker or a canvas still busy, is dealt with one at a time: each case schedules this
// same method again and returns, so the checks start over from the top.
void QVDrawingViewController::activatepen6button()
{
    auto border = layerFrame().resizingBorderView();
    if (!border)
        return;
    // A hidden resizing border and a Text layer both end here with a hint, told apart by the flag,
    // and neither changes the active tool.
    if (border->isHidden()) {
        showEraseHint(false);
        return;
    }
    auto record = activeRecord();
    if (record && record->layerName == "Text") {
        showEraseHint(true);
        return;
    }
    if (activeDrawingToolName == drawingtool::kEraser) {
        switchEraserOff();
        return;
    }

    auto& defaults = base::UserDefaults::standard();
    int64_t shown = defaults.integerForKey(kEraserPreviewKey);
    if (shown < kEraserPreviewShows) {
        defaults.setInteger(shown + 1, kEraserPreviewKey);
        defaults.synchronize();
        showEraseStartHint();
    }
    if (eraserButton)
        eraserButton->setTitleColor(colorFromHex("e9433b", 1));
    if (textBlackOverview && !textBlackOverview->isHidden()) {
        closeTextToolBar();
        afterDelay(0.2, [](QVDrawingViewController& self) { self.activatepen6button(); });
        return;
    }
    if (penPickerControllerIMV && !penPickerControllerIMV->isHidden()) {
        closePenPicker();
        afterDelay(0.2, [](QVDrawingViewController& self) { self.activatepen6button(); });
        return;
    }
    if (canvas && canvas->isImageReturning()) {
        // The canvas is still handing over its last result.
        afterDelay(0.5, [](QVDrawingViewController& self) { self.activatepen6button(); });
        return;
    }

    // Set only once nothing needs to wait any more. If the name were set before the delayed calls,
    // the repeated call would take the eraser for already active and switch it off.
    activeDrawingToolName = drawingtool::kEraser;
    layerFrame().dismissResizeBorder();
    layerFrame().detachLayerGestures();
    auto tint = toolSettings ? toolSettings->primaryColor : gfx::Color::black();
    if (canvas) {
        canvas->setDelegate(std::static_pointer_cast<px::PXCanvasControllerDelegate>(sharedEditor()));
        canvas->setHidden(false);
        canvas->setUserInteractionEnabled(true);
        canvas->setBrushColorTint(tint);
    }
    if (penPickerController)
        penPickerController->setBrushTransparency(1.0, tint);
    if (canvas)
        canvas->setIsEraseModeActive(true);
    auto& state = px::PXActiveState::sharedInstance();
    state.setEraserTool();
    state.setUpPen1();
    // The tool change above alters the brush list, so the picker's first section is reloaded to
    // match it.
    if (penPickerController && penPickerController->brushTable)
        penPickerController->brushTable->reloadSections({ 0 }, ui::TableViewRowAnimation::None);
    layerFrame().showResizeBorder();
}

// Puts the canvas away and gives the touches back to the layers. The active layer is prepared for
// gestures at once, while the border and the tap recognizers follow half a second later.
void QVDrawingViewController::switchEraserOff()
{
    activeDrawingToolName = "";
    if (eraserButton) {
        bounceTabButton(eraserButton);
        eraserButton->setTitleColor(gfx::Color::darkGray());
    }
    layerFrame().detachLayerGestures();
    if (canvas) {
        canvas->setHidden(true);
        canvas->setUserInteractionEnabled(false);
        canvas->setIsEraseModeActive(false);
    }
    afterDelay(0.5, [](QVDrawingViewController& self) {
        auto deleteButton = self.layerFrame().resizeDeleteButton();
        // If the delete button is hidden, the border is hidden and then shown anew. With the
        // button visible the border is left alone.
        if (deleteButton && deleteButton->isHidden()) {
            if (auto border = self.layerFrame().resizingBorderView())
                border->setHidden(true);
            self.layerFrame().showResizeBorder();
        }
        self.attachLayerTapRecognizers();
    });
    layerFrame().prepareActiveLayerForGestures();
}

void QVDrawingViewController::switchOffEraserIfActive()
{
    // The button's method is a toggle, so the name must be checked first: called under another
    // tool, it would switch the eraser on.
    if (activeDrawingToolName == drawingtool::kEraser)
        activatepen6button();
}

void QVDrawingViewController::closePenPicker()
{
    // The panel holds the brush picker; without either there is nothing to close.
    if (!penPickerController || !penPickerControllerIMV || penPickerControllerIMV->isHidden())
        return;
    penPickerController->savePenBrushes();
    // The picker leaves the screen: it stops following the brush list.
    penPickerController->viewWillDisappear(true);
    auto panel = penPickerControllerIMV;
    // The completion holds the panel and the picker strongly, so both last until the slide ends
    // even if the editor lets go of them meanwhile.
    auto picker = penPickerController;
    ui::View::animate(0.15, [weak = weakEditor()] {
        if (auto self = weak.lock())
            self->layoutPenPicker(false, true);
    }, [panel, picker](bool) {
        // Hidden only after the slide, which would otherwise not be seen. Until then the panel
        // still counts as open for the checks on its hidden flag.
        panel->setHidden(true);
        picker->viewDidDisappear(true);
    });
    // Only the pen's canvas goes away with the picker. Under another tool the canvas is left as
    // that tool set it.
    if (activeDrawingToolName == "Pen")
        showCanvasForPen(false);
}
