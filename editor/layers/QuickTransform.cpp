// The quick transform: starting it around the active layer, the corner
// handles, OK (the transform committed as one undo step), cancel, the
// frame's close and delete buttons.
#include "editor/layers/LayerFrame.h"
#include "editor/EditorTextToolBar.h"
#include "editor/paint/EditorPaintTools.h"
#include "editor/EditorPanels.h"

#include "editor/QVDrawingViewController.h"
#include "platform/base/Log.h"
#include "platform/kit/StyledAlertView.h"
#include "painting/render/PXCanvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/RotationGestureRecognizer.h"
#include "storage/QVDrawingLayer.h"

#include <cmath>

namespace {

// Runs a transform of the active layer from start to commit or cancel. transformActiveLayer shows
// the border and prepareActiveLayerForGestures records the starting geometry; handle drags then
// change the views directly. OK compares the views with that snapshot and records an undo step if
// they moved, while cancel copies the snapshot back. On a text layer the label is what gets scaled
// and the image view follows it, so each has its own snapshot. Several steps run after a delay and
// look up the editor's state again when they fire.
enum Corner { LeftUp, LeftDown, RightUp, RightDown };

// A text layer is known only by this exact name; a missing record or any other name takes the
// image path.
bool isTextRecord(const std::shared_ptr<QVDrawingLayer>& record)
{
    return record && record->layerName == "Text";
}

// Scales a button up, then down, then hides it at its parking place.
void bounceAway(const std::shared_ptr<ui::Button>& button, gfx::Point parking)
{
    // Each stage starts when the one before completes, about a third of a second in all (2/15 +
    // 0.1 + 0.1). The closures hold the button, so it lives until the last stage.
    ui::View::animate(2.0 / 15.0, [button] { button->setTransform(gfx::AffineTransform::scale(1.6, 1.6)); }, [button, parking](bool) {
        ui::View::animate(0.1, [button] { button->setTransform(gfx::AffineTransform::scale(0.3, 0.3)); }, [button, parking](bool) {
            ui::View::animate(0.1, [button, parking] {
                button->setHidden(true);
                // Without this the button would still be at 0.3 of its size when next shown.
                button->setTransform(gfx::AffineTransform::identity());
                button->setCenter(parking);
            });
        });
    });
}

}

void LayerFrame::prepareActiveLayerForGestures()
{
    auto& editor = m_editor;
    if (editor.currentlyEditingLabel) {
        // The label's snapshot is taken 0.6 seconds later, when editing may have ended or moved to
        // another label, so the pointer is read again and checked. Until then
        // commitActiveTransform finds no matching m_transformStartLabel and uses the image view's
        // start instead.
        editor.afterDelay(0.6, [](QVDrawingViewController& self) {
            auto const& label = self.currentlyEditingLabel;
            if (!label)
                return;
            auto& frame = self.layerFrame();
            frame.m_resizeCancelLabelText = label->labelTextView->text();
            frame.m_resizeLabelCancelRect = label->bounds();
            frame.m_resizeLabelCancelPoint = label->center();
            frame.m_resizeLabelTransformPoint = label->transform();
            frame.m_transformStartLabel = label;
        });
    }
    auto active = editor.activeLayerImageView();
    if (!active)
        return;
    m_resizeCancelPoint = active->center();
    m_resizeTransformPoint = active->transform();
    // Remembers which view the two values above belong to; commitActiveTransform does nothing if
    // another view has become active since.
    m_transformStartView = active;
    active->setUserInteractionEnabled(true);
    // The recognizers sit on the scroll view, not on the layer, so a gesture can also begin
    // outside the layer. Those already attached there are skipped.
    if (auto scroll = editor.projectScrollView.lock()) {
        for (auto recognizer : std::initializer_list<std::shared_ptr<ui::GestureRecognizer>> { m_pan, m_pinch, m_rotate })
            if (recognizer && recognizer->view() != scroll)
                scroll->addGestureRecognizer(recognizer);
    }
    if (editor.paintTools().canvas())
        editor.paintTools().canvas()->setHidden(true);
    if (editor.paintTools().isEraserOn())
        editor.paintTools().showEraserButtonOn(false);
}

void LayerFrame::commitActiveTransform()
{
    // The gestures change the views without undo; the transform becomes one
    // undo step here, from the state it started in to the state it ended in.
    auto imageView = m_editor.activeLayerImageView();
    if (!imageView || m_transformStartView.lock() != imageView)
        return;
    auto label = m_editor.currentlyEditingLabel;
    if (!label) {
        // With no recorded start the layer is taken to have begun untransformed.
        auto start = m_resizeTransformPoint.value_or(gfx::AffineTransform::identity());
        // Both values are compared because a plain drag can change the centre and leave the
        // transform as it was. If neither changed, no undo step is recorded.
        bool moved = imageView->transform() != start || imageView->center() != m_resizeCancelPoint;
        if (moved && !imageView->image().isNull())
            m_editor.setTransform2(imageView->transform(), imageView, start, imageView->image(), imageView->bounds(), m_resizeCancelPoint);
    } else if (label->labelTextView) {
        // A label's own start is its snapshot; the image view only mirrors the
        // label, and a new label's view took its geometry after the start.
        bool ownSnapshot = m_transformStartLabel.lock() == label && m_resizeLabelTransformPoint;
        auto start = ownSnapshot ? *m_resizeLabelTransformPoint : m_resizeTransformPoint.value_or(gfx::AffineTransform::identity());
        auto startCenter = ownSnapshot ? m_resizeLabelCancelPoint : m_resizeCancelPoint;
        bool moved = label->transform() != start || label->center() != startCenter;
        if (moved) {
            // Holds the label's starting centre only during the two calls below; the end of this
            // method replaces it with the final centre.
            m_resizeCancelPoint = startCenter;
            m_editor.setTransform(imageView->transform(), label, start);
            m_editor.setTransform3(imageView->transform(), label, imageView, imageView->transform(), imageView->bounds(),
                imageView->center(), label->labelTextView->text(), label->labelTextView->foregroundColor());
        }
        m_editor.textToolBar().syncTextToolControls();
        // The label's snapshot is renewed even when nothing moved. A later cancel therefore
        // returns to the last OK, not to the beginning of the session.
        m_resizeLabelTransformPoint = label->transform();
        m_resizeLabelCancelPoint = label->center();
        m_resizeLabelCancelRect = label->bounds();
        m_resizeCancelLabelText = label->labelTextView->text();
        m_transformStartLabel = label;
    }
    // The next commit starts from here.
    m_resizeTransformPoint = imageView->transform();
    m_resizeCancelPoint = imageView->center();
}

void LayerFrame::scaleActiveLayerFromHandle(ui::PanGestureRecognizer& recognizer, int corner)
{
    // A visible OK button is the sign that a transform is in progress; otherwise the handles do
    // nothing.
    auto okButton = resizeOkButton();
    if (!okButton || okButton->isHidden())
        return;
    auto& editor = m_editor;
    bool textMode = isTextRecord(editor.activeRecord());
    auto imageView = editor.activeLayerImageView();
    if (!imageView)
        return;
    std::shared_ptr<ui::View> target = textMode ? std::static_pointer_cast<ui::View>(editor.currentlyEditingLabel) : imageView;
    if (!target)
        return;
    if (recognizer.state() == ui::GestureRecognizerState::Began) {
        // Bounds ignore the transform, so this is the unscaled size even if the layer was enlarged
        // earlier.
        m_originalFrame = target->bounds();
        return;
    }
    if (recognizer.state() != ui::GestureRecognizerState::Changed)
        return;
    // Measured in the image view's own coordinates, which already include its current transform.
    // The factor below is therefore relative to the present size and multiplies it on each event.
    auto location = recognizer.location(imageView.get());
    double w = m_originalFrame.size.width, h = m_originalFrame.size.height;
    // Prevents a division by zero for an empty view or when no start size was stored.
    if (w <= 0 || h <= 0)
        return;
    double x = location.x;
    double f = 1;
    // Only the horizontal position sets the factor. For an image 200 wide, a right handle at 220
    // gives 1 + 20/400 = 1.05, and a left handle at -20 gives the same. For text the whole width
    // counts, so both give 1.1.
    switch (corner) {
    case LeftUp:
    case LeftDown:
        // Beyond the right edge the factor would turn negative and mirror the label.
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
    // The two scalings combine to f on both axes, which keeps the proportions: at 200 by 100 and a
    // factor of 1.1, 1/200 times 220 and 1/100 times 110 are both 1.1.
    auto t = target->transform().scaled(1 / w, 1 / h).scaled(f * w, f * h);
    target->setTransform(t);
    // Only the label was scaled, and commitActiveTransform takes the new transform from the image
    // view, so the view has to catch up.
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
    m_editor.afterDelay(0.1, [](QVDrawingViewController& editor) {
        auto& frame = editor.layerFrame();
        // The commit must come before finishResizeOK, which closes the frame and may detach the
        // gestures.
        frame.commitActiveTransform();
        frame.m_isResizePressed = false;
        frame.finishResizeOK();
    });
}

void LayerFrame::closeFrame(bool okPressed)
{
    // Stops here when hideBorder returns false, so the buttons are not animated.
    if (!hideBorder())
        return;
    auto touch = m_editor.touchView.lock();
    if (!touch)
        return;
    double height = m_editor.view()->bounds().size.height;
    auto okButton = resizeOkButton();
    auto deleteButton = resizeDeleteButton();
    gfx::Point okParking, deleteParking;
    // Both parking places lie below the view, OK to the left and delete to the right. With a view
    // height of 800, a touch centre at 200 and 40 point buttons they are (160, 840) and (240,
    // 840), so a parked button's top edge is 20 points under the bottom.
    if (okButton)
        okParking = { touch->center().x - okButton->bounds().size.width, height + okButton->bounds().size.height };
    if (deleteButton)
        deleteParking = { touch->center().x + deleteButton->bounds().size.width, height + deleteButton->bounds().size.height };
    // The button pressed bounces away; the other slides down.
    auto slide = [](const std::shared_ptr<ui::Button>& button, gfx::Point parking) {
        // The button is hidden only after the slide completes; hiding it earlier would cut the
        // movement short.
        ui::View::animate(0.2, [button, parking] { button->setCenter(parking); }, [button](bool) { button->setHidden(true); });
    };
    if (deleteButton)
        okPressed ? slide(deleteButton, deleteParking) : bounceAway(deleteButton, deleteParking);
    if (okButton)
        okPressed ? bounceAway(okButton, okParking) : slide(okButton, okParking);
}

// Shared by OK on a layer without an open label and by cancel, so both mark the project as changed
// and schedule an autosave.
void LayerFrame::endTransform()
{
    m_editor.didUserMakeChanges = true;
    detachLayerGestures();
    m_editor.paintTools().switchOffEraserIfActive();
    m_editor.autosave().scheduleAutosave();
}

void LayerFrame::finishResizeOK()
{
    closeFrame(true);
    // While a label is being edited, OK commits but does not end the session: the border that
    // closeFrame hid comes back, gestures are enabled again, and endTransform is skipped so the
    // recognizers stay attached.
    if (m_editor.currentlyEditingLabel) {
        if (auto border = resizingBorderView())
            border->setHidden(false);
        m_disableResizeGestures = false;
        return;
    }
    endTransform();
}

// This is the cancel action. The gestures record no undo of their own, so copying the snapshot
// back is enough.
void LayerFrame::resizeDeleteButtonPressed()
{
    auto& editor = m_editor;
    auto const& label = editor.currentlyEditingLabel;
    if (label) {
        label->setBounds(m_resizeLabelCancelRect);
        label->setCenter(m_resizeLabelCancelPoint);
        if (m_resizeLabelTransformPoint)
            label->setTransform(*m_resizeLabelTransformPoint);
        // The image view mirrors the label, so its geometry has to go back together with the
        // label's.
        if (auto imageView = editor.activeLayerImageView()) {
            if (m_resizeTransformPoint)
                imageView->setTransform(*m_resizeTransformPoint);
            imageView->setCenter(m_resizeCancelPoint);
        }
        label->labelTextView->setText(m_resizeCancelLabelText);
    } else if (auto imageView = editor.activeLayerImageView(); imageView && !imageView->image().isNull()) {
        imageView->setCenter(m_resizeCancelPoint);
        if (m_resizeTransformPoint)
            imageView->setTransform(*m_resizeTransformPoint);
    }
    // Called after the geometry is restored, so the previews are not refreshed from the abandoned
    // transform.
    editor.reloadLayerPreviews();
    // endTransform below runs at once, so the gestures are already detached when this closure ends
    // the label editing. Passing false makes the delete button bounce and the OK button slide.
    editor.afterDelay(0.1, [](QVDrawingViewController& self) {
        self.endLabelEditing();
        self.layerFrame().closeFrame(false);
    });
    endTransform();
}

void LayerFrame::closeLayerButtonPressed()
{
    base::log("closeLayerButton");
    // While the border is showing, this goes through the OK path, so closing the frame keeps the
    // transform; only the cancel button restores the old geometry.
    quickTransformActionCall();
}

void LayerFrame::deleteLayerButtonPressed()
{
    base::log("deleteLayerButton");
    m_editor.deleteActiveLayer();
}

void LayerFrame::showTransformWarning()
{
    auto alert = kit::StyledAlertView::create();
    alert->setIconTintColor(gfx::Color::white());
    alert->showWarning("Warning", "Please select visible Layer to apply Transform", "Ok");
}

void LayerFrame::quickTransformActionCall()
{
    if (!isShowing()) {
        auto active = m_editor.activeLayerImageView();
        // Only a hidden view is refused; when there is no active view at all, transformActiveLayer
        // still runs.
        if (active && active->isHidden()) {
            showTransformWarning();
            return;
        }
        transformActiveLayer();
        return;
    }
    m_editor.endLabelEditing();
    resizeOKButtonPressed();
    // Queued after the OK step with the same delay, so the frame's two buttons go away at about
    // the time the commit closes the frame.
    m_editor.afterDelay(0.1, [](QVDrawingViewController& self) {
        auto& frame = self.layerFrame();
        if (auto button = frame.deleteLayerButton())
            button->setHidden(true);
        if (auto button = frame.closeLayerButton())
            button->setHidden(true);
    });
}

// Unlike quickTransformActionCall, stopping here neither ends label editing first nor hides the
// frame's close and delete buttons.
void LayerFrame::toggleTransformOfActiveLayer()
{
    if (isShowing()) {
        resizeOKButtonPressed();
        return;
    }
    auto active = m_editor.activeLayerImageView();
    if (active && active->isHidden()) {
        showTransformWarning();
        return;
    }
    transformActiveLayer();
}

void LayerFrame::transformActiveLayer()
{
    base::log("Trigger transform func");
    auto& editor = m_editor;
    // Ends any earlier label session first, so that it does not carry over into this layer's
    // transform.
    editor.endLabelEditing();
    auto record = editor.activeRecord();
    if (isTextRecord(record)) {
        // Each label is set up in turn and replaces the one before as the edited label, so with
        // several labels the last one receives the transform.
        for (auto& label : editor.labelsOf(*record)) {
            parkResizeButtonsForLabel();
            editor.currentlyEditingLabel = label;
            label->setUserInteractionEnabled(true);
            showResizeBorder();
            label->delegate = std::shared_ptr<QVStickerLabelViewDelegate>(editor.sharedEditor(), &editor);
            editor.textToolBar().showTitleModeSelected();
            // Hands over the text as it stands before editing, as the value for undo.
            editor.setLabelTextUndoOf(label, label->labelTextView->text());
        }
    } else {
        showResizeBorder();
    }
    showResizeBorderWithButtons();
    // Must follow the loop above, because it takes a label snapshot only when
    // currentlyEditingLabel is set. It must also precede the first gesture, or the snapshot would
    // include part of the change.
    prepareActiveLayerForGestures();
    editor.attachLayerTapRecognizers();
    updateResizeBorderFrame();
    editor.closeSettingsPopUp();
}
