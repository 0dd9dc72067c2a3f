// The card editor's quick transform: corner handles, OK (commit as one undo
// step), cancel, close and delete buttons, and dismissing the frame.
#include "editor/QVDrawingViewController.h"
#include "editor/paint/EditorPaintTools.h"

#include "components/DeviceClass.h"
#include "components/SwatchColorPicker.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/RotationGestureRecognizer.h"
#include "storage/QVDrawingLayer.h"

#include <cmath>

namespace {

enum Corner { LeftUp, LeftDown, RightUp, RightDown };

}

void QVDrawingViewController::removeTwoFingerGestures()
{
    auto scroll = projectScrollView.lock();
    if (!scroll)
        return;
    scroll->removeGestureRecognizer(pan);
    scroll->removeGestureRecognizer(pinch);
    scroll->removeGestureRecognizer(rotate);
    auto weak = weakEditor();
    base::DispatchQueue::main().asyncAfter(0.05, [weak] {
        auto editor = weak.lock();
        auto view = editor ? editor->projectScrollView.lock() : nullptr;
        if (!view)
            return;
        view->addGestureRecognizer(editor->pan);
        view->addGestureRecognizer(editor->pinch);
        view->addGestureRecognizer(editor->rotate);
    });
}

void QVDrawingViewController::scaleActiveLayerFromHandle(ui::PanGestureRecognizer& recognizer, int corner)
{
    auto okButton = resizeOkButton.lock();
    if (!okButton || okButton->isHidden())
        return;
    auto record = activeLayerIndex >= 0 && activeLayerIndex < static_cast<int64_t>(layers.size()) ? layers[activeLayerIndex] : nullptr;
    bool textMode = record && record->layerName == "Text";
    auto imageView = activeLayerImageView();
    if (!imageView)
        return;
    std::shared_ptr<ui::View> target = textMode ? std::static_pointer_cast<ui::View>(currentlyEditingLabel) : imageView;
    if (!target)
        return;
    if (recognizer.state() == ui::GestureRecognizerState::Began) {
        originalFrame = target->bounds();
        return;
    }
    if (recognizer.state() != ui::GestureRecognizerState::Changed)
        return;
    auto location = recognizer.location(imageView.get());
    double w = originalFrame.size.width, h = originalFrame.size.height;
    if (w <= 0 || h <= 0)
        return;
    double x = location.x;
    double f = 1;
    switch (corner) {
    case LeftUp:
    case LeftDown:
        if (textMode && x > w)
            return;
        f = textMode ? 1 - x / w : 1 - x / (2 * w);
        break;
    case RightUp:
        f = textMode ? x / w : 1 + (x - w) / (2 * w);
        break;
    case RightDown:
        if (textMode && (std::trunc(x) < 0 || std::trunc(location.y) < 0))
            return;
        f = textMode ? x / w : 1 + (x - w) / (2 * w);
        break;
    }
    auto t = target->transform().scaled(1 / w, 1 / h).scaled(f * w, f * h);
    target->setTransform(t);
    if (textMode) {
        currentlyEditingLabel->refitWidth();
        imageView->setTransform(gfx::AffineTransform::identity());
        imageView->setFrame(currentlyEditingLabel->labelTextView->frame());
        imageView->setTransform(currentlyEditingLabel->transform());
        imageView->setCenter(currentlyEditingLabel->center());
    }
    updateResizeBorderFrame();
}

void QVDrawingViewController::circleViewDidPanLeftUp(ui::PanGestureRecognizer& recognizer)
{
    scaleActiveLayerFromHandle(recognizer, LeftUp);
}

void QVDrawingViewController::circleViewDidPanLeftDown(ui::PanGestureRecognizer& recognizer)
{
    scaleActiveLayerFromHandle(recognizer, LeftDown);
}

void QVDrawingViewController::circleViewDidPanRightUp(ui::PanGestureRecognizer& recognizer)
{
    scaleActiveLayerFromHandle(recognizer, RightUp);
}

void QVDrawingViewController::circleViewDidPanRightDown(ui::PanGestureRecognizer& recognizer)
{
    scaleActiveLayerFromHandle(recognizer, RightDown);
}

namespace {

// Scales a button up, then down, then hides it at its parking place.
void bounceAway(const std::shared_ptr<ui::Button>& button, gfx::Point parking)
{
    ui::View::animate(2.0 / 15.0, [button] { button->setTransform(gfx::AffineTransform::scale(1.6, 1.6)); }, [button, parking](bool) {
        ui::View::animate(0.1, [button] { button->setTransform(gfx::AffineTransform::scale(0.3, 0.3)); }, [button, parking](bool) {
            ui::View::animate(0.1, [button, parking] {
                button->setHidden(true);
                button->setTransform(gfx::AffineTransform::identity());
                button->setCenter(parking);
            });
        });
    });
}

}

void QVDrawingViewController::resizeOKButtonPressed()
{
    // A second press while the commit is pending would commit the same
    // transform twice (an extra, empty undo step): it is ignored.
    if (!isResizePressed) {
        isResizePressed = true;
        auto weak = weakEditor();
        base::DispatchQueue::main().asyncAfter(0.1, [weak] {
            auto editor = weak.lock();
            if (!editor)
                return;
            editor->commitActiveTransform();
            editor->isResizePressed = false;
            editor->finishResizeOK();
        });
        return;
    }
}

void QVDrawingViewController::finishResizeOK()
{
    auto border = resizingBorderView.lock();
    auto touch = touchView.lock();
    double height = view()->bounds().size.height;
    if (border && !border->isHidden()) {
        border->setHidden(true);
        disableResizeGestures = true;
        if (auto deleteButton = resizeDeleteButton.lock(); deleteButton && touch) {
            gfx::Point parking { touch->center().x + deleteButton->bounds().size.width, height + deleteButton->bounds().size.height };
            ui::View::animate(0.2, [deleteButton, parking] { deleteButton->setCenter(parking); },
                [deleteButton](bool) { deleteButton->setHidden(true); });
        }
        if (auto okButton = resizeOkButton.lock(); okButton && touch)
            bounceAway(okButton, { touch->center().x - okButton->bounds().size.width, height + okButton->bounds().size.height });
    }
    if (currentlyEditingLabel) {
        if (border)
            border->setHidden(false);
        disableResizeGestures = false;
        return;
    }
    didUserMakeChanges = true;
    if (auto scroll = projectScrollView.lock()) {
        scroll->removeGestureRecognizer(pan);
        scroll->removeGestureRecognizer(pinch);
        scroll->removeGestureRecognizer(rotate);
    }
    if (paintTools().isEraserOn())
        paintTools().activatepen6button();
    scheduleAutosave();
}

void QVDrawingViewController::resizeDeleteButtonPressed()
{
    if (currentlyEditingLabel) {
        currentlyEditingLabel->setBounds(resizeLabelCancelRect);
        currentlyEditingLabel->setCenter(resizeLabelCancelPoint);
        if (resizeLabelTransformPoint)
            currentlyEditingLabel->setTransform(*resizeLabelTransformPoint);
        if (auto imageView = activeLayerImageView()) {
            if (resizeTransformPoint)
                imageView->setTransform(*resizeTransformPoint);
            imageView->setCenter(resizeCancelPoint);
        }
        currentlyEditingLabel->labelTextView->setText(resizeCancelLabelText);
    } else if (auto imageView = activeLayerImageView(); imageView && !imageView->image().isNull()) {
        imageView->setCenter(resizeCancelPoint);
        if (resizeTransformPoint)
            imageView->setTransform(*resizeTransformPoint);
    }
    reloadLayerPreviews();
    auto weak = weakEditor();
    base::DispatchQueue::main().asyncAfter(0.1, [weak] {
        auto editor = weak.lock();
        if (!editor)
            return;
        editor->endLabelEditing();
        auto border = editor->resizingBorderView.lock();
        if (!border || border->isHidden())
            return;
        border->setHidden(true);
        editor->disableResizeGestures = true;
        auto touch = editor->touchView.lock();
        if (!touch)
            return;
        double height = editor->view()->bounds().size.height;
        if (auto okButton = editor->resizeOkButton.lock()) {
            gfx::Point parking { touch->center().x - okButton->bounds().size.width, height + okButton->bounds().size.height };
            ui::View::animate(0.2, [okButton, parking] { okButton->setCenter(parking); }, [okButton](bool) { okButton->setHidden(true); });
        }
        if (auto deleteButton = editor->resizeDeleteButton.lock())
            bounceAway(deleteButton, { touch->center().x + deleteButton->bounds().size.width, height + deleteButton->bounds().size.height });
    });
    didUserMakeChanges = true;
    if (auto scroll = projectScrollView.lock()) {
        scroll->removeGestureRecognizer(pan);
        scroll->removeGestureRecognizer(pinch);
        scroll->removeGestureRecognizer(rotate);
    }
    if (paintTools().isEraserOn())
        paintTools().activatepen6button();
    scheduleAutosave();
}

void QVDrawingViewController::closeLayerButtonPressed()
{
    base::log("closeLayerButton");
    quickTransformActionCall();
}

void QVDrawingViewController::deleteLayerButtonPressed()
{
    base::log("deleteLayerButton");
    deleteActiveLayer();
}

void QVDrawingViewController::dismissResizeBorder()
{
    endLabelEditing();
    auto border = resizingBorderView.lock();
    if (!border || border->isHidden())
        return;
    border->setHidden(true);
    disableResizeGestures = true;
    auto touch = touchView.lock();
    auto okButton = resizeOkButton.lock();
    auto deleteButton = resizeDeleteButton.lock();
    auto deleteLayer = deleteLayerButton.lock();
    auto closeLayer = closeLayerButton.lock();
    double height = view()->bounds().size.height;
    ui::View::animate(0.2, [=] {
        if (!touch)
            return;
        if (deleteButton)
            deleteButton->setCenter({ touch->center().x + deleteButton->bounds().size.width, height + deleteButton->bounds().size.height });
        if (okButton)
            okButton->setCenter({ touch->center().x - okButton->bounds().size.width, height + okButton->bounds().size.height });
    }, [=](bool) {
        for (auto& button : { deleteButton, okButton, deleteLayer, closeLayer })
            if (button)
                button->setHidden(true);
    });
}

void QVDrawingViewController::updateResizeButtonsPosition()
{
    auto device = CurrentDeviceCheck::getDeviceName();
    double n = device == DeviceType::iPhoneX || device == DeviceType::iPhoneXMax ? 30 : 0;
    auto panel = shownDesignPanelView();
    if (!panel)
        return;
    auto touch = touchView.lock();
    auto okButton = resizeOkButton.lock();
    auto deleteButton = resizeDeleteButton.lock();
    if (!touch || !okButton || !deleteButton)
        return;
    if (ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad) {
        double half = deleteButton->bounds().size.height / 2;
        double y = touch->bounds().size.height - panel->frame().size.height - half + n - 10;
        deleteButton->setCenter({ touch->center().x + half + 5, y });
        okButton->setCenter({ touch->center().x - half - 10, y });
    } else if (!deleteButton->isHidden()) {
        placeResizeButtonsAtBottom();
    }
    if (paintTools().mainColorPickerView() && !paintTools().mainColorPickerView()->isHidden()) {
        auto center = paintTools().mainColorPickerView()->center();
        paintTools().mainColorPickerView()->setCenter({ center.x, panel->frame().origin.y - paintTools().mainColorPickerView()->bounds().size.height / 2 });
    }
}
