// LayerSelection: the layer stack's selection: by a tap on the card or by index, the tap
// recognisers that deliver taps, and the label being edited.
#include "editor/LayerSelection.h"
#include "editor/CardLayerStack.h"

#include "editor/EditorQRPanel.h"
#include "editor/EditorTextToolBar.h"
#include "editor/EditorPanels.h"
#include "editor/ScreenSurroundings.h"
#include "editor/LayerListPanel.h"
#include "editor/EditorPaintTools.h"
#include "editor/LayerFrame.h"
#include "editor/layers/LayerParking.h"
#include "editor/text/LabelPairing.h"
#include "editor/text/QVStickerLabelView.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "storage/QVDrawingLayer.h"

#include <algorithm>
#include <cmath>

namespace ornivel {
namespace {

// What a tap on the card chooses: the topmost shown layer under the
// finger, even one whose view takes no touches just now.
std::shared_ptr<ui::View> topmostLayerViewUnder(const std::shared_ptr<ui::View>& container,
    const std::vector<std::shared_ptr<QVDrawingLayer>>& layers, ui::GestureRecognizer& recognizer, const std::shared_ptr<ui::View>& hit,
    const std::shared_ptr<ui::View>& frameBorder)
{
    // A layer's view that does not take touches just now (the text tools
    // switch off the active layer's) is still the layer under the finger:
    // when the hit went through to a layer below it, or to the empty card,
    // the topmost shown layer there is the one chosen. The frame around the
    // chosen layer is no layer: a tap inside it chooses what lies under it,
    // or, on the empty card, nothing (its tag would name the bottom layer).
    if (!container)
        return hit;
    auto isLayerView = [&layers](const std::shared_ptr<ui::View>& view) {
        return std::any_of(layers.begin(), layers.end(), [&](auto& record) { return record && record->imageView == view; });
    };
    bool onFrame = frameBorder && hit == frameBorder;
    if (hit != container && !isLayerView(hit) && !onFrame)
        return hit;
    auto fallback = onFrame ? container : hit;
    auto point = recognizer.location(container.get());
    auto const& views = container->subviews();
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        auto& view = *it;
        if (view == hit)
            return hit;
        if (view->isHidden() || view->alpha() < 0.01 || view->center() == kParkedLayerCenter || !isLayerView(view))
            continue;
        auto local = view->layer()->transformToSuperlayer().inverted().apply(point);
        if (view->bounds().contains(local))
            return view;
    }
    return fallback;
}

}

void LayerSelection::endLabelEditing()
{
    if (!currentlyEditingLabel)
        return;
    if (currentlyEditingLabel->labelTextView)
        currentlyEditingLabel->labelTextView->resignFirstResponder();
    currentlyEditingLabel->setUserInteractionEnabled(false);
    currentlyEditingLabel.reset();
}

void LayerSelection::highlightLayerWithTap(ui::GestureRecognizer* recognizer)
{
    auto& frame = m_parts.frame;
    if (m_parts.tools->isEraserOn()) {
        m_parts.tools->switchOffEraserIfActive();
        return;
    }
    base::log("TAP");
    if (auto border = frame.resizingBorderView(); border && !border->isHidden())
        frame.commitActiveTransform();
    if (!recognizer)
        return;
    auto tappedView = recognizer->view();
    if (!tappedView)
        return;
    auto hit = tappedView->hitTest(recognizer->location(tappedView.get()), nullptr);
    if (!hit || hit->isHidden())
        return;
    hit = topmostLayerViewUnder(m_parts.panels->layerContainerView(), layers, *recognizer, hit, frame.resizingBorderView());
    if (activeLayerIndex > static_cast<int64_t>(layers.size()))
        return;
    if (hit->tag() == 999) {
        base::log("TAG999");
        return;
    }
    attachLayerTapRecognizers();
    m_screen.noteLayerChosen();
    if (currentlyEditingLabel) {
        auto labelCenter = currentlyEditingLabel->center();
        auto hitCenter = hit->center();
        if (std::trunc(labelCenter.x) == std::trunc(hitCenter.x) && std::trunc(labelCenter.y) == std::trunc(hitCenter.y)) {
            currentlyEditingLabel->labelTextView->becomeFirstResponder();
            return;
        }
    }
    int64_t index = hit->tag();
    if (index < 0 || index >= static_cast<int64_t>(layers.size()))
        return;
    auto record = layers[index];
    // A deleted layer waits off the card for an undo: a tap never chooses it.
    if (isParkedLayer(record.get()))
        return;
    frame.noteOnlyTap();
    if (record && record->layerName == "QR")
        m_parts.qrPanel.showQRTemplateOptions();
    if (isTextRecord(record)) {
        for (auto& label : labelsOf(*record)) {
            // Changed while the label edited and the frame are still the
            // previous layer's, which a pending move belongs to.
            m_stack.changeActiveLayer(index);
            endLabelEditing();
            frame.showResizeBorderWithButtons();
            frame.parkResizeButtonsForLabel();
            currentlyEditingLabel = label;
            label->setUserInteractionEnabled(true);
            m_parts.textBar->updateTextToolControls(true);
            label->delegate = m_screen.labelDelegate;
            m_parts.textBar->showTitleModeSelected();
            frame.prepareActiveLayerForGestures();
            frame.updateResizeBorderFrame();
            m_parts.tools->chooseTextTool();
            m_parts.textBar->updateTextToolControls(true);
        }
        m_parts.list->reloadLayerPreviews();
        return;
    }
    m_stack.changeActiveLayer(index);
    endLabelEditing();
    frame.prepareActiveLayerForGestures();
    frame.showResizeBorder();
    afterDelay(*this, 0.1, [](LayerSelection& stack) { stack.m_parts.frame.updateResizeBorderFrame(); });
    m_parts.textBar->updateTextToolControls(false);
    m_parts.list->reloadLayerPreviews();
}

void LayerSelection::selectLayer(int64_t index)
{
    int64_t previous = activeLayerIndex;
    m_stack.changeActiveLayer(index);
    m_screen.noteLayerChosen();
    if (m_parts.tools->isEraserOn())
        m_parts.tools->chooseEraserTool();
    auto record = index >= 0 && index < static_cast<int64_t>(layers.size()) ? layers[index] : nullptr;
    if (isTextRecord(record)) {
        if (m_parts.tools->activeDrawingToolName() != drawingtool::kText)
            m_parts.textBar->resetToTitleMode();
        auto shown = labelsOf(*record);
        std::erase_if(shown, [](auto& label) { return label->center() == kParkedLayerCenter || label->isHidden(); });
        if (index != previous && shown.empty()) {
            // A hidden layer is chosen: nothing of it can be framed, and the
            // label framed before is no longer the chosen layer's, so a drag
            // on the card must not move it along with the hidden layer's view.
            m_parts.frame.dismissResizeBorder();
        } else if (index != previous) {
            for (auto& label : shown) {
                currentlyEditingLabel = label;
                bool framed = m_parts.frame.isShowing();
                m_parts.frame.toggleTransformOfActiveLayer();
                // OK keeps a label framed, and the gestures move it from
                // here: its transform starts now. Nothing else chose it, so
                // it takes touches and reports its keys here, as a label
                // chosen by a tap does; unreported, the words typed into it
                // would be no undo step.
                if (framed) {
                    label->setUserInteractionEnabled(true);
                    label->delegate = m_screen.labelDelegate;
                    m_parts.frame.startTransformHere(true);
                }
            }
        } else if (!shown.empty() && std::find(shown.begin(), shown.end(), currentlyEditingLabel) == shown.end()) {
            // Chosen again while its label is not the one edited (as when the
            // editor opens on it): the label becomes the edited one, so that
            // the settings and the text tools act on it, and the running
            // transform is left alone.
            endLabelEditing();
            currentlyEditingLabel = shown.back();
            currentlyEditingLabel->setUserInteractionEnabled(true);
            currentlyEditingLabel->delegate = m_screen.labelDelegate;
        }
        // A hidden text layer has no label to edit: the controls stay dimmed.
        m_parts.textBar->updateTextToolControls(currentlyEditingLabel != nullptr);
        m_parts.frame.updateResizeBorderFrame();
        return;
    }
    endLabelEditing();
    m_parts.textBar->updateTextToolControls(false);
    // A picture chosen in the list is framed on the card as a tap on it
    // frames it; an empty layer (a new one, or one a stroke is on its way
    // to) has nothing to frame.
    auto view = record ? record->imageView : nullptr;
    if (view && !view->image().isNull() && !view->isHidden() && view->center() != kParkedLayerCenter) {
        m_parts.frame.prepareActiveLayerForGestures();
        m_parts.frame.showResizeBorder();
    }
    m_parts.frame.updateResizeBorderFrame();
}

// Tags each chosen record's image view with its index and lets a tap on it
// select the layer; a second later the labels get their taps too.
void LayerSelection::attachTapRecognizers(bool textOnly)
{
    if (layers.empty())
        return;
    auto weak = weakRole(*this);
    for (int64_t i = static_cast<int64_t>(layers.size()) - 1; i >= 0; --i) {
        auto& record = layers[i];
        if (!record || !record->imageView || (textOnly && !isTextRecord(record)))
            continue;
        record->imageView->setTag(static_cast<int>(i));
        // One recogniser per view is enough: each delivers the same action.
        if (record->imageView->gestureRecognizers().empty()) {
            auto tap = ui::TapGestureRecognizer::create();
            tap->addTarget(&m_stack, [weak](ui::GestureRecognizer& recognizer) {
                if (auto stack = weak.lock())
                    stack->highlightLayerWithTap(&recognizer);
            });
            record->imageView->addGestureRecognizer(tap);
        }
        record->imageView->setUserInteractionEnabled(true);
    }
    afterDelay(*this, 1.0, [](LayerSelection& stack) { stack.attachLabelTapRecognizers(); });
}

void LayerSelection::attachLayerTapRecognizers()
{
    attachTapRecognizers(false);
}

void LayerSelection::attachTextLayerTapRecognizers()
{
    attachTapRecognizers(true);
}

void LayerSelection::attachLabelTapRecognizers()
{
    auto weak = weakRole(*this);
    for (auto& label : labels) {
        if (!label || !label->gestureRecognizers().empty())
            continue;
        auto tap = ui::TapGestureRecognizer::create();
        tap->addTarget(&m_stack, [weak](ui::GestureRecognizer& recognizer) {
            if (auto stack = weak.lock())
                stack->highlightLayerWithTap(&recognizer);
        });
        label->addGestureRecognizer(tap);
    }
}

} // namespace ornivel
