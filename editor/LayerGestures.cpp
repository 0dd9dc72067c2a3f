// The active layer's move, pinch and rotate gestures while the resize frame
// is up; on a text layer they act on its label and the layer's view follows.
#include "editor/LayerFrame.h"
#include "editor/CardSideState.h"
#include "editor/EditorPanels.h"
#include "editor/EditorTextToolBar.h"
#include "editor/EditorUndoRedo.h"
#include "editor/EditorZoom.h"
#include "editor/ScreenSurroundings.h"
#include "editor/CardLayerStack.h"
#include "editor/UndoableSetters.h"

#include "editor/text/QVAttributedTextView.h"
#include "editor/text/QVStickerLabelView.h"
#include "platform/base/Log.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/RotationGestureRecognizer.h"
#include "platform/ui/ScrollView.h"

namespace ornivel {

// Turns drags, pinches and turns on the card into changes of the active layer's centre and
// transform, step by step. A recognizer's event goes to its handler, which asks gestureTarget for
// the view to change, applies the movement since the last applied step, sets the recognizer back
// to neutral and refits the frame. On a text layer the label is changed first and the layer's view
// is then matched to it. The frame keeps the recognizers for its whole life, while detaching only
// takes them off the scroll view, so they can be put back.
void LayerFrame::makeGestures(std::weak_ptr<ui::GestureRecognizerDelegate> rotateDelegate)
{
    // Needs a shared_ptr to own the frame already, so a call from the constructor would leave
    // handlers that never run. The weak capture also avoids a cycle, as the frame owns the
    // recognizers that hold these lambdas.
    auto weak = weak_from_this();
    m_pan = ui::PanGestureRecognizer::create();
    m_pan->addTarget(this, [weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->handlePan(static_cast<ui::PanGestureRecognizer&>(recognizer));
    });
    m_pinch = ui::PinchGestureRecognizer::create();
    m_pinch->addTarget(this, [weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->handlePinch(static_cast<ui::PinchGestureRecognizer&>(recognizer));
    });
    m_rotate = ui::RotationGestureRecognizer::create();
    m_rotate->addTarget(this, [weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->handleRotate(static_cast<ui::RotationGestureRecognizer&>(recognizer));
    });
    m_rotate->setDelegate(std::move(rotateDelegate));
}

// Tells whether the pinch is attached and enabled, not whether fingers are down; while a corner
// handle has it detached the answer is false.
bool LayerFrame::isPinchingLayer() const
{
    return m_pinch && m_pinch->view() && !m_disableResizeGestures;
}

void LayerFrame::noteOnlyTap()
{
    m_isOnlyTap = true;
    afterDelay(0.1, [](LayerFrame& frame) { frame.m_isOnlyTap = false; });
}

void LayerFrame::detachLayerGestures()
{
    auto scroll = m_parts.zoom->projectScrollView();
    if (!scroll)
        return;
    // The list names the base type because the three pointers differ in type and could not be
    // deduced as one.
    for (auto const& recognizer : std::initializer_list<std::shared_ptr<ui::GestureRecognizer>> { m_pan, m_pinch, m_rotate }) {
        if (recognizer)
            scroll->removeGestureRecognizer(recognizer);
    }
}

void LayerFrame::removeTwoFingerGestures()
{
    if (!m_parts.zoom->projectScrollView())
        return;
    detachLayerGestures();
    afterDelay(0.05, [](LayerFrame& frame) {
        // Fetched again, since the scroll view may have gone during the delay.
        auto view = frame.m_parts.zoom->projectScrollView();
        if (!view)
            return;
        for (auto const& recognizer : std::initializer_list<std::shared_ptr<ui::GestureRecognizer>> { frame.m_pan, frame.m_pinch, frame.m_rotate }) {
            if (recognizer)
                view->addGestureRecognizer(recognizer);
        }
    });
}

// Sets textMode before any return. The work for a gesture's start comes after the target checks,
// so a gesture on an empty picture layer does not mark the side changed.
std::shared_ptr<ui::View> LayerFrame::gestureTarget(ui::GestureRecognizer& recognizer, bool& textMode)
{
    textMode = activeLayerIsText();
    std::shared_ptr<ui::View> target;
    if (textMode) {
        target = m_parts.stack->currentlyEditingLabel;
    } else {
        auto imageView = m_parts.stack->activeLayerImageView();
        if (imageView && imageView->image().isNull()) {
            base::log("CLEAR VIEW");
            return nullptr;
        }
        target = imageView;
    }
    if (!target)
        return nullptr;
    // Handlers move the target only after this returns, so a snapshot taken here holds the label's
    // place before the gesture's first step.
    if (recognizer.state() == ui::GestureRecognizerState::Began) {
        // A label moved before its start was taken starts where it stands now.
        if (textMode && m_labelSnapshotPending)
            takeLabelSnapshot();
        m_side.didUserMakeChanges = true;
        sideChangeBegins();
        m_parts.setters->offerUndoOfPendingTransform();
    }
    return target;
}

void LayerFrame::followLabel()
{
    auto label = m_parts.stack->currentlyEditingLabel;
    if (!label)
        return;
    label->refitWidth();
    if (auto imageView = m_parts.stack->activeLayerImageView()) {
        // The record's view takes the geometry of the label's text.
        imageView->setTransform(gfx::AffineTransform::identity());
        // Set under the identity transform, so the frame gives the plain size rather than the box
        // around a turned view. It also moves the centre, which is why the label's centre is
        // copied last.
        imageView->setFrame(label->labelTextView->frame());
        imageView->setTransform(label->transform());
        imageView->setCenter(label->center());
    }
}

void LayerFrame::handlePan(ui::PanGestureRecognizer& recognizer)
{
    auto touch = m_screen.workArea();
    if (!touch)
        return;
    auto location = recognizer.location(touch.get());
    if (!touch->bounds().contains(location))
        return;
    if (m_disableResizeGestures) {
        base::log("Touch disabled");
        return;
    }
    auto tab = m_screen.openTabName();
    if (tab != "" && tab != "Text") {
        if (auto panel = m_parts.panels->designPatterns().shownDesignPanelView()) {
            auto area = touch->bounds();
            // With a work area 1000 high starting at 0 and a panel 300 high, touches down to 700
            // move the layer and one at 750 is ignored.
            gfx::Rect allowed { 0, area.origin.y, area.size.width, area.size.height - panel->frame().size.height };
            if (!allowed.contains(location))
                return;
        }
    }
    bool textMode = false;
    auto target = gestureTarget(recognizer, textMode);
    if (!target)
        return;
    if (recognizer.state() == ui::GestureRecognizerState::Began)
        m_originalImageViewCenter = target->center();
    if (recognizer.state() == ui::GestureRecognizerState::Ended)
        return;
    // The translation is read in the container's own units: where it is shown at twice its size,
    // 20 points of finger travel move the centre by 10.
    auto measuredIn = textMode ? m_parts.panels->layerContainerView() : m_parts.panels->layerContainerViewMain();
    auto t = recognizer.translation(measuredIn.get());
    auto center = target->center();
    target->setCenter({ center.x + t.x, center.y + t.y });
    // Without this reset the travel would be added repeatedly: totals of 5 and then 12 would move
    // the layer 17 instead of 12.
    recognizer.setTranslation({ 0, 0 }, measuredIn.get());
    // A move changes neither size nor transform, so copying the centre is enough and followLabel
    // is not needed.
    if (textMode)
        if (auto imageView = m_parts.stack->activeLayerImageView())
            imageView->setCenter(target->center());
    updateResizeBorderFrame();
}

void LayerFrame::handlePinch(ui::PinchGestureRecognizer& recognizer)
{
    if (m_disableResizeGestures) {
        base::log("Touch disabled");
        return;
    }
    bool textMode = false;
    auto target = gestureTarget(recognizer, textMode);
    if (!target || recognizer.state() == ui::GestureRecognizerState::Ended)
        return;
    double scale = recognizer.scale();
    target->setTransform(target->transform().scaled(scale, scale));
    // Factors multiply, so neutral is 1: steps of 1.1 and 1.2 give 1.32 in all.
    recognizer.setScale(1.0);
    if (textMode)
        followLabel();
    updateResizeBorderFrame();
}

void LayerFrame::handleRotate(ui::RotationGestureRecognizer& recognizer)
{
    if (m_disableResizeGestures) {
        base::log("Touch disabled");
        return;
    }
    bool textMode = false;
    auto target = gestureTarget(recognizer, textMode);
    if (!target || recognizer.state() == ui::GestureRecognizerState::Ended)
        return;
    target->setTransform(target->transform().rotated(recognizer.rotation()));
    // Angles add up, so neutral here is 0, not 1 as for the pinch.
    recognizer.setRotation(0);
    if (textMode)
        followLabel();
    updateResizeBorderFrame();
}

// Reached from gestureTarget as a gesture begins, so after an undo the old layers are dealt with
// before the new change is made.
void LayerFrame::sideChangeBegins()
{
    if (m_parts.undoRedo->isUserTriggeringUndo())
        m_parts.undoRedo->findAndDeleteOldLayers();
}

} // namespace ornivel
