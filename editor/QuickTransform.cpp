// The quick transform: starting it around the active layer, the corner
// handles, OK (the transform committed as one undo step), cancel, the
// frame's close and delete buttons.
#include "editor/LayerFrame.h"
#include "platform/ui/ViewController.h"
#include "editor/CardSideState.h"
#include "editor/EditorAutosave.h"
#include "editor/EditorTextToolBar.h"
#include "editor/EditorZoom.h"
#include "editor/ScreenSurroundings.h"
#include "editor/CardLayerStack.h"
#include "editor/LayerListPanel.h"
#include "editor/UndoableSetters.h"
#include "editor/EditorPaintTools.h"
#include "editor/text/LabelPairing.h"
#include "painting/render/PXCanvas.h"
#include "storage/QVDrawingLayer.h"

#include "editor/text/QVAttributedTextView.h"
#include "editor/text/QVStickerLabelView.h"
#include "platform/base/Log.h"
#include "platform/kit/StyledAlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/RotationGestureRecognizer.h"
#include "platform/ui/ScrollView.h"

#include <cmath>

namespace ornivel {
namespace {

// Lets a person move, scale and turn the active layer by changing its views directly, and keeps
// the state the transform started from so that it can be recorded or put back.
// transformActiveLayer shows the frame and takes that start; gestures and corner handles then
// change the views without undo. commitActiveTransform compares the views with the start, records
// a difference and makes the end state the next start. A picture layer has one start, that of its
// image view; a text layer has a second for its label, which the image view mirrors. Several steps
// run 0.1 or 0.6 s later, so flags keep a repeated press or a late snapshot from spoiling the
// state.
enum Corner { LeftUp, LeftDown, RightUp, RightDown };

// Scales a button up, then down, then hides it at its parking place.
void bounceAway(const std::shared_ptr<ui::Button>& button, gfx::Point parking)
{
    // Each phase starts when the one before has finished, about a third of a second in all (2/15 +
    // 0.1 + 0.1). The scales are absolute, so the second phase ends at 0.3 of full size, not at
    // 0.3 of 1.6.
    ui::View::animate(2.0 / 15.0, [button] { button->setTransform(gfx::AffineTransform::scale(1.6, 1.6)); }, [button, parking](bool) {
        ui::View::animate(0.1, [button] { button->setTransform(gfx::AffineTransform::scale(0.3, 0.3)); }, [button, parking](bool) {
            ui::View::animate(0.1, [button, parking] {
                button->setHidden(true);
                // Back to full size, or the button would still be shrunk to 0.3 when it is shown
                // again.
                button->setTransform(gfx::AffineTransform::identity());
                button->setCenter(parking);
            });
        });
    });
}

}

// Can run again during a transform: a start already held for this layer is kept, and recognisers
// already on the scroll view are not added twice.
void LayerFrame::prepareActiveLayerForGestures()
{
    if (m_parts.stack->currentlyEditingLabel) {
        // The label's snapshot waits 0.6 s. The flag drops the delayed one if a commit or a handle
        // drag takes a snapshot first; otherwise it would overwrite the start with a half-finished
        // state.
        m_labelSnapshotPending = true;
        afterDelay(0.6, [](LayerFrame& frame) {
            if (frame.m_labelSnapshotPending)
                frame.takeLabelSnapshot();
        });
    }
    auto active = m_parts.stack->activeLayerImageView();
    if (!active)
        return;
    // A move of this layer not yet recorded keeps its start: taken again
    // here, the move would never become an undo step.
    if (!transformStartedOnActiveLayer())
        startTransformHere(false);
    active->setUserInteractionEnabled(true);
    // The recognisers sit on the scroll view, not on the layer, so a gesture may also begin beside
    // a small layer. The view check avoids adding one twice.
    if (auto scroll = m_parts.zoom->projectScrollView()) {
        for (auto recognizer : std::initializer_list<std::shared_ptr<ui::GestureRecognizer>> { m_pan, m_pinch, m_rotate })
            if (recognizer && recognizer->view() != scroll)
                scroll->addGestureRecognizer(recognizer);
    }
    transformPrepared();
}

// Records where the active image view stands now and which view that was; the points count for
// commit and take-back only while that view is still the active one. A label's snapshot is taken
// at once if asked for.
void LayerFrame::startTransformHere(bool withLabel)
{
    auto active = m_parts.stack->activeLayerImageView();
    if (!active)
        return;
    m_resizeCancelPoint = active->center();
    m_resizeTransformPoint = active->transform();
    m_transformStartView = active;
    if (withLabel)
        takeLabelSnapshot();
}

// Drops only the references to the views. The saved points stay, but commitActiveTransform and
// takeBackActiveTransform then return without using them.
void LayerFrame::forgetTransformStart()
{
    m_transformStartView.reset();
    m_transformStartLabel.reset();
}

bool LayerFrame::transformStartedOnActiveLayer() const
{
    auto active = m_parts.stack->activeLayerImageView();
    // The null test matters: without it, no active view and a forgotten start would compare equal
    // and count as started.
    return active && m_transformStartView.lock() == active;
}

// Keeps text and bounds besides centre and transform, because cancelling puts all four back.
// Without an edited label nothing changes, the pending flag included.
void LayerFrame::takeLabelSnapshot()
{
    auto label = m_parts.stack->currentlyEditingLabel;
    if (!label)
        return;
    m_labelSnapshotPending = false;
    m_resizeCancelLabelText = label->labelTextView->text();
    m_resizeLabelCancelRect = label->bounds();
    m_resizeLabelCancelPoint = label->center();
    m_resizeLabelTransformPoint = label->transform();
    m_transformStartLabel = label;
}

// Returns at once if the start belongs to another layer. Calling it twice is harmless: a picture
// moved from centre (100, 100) to (140, 100) is recorded once, then (140, 100) becomes the start
// and the second call finds no move.
void LayerFrame::commitActiveTransform()
{
    // The gestures change the views without undo; the transform becomes one
    // undo step here, from the state it started in to the state it ended in.
    auto imageView = m_parts.stack->activeLayerImageView();
    if (!imageView || m_transformStartView.lock() != imageView)
        return;
    auto label = labelMovedByGestures();
    if (!label) {
        auto start = m_resizeTransformPoint.value_or(gfx::AffineTransform::identity());
        // Centre and transform are both compared, since a drag may change only the first and a
        // pinch only the second. A layer brought back exactly to its start records nothing.
        bool moved = imageView->transform() != start || imageView->center() != m_resizeCancelPoint;
        if (moved && !imageView->image().isNull())
            m_parts.setters->setTransform2(imageView->transform(), imageView, start, imageView->image(), imageView->bounds(), m_resizeCancelPoint);
    } else if (label->labelTextView) {
        // A label's own start is its snapshot; the image view only mirrors the
        // label, and a new label's view took its geometry after the start.
        bool ownSnapshot = m_transformStartLabel.lock() == label && m_resizeLabelTransformPoint;
        auto start = ownSnapshot ? *m_resizeLabelTransformPoint : m_resizeTransformPoint.value_or(gfx::AffineTransform::identity());
        auto startCenter = ownSnapshot ? m_resizeLabelCancelPoint : m_resizeCancelPoint;
        bool moved = label->transform() != start || label->center() != startCenter;
        if (moved) {
            // Holds the label's start centre only while the two setter calls below run; the end of
            // this method overwrites it with the image view's centre.
            m_resizeCancelPoint = startCenter;
            m_parts.setters->setTransform(imageView->transform(), label, start);
            m_parts.setters->setTransform3(imageView->transform(), label, imageView, imageView->transform(), imageView->bounds(),
                imageView->center(), label->labelTextView->text(), label->labelTextView->foregroundColor());
        }
        m_parts.textBar->syncTextToolControls();
        // The label's end state becomes its next start, and a snapshot still pending from
        // prepareActiveLayerForGestures is dropped.
        takeLabelSnapshot();
    }
    // The next commit starts from here.
    m_resizeTransformPoint = imageView->transform();
    m_resizeCancelPoint = imageView->center();
}

// Puts the views back to the start without recording anything. The start itself is kept, so a
// commit straight afterwards finds no move.
void LayerFrame::takeBackActiveTransform()
{
    auto imageView = m_parts.stack->activeLayerImageView();
    if (!imageView || m_transformStartView.lock() != imageView)
        return;
    auto start = m_resizeTransformPoint.value_or(gfx::AffineTransform::identity());
    auto label = labelMovedByGestures();
    if (label && label->labelTextView) {
        bool ownSnapshot = m_transformStartLabel.lock() == label && m_resizeLabelTransformPoint;
        label->setTransform(ownSnapshot ? *m_resizeLabelTransformPoint : start);
        label->setCenter(ownSnapshot ? m_resizeLabelCancelPoint : m_resizeCancelPoint);
        // The layer's view mirrors the label again, as after a pinch.
        followLabel();
        return;
    }
    if (imageView->image().isNull())
        return;
    imageView->setTransform(start);
    imageView->setCenter(m_resizeCancelPoint);
}

// Scales the active layer evenly about its centre while a corner handle is dragged, and only while
// the OK button is visible. The corner is an int because the enum is local to this file. Lifting
// the finger records nothing; that is left to the commit.
void LayerFrame::scaleActiveLayerFromHandle(ui::PanGestureRecognizer& recognizer, int corner)
{
    auto okButton = resizeOkButton();
    if (!okButton || okButton->isHidden())
        return;
    bool textMode = activeLayerIsText();
    auto imageView = m_parts.stack->activeLayerImageView();
    if (!imageView)
        return;
    // A text layer is scaled through its label and a picture through its image view. A text layer
    // with no label in editing gives null and is left alone.
    std::shared_ptr<ui::View> target = textMode ? std::static_pointer_cast<ui::View>(m_parts.stack->currentlyEditingLabel) : imageView;
    if (!target)
        return;
    if (recognizer.state() == ui::GestureRecognizerState::Began) {
        // A start not yet committed is kept, so several handle drags in a row are recorded as one
        // transform from the first start.
        if (!transformStartedOnActiveLayer())
            startTransformHere(textMode);
        // These are the bounds, not the frame, so the size is free of the scale already applied
        // and matches the view's own coordinates used for the drag.
        m_originalFrame = target->bounds();
        m_parts.setters->offerUndoOfPendingTransform();
        return;
    }
    if (recognizer.state() != ui::GestureRecognizerState::Changed)
        return;
    auto location = recognizer.location(imageView.get());
    double w = m_originalFrame.size.width, h = m_originalFrame.size.height;
    // Both sizes are divisors below.
    if (w <= 0 || h <= 0)
        return;
    double x = location.x;
    double f = 1;
    // The factor is relative to the current size, 1 meaning no change. With w = 200, dragging a
    // right handle to x = 240 gives a label 240/200 = 1.2 but a picture 1 + 40/400 = 1.1. A left
    // handle at x = -40 gives the same two values, so pictures follow at half the rate.
    switch (corner) {
    case LeftUp:
    case LeftDown:
        // Past the label's right edge the factor would turn negative and mirror the text, so that
        // drag step is skipped.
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
    // Width and height cancel out, leaving f on both axes: with w = 200 and f = 1.1, 1/200 × 220 =
    // 1.1. The proportions are kept, and f multiplies the scale already there.
    auto t = target->transform().scaled(1 / w, 1 / h).scaled(f * w, f * h);
    target->setTransform(t);
    // The image view has to mirror the label's new transform before the border is fitted.
    if (textMode)
        followLabel();
    updateResizeBorderFrame();
}

void LayerFrame::circleViewDidPanLeftUp(ui::PanGestureRecognizer& recognizer)
{
    scaleActiveLayerFromHandle(recognizer, LeftUp);
}

void LayerFrame::circleViewDidPanLeftDown(ui::PanGestureRecognizer& recognizer)
{
    scaleActiveLayerFromHandle(recognizer, LeftDown);
}

void LayerFrame::circleViewDidPanRightUp(ui::PanGestureRecognizer& recognizer)
{
    scaleActiveLayerFromHandle(recognizer, RightUp);
}

void LayerFrame::circleViewDidPanRightDown(ui::PanGestureRecognizer& recognizer)
{
    scaleActiveLayerFromHandle(recognizer, RightDown);
}

void LayerFrame::resizeOKButtonPressed()
{
    // A second press while the commit is pending would commit the same
    // transform twice (an extra, empty undo step): it is ignored.
    if (m_isResizePressed)
        return;
    m_isResizePressed = true;
    // The commit comes first, because finishResizeOK may end the transform and schedule an
    // autosave, which should follow the recorded state.
    afterDelay(0.1, [](LayerFrame& frame) {
        frame.commitActiveTransform();
        frame.m_isResizePressed = false;
        frame.finishResizeOK();
    });
}

// Does nothing more when hideBorder() reports false or there is no work area; the buttons then
// stay as they are.
void LayerFrame::closeFrame(bool okPressed)
{
    if (!hideBorder())
        return;
    auto touch = m_screen.workArea();
    if (!touch)
        return;
    // The parking places lie below the screen, OK one button width left of the work area's centre
    // and delete one to the right. In a view 800 high, a button 60 high gets its centre at 860, so
    // its top edge at 830 is out of sight.
    double height = m_screen.controller.view()->bounds().size.height;
    auto okButton = resizeOkButton();
    auto deleteButton = resizeDeleteButton();
    gfx::Point okParking, deleteParking;
    if (okButton)
        okParking = { touch->center().x - okButton->bounds().size.width, height + okButton->bounds().size.height };
    if (deleteButton)
        deleteParking = { touch->center().x + deleteButton->bounds().size.width, height + deleteButton->bounds().size.height };
    // The button pressed bounces away; the other slides down.
    auto slideDown = [](const std::shared_ptr<ui::Button>& button, gfx::Point parking) {
        ui::View::animate(0.2, [button, parking] { button->setCenter(parking); }, [button](bool) { button->setHidden(true); });
    };
    if (deleteButton)
        okPressed ? slideDown(deleteButton, deleteParking) : bounceAway(deleteButton, deleteParking);
    if (okButton)
        okPressed ? bounceAway(okButton, okParking) : slideDown(okButton, okParking);
}

// The change mark is set before transformEnded schedules the autosave. Cancelling comes through
// here too, so it also marks the side as changed.
void LayerFrame::endTransform()
{
    detachLayerGestures();
    m_side.didUserMakeChanges = true;
    transformEnded();
}

void LayerFrame::finishResizeOK()
{
    closeFrame(true);
    // A label still being edited stays in its transform: the border that closeFrame hid comes
    // back, gestures are allowed again, and endTransform is not reached, so the recognisers stay
    // attached.
    if (m_parts.stack->currentlyEditingLabel) {
        if (auto border = resizingBorderView())
            border->setHidden(false);
        m_disableResizeGestures = false;
        return;
    }
    endTransform();
}

// Cancels the transform and not the layer: it restores the saved start, and for a label also the
// text and bounds, so typing since the snapshot is lost as well.
void LayerFrame::resizeDeleteButtonPressed()
{
    auto label = m_parts.stack->currentlyEditingLabel;
    if (label) {
        label->setBounds(m_resizeLabelCancelRect);
        label->setCenter(m_resizeLabelCancelPoint);
        if (m_resizeLabelTransformPoint)
            label->setTransform(*m_resizeLabelTransformPoint);
        if (auto imageView = m_parts.stack->activeLayerImageView()) {
            if (m_resizeTransformPoint)
                imageView->setTransform(*m_resizeTransformPoint);
            imageView->setCenter(m_resizeCancelPoint);
        }
        label->labelTextView->setStyledText(m_resizeCancelLabelText);
    } else if (auto imageView = m_parts.stack->activeLayerImageView(); imageView && !imageView->image().isNull()) {
        imageView->setCenter(m_resizeCancelPoint);
        if (m_resizeTransformPoint)
            imageView->setTransform(*m_resizeTransformPoint);
    }
    // The transform taken back leaves nothing pending to undo.
    m_parts.setters->updateUndoRedoButtons();
    m_parts.list->reloadLayerPreviews();
    // The label leaves editing and the frame closes 0.1 s later, while endTransform below runs
    // now, so the gestures are detached before the frame goes.
    afterDelay(0.1, [](LayerFrame& frame) {
        frame.m_parts.stack->endLabelEditing();
        frame.closeFrame(false);
    });
    endTransform();
}

void LayerFrame::closeLayerButtonPressed()
{
    base::log("closeLayerButton");
    // Closing keeps the transform: with the frame showing, this call commits it.
    quickTransformActionCall();
}

// Deletes the layer itself, unlike resizeDeleteButtonPressed, which only takes the transform back.
void LayerFrame::deleteLayerButtonPressed()
{
    base::log("deleteLayerButton");
    m_parts.stack->deleteActiveLayer();
}

void LayerFrame::showTransformWarning()
{
    auto alert = kit::StyledAlertView::create();
    alert->setIconTintColor(gfx::Color::white());
    alert->showWarning("Warning", "Please select visible Layer to apply Transform", "Ok");
}

// Opens the frame when it is closed, and otherwise commits and closes it. Only a hidden active
// layer brings the warning; with no active layer the call goes on to transformActiveLayer.
void LayerFrame::quickTransformActionCall()
{
    if (!isShowing()) {
        auto active = m_parts.stack->activeLayerImageView();
        if (active && active->isHidden()) {
            showTransformWarning();
            return;
        }
        transformActiveLayer();
        return;
    }
    // The label's pending transform is recorded while it is still the edited
    // label: the OK's delayed commit would find none and record nothing.
    commitActiveTransform();
    m_parts.stack->endLabelEditing();
    // Comes after the label has left editing, so finishResizeOK ends the transform and does not
    // bring the border back.
    resizeOKButtonPressed();
    afterDelay(0.1, [](LayerFrame& frame) {
        if (auto button = frame.deleteLayerButton())
            button->setHidden(true);
        if (auto button = frame.closeLayerButton())
            button->setHidden(true);
    });
}

// Unlike quickTransformActionCall, it leaves a label in editing, so after the OK a text layer
// keeps its border and gestures.
void LayerFrame::toggleTransformOfActiveLayer()
{
    if (isShowing()) {
        resizeOKButtonPressed();
        return;
    }
    auto active = m_parts.stack->activeLayerImageView();
    if (active && active->isHidden()) {
        showTransformWarning();
        return;
    }
    transformActiveLayer();
}

// Editing of the previous label ends first, before editLabel makes the active layer's label the
// current one. The border is fitted last, when the label, buttons and gestures are in place.
void LayerFrame::transformActiveLayer()
{
    base::log("Trigger transform func");
    m_parts.stack->endLabelEditing();
    if (activeLayerIsText()) {
        // Runs at most once, as activeLayerLabels returns one label or none.
        for (auto& label : activeLayerLabels()) {
            parkResizeButtonsForLabel();
            editLabel(label);
            showResizeBorder();
        }
    } else {
        showResizeBorder();
    }
    showResizeBorderWithButtons();
    prepareActiveLayerForGestures();
    transformStarted();
    updateResizeBorderFrame();
}

std::shared_ptr<QVStickerLabelView> LayerFrame::labelMovedByGestures() const
{
    // A label left in editing while a picture layer is active is not what
    // the gestures move (gestureTarget): the picture's own transform is the
    // one to record or take back.
    return activeLayerIsText() ? m_parts.stack->currentlyEditingLabel : nullptr;
}

// Decided by the record's name alone, not by whether a label exists. Without an active record the
// answer is false, and the layer is handled as a picture.
bool LayerFrame::activeLayerIsText() const
{
    auto record = m_parts.stack->activeRecord();
    return record && record->layerName == "Text";
}

std::vector<std::shared_ptr<QVStickerLabelView>> LayerFrame::activeLayerLabels() const
{
    // Of two labels on one centre only the active layer's own is framed and edited.
    std::vector<std::shared_ptr<QVStickerLabelView>> own;
    auto& stack = *m_parts.stack;
    auto paired = labelpairing::labelsOfRecords(stack.layers, stack.labels);
    // The pairing is indexed like the layer records and may hold null. A negative index, one past
    // the end or a record without a label all give an empty list.
    if (stack.activeLayerIndex >= 0 && size_t(stack.activeLayerIndex) < paired.size() && paired[size_t(stack.activeLayerIndex)])
        own.push_back(paired[size_t(stack.activeLayerIndex)]);
    return own;
}

void LayerFrame::editLabel(const std::shared_ptr<QVStickerLabelView>& label)
{
    m_parts.stack->currentlyEditingLabel = label;
    label->setUserInteractionEnabled(true);
    label->delegate = m_screen.labelDelegate;
    m_parts.textBar->showTitleModeSelected();
    // Passes on the text as it stands before any typing, so that undo can return to it.
    m_parts.setters->setLabelTextUndoOf(label, label->labelTextView->text());
}

void LayerFrame::transformPrepared()
{
    // There is no canvas until the editor's setUpCanvas has run.
    if (m_parts.tools->canvas())
        m_parts.tools->canvas()->setHidden(true);
    // A layer made ready for moving is no longer erased: the tool goes
    // off with its icon.
    m_parts.tools->switchOffEraserIfActive();
}

void LayerFrame::transformStarted()
{
    m_parts.stack->attachLayerTapRecognizers();
    m_parts.list->closeSettingsPopUp();
}

void LayerFrame::transformEnded()
{
    m_parts.tools->switchOffEraserIfActive();
    m_parts.autosave->scheduleAutosave();
}

} // namespace ornivel
