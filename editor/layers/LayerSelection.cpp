// The card editor's layer selection: by a tap on the card or by index, the
// tap recognisers that deliver taps, and the selection frame.
#include "editor/QVDrawingViewController.h"
#include "editor/paint/EditorPaintTools.h"
#include "editor/EditorTextToolBar.h"
#include "editor/layers/LayerFrame.h"
#include "editor/EditorPanels.h"
#include "editor/EditorQRPanel.h"
#include "editor/EditorZoom.h"

#include "components/SwatchColorPicker.h"
#include "editor/layers/LayerParking.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "storage/QVDrawingLayer.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns a tap on the card, or a plain index, into the editor's active layer. Tap recognisers on
// the image views and labels all lead to highlightLayerWithTap, which finds the topmost layer
// under the finger, reads that view's tag as an index into layers, and then starts either label
// editing or the plain frame. The tags are written by attachTapRecognizers, so the tap path runs
// it again before it reads one. A text record and its labels are paired by equal centres, not by a
// pointer. Both ways of choosing share activeLayerIndex and currentlyEditingLabel.
bool isTextRecord(const std::shared_ptr<QVDrawingLayer>& record)
{
    return record && record->layerName == "Text";
}

// What a tap on the card chooses: the topmost shown layer under the
// finger, even one whose view takes no touches just now.
std::shared_ptr<ui::View> topmostLayerViewUnder(const QVDrawingViewController& editor, ui::GestureRecognizer& recognizer,
    const std::shared_ptr<ui::View>& hit)
{
    // A layer's view that does not take touches just now (the text tools
    // switch off the active layer's) is still the layer under the finger:
    // when the hit went through to a layer below it, or to the empty card,
    // the topmost shown layer there is the one chosen.
    auto container = editor.panels().layerContainerView();
    if (!container)
        return hit;
    auto const& layers = editor.layers;
    auto isLayerView = [&layers](const std::shared_ptr<ui::View>& view) {
        return std::any_of(layers.begin(), layers.end(), [&](auto& record) { return record && record->imageView == view; });
    };
    // Only a hit on a layer's view or on the bare container is reconsidered. A hit on anything
    // else, such as a label, stands as it is.
    if (hit != container && !isLayerView(hit))
        return hit;
    auto point = recognizer.location(container.get());
    auto const& views = container->subviews();
    // The walk goes from the last subview to the first, because later subviews lie on top. The
    // first match is therefore the topmost one.
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        auto& view = *it;
        // Reaching the hit itself means that no shown layer above it holds the point, so the hit
        // was right.
        if (view == hit)
            return hit;
        if (view->isHidden() || view->alpha() < 0.01 || view->center() == kParkedLayerCenter || !isLayerView(view))
            continue;
        // Undoing the view's own transform takes the point into the view's coordinates, so a
        // rotated or scaled layer is tested against its real shape and not against the upright box
        // around it.
        auto local = view->layer()->transformToSuperlayer().inverted().apply(point);
        if (view->bounds().contains(local))
            return view;
    }
    return hit;
}

}

// Gives null for a negative index, one past the end or an empty record, so callers have to check
// the result.
std::shared_ptr<ui::ImageView> QVDrawingViewController::activeLayerImageView()
{
    if (activeLayerIndex < 0 || activeLayerIndex >= static_cast<int64_t>(layers.size()) || !layers[activeLayerIndex])
        return nullptr;
    return layers[activeLayerIndex]->imageView;
}

// The centres must be exactly equal, so code that moves a text layer's image view has to move its
// label to the same point or the pair is lost. The result may be empty or hold several labels, in
// the order of labels.
std::vector<std::shared_ptr<QVStickerLabelView>> QVDrawingViewController::labelsOf(const QVDrawingLayer& record) const
{
    std::vector<std::shared_ptr<QVStickerLabelView>> found;
    if (!record.imageView)
        return found;
    auto center = record.imageView->center();
    for (auto& label : labels)
        if (label && label->center() == center)
            found.push_back(label);
    return found;
}

// Does nothing when no label is being edited. The pointer is cleared last, since the two steps
// before it still need the label: the keyboard goes away first, then the label stops taking
// touches.
void QVDrawingViewController::endLabelEditing()
{
    if (!currentlyEditingLabel)
        return;
    currentlyEditingLabel->labelTextView->resignFirstResponder();
    currentlyEditingLabel->setUserInteractionEnabled(false);
    currentlyEditingLabel.reset();
}

void QVDrawingViewController::highlightLayerWithTap(ui::GestureRecognizer* recognizer)
{
    // While the eraser is on, a tap is used up here and the selection stays as it was.
    if (paintTools().isEraserOn()) {
        paintTools().showEraserButtonOn(false);
        return;
    }
    base::log("TAP");
    // A visible resizing border is dealt with before anything else, while activeLayerIndex still
    // names the old layer. This happens even when the call brings no recogniser.
    if (auto border = layerFrame().resizingBorderView(); border && !border->isHidden())
        layerFrame().commitActiveTransform();
    if (!recognizer)
        return;
    auto tappedView = recognizer->view();
    if (!tappedView)
        return;
    auto hit = tappedView->hitTest(recognizer->location(tappedView.get()), nullptr);
    if (!hit || hit->isHidden())
        return;
    hit = topmostLayerViewUnder(*this, *recognizer, hit);
    if (activeLayerIndex > static_cast<int64_t>(layers.size()))
        return;
    if (hit->tag() == 999) {
        base::log("TAG999");
        return;
    }
    // Tags are renewed before one is read below. A record that moved from place 3 to place 1 in
    // layers still carries tag 3 until this call, and the tap would choose the wrong layer.
    attachLayerTapRecognizers();
    if (!isFinishedLoading)
        layerChosenWhileOpening = true;
    if (currentlyEditingLabel) {
        auto labelCenter = currentlyEditingLabel->center();
        auto hitCenter = hit->center();
        // The centres are compared in whole points, so 120.4 and 120.9 both count as 120. A tap on
        // the layer already being edited brings its keyboard back and leaves the selection alone.
        if (std::trunc(labelCenter.x) == std::trunc(hitCenter.x) && std::trunc(labelCenter.y) == std::trunc(hitCenter.y)) {
            currentlyEditingLabel->labelTextView->becomeFirstResponder();
            return;
        }
    }
    int64_t index = hit->tag();
    if (index < 0 || index >= static_cast<int64_t>(layers.size()))
        return;
    layerFrame().noteOnlyTap();
    auto record = layers[index];
    // A QR layer opens its options and then goes on to be selected like a picture layer.
    if (record && record->layerName == "QR")
        qrPanel().showQRTemplateOptions();
    auto weak = weakEditor();
    if (isTextRecord(record)) {
        // labelsOf returns its own vector, so the steps below can change the editor's state
        // without upsetting the loop. If several labels match, each turn ends the editing of the
        // one before and the last label stays active. For a parked layer nothing is chosen and
        // only the previews are reloaded.
        for (auto& label : labelsOf(*record)) {
            if (record->imageView->center() == kParkedLayerCenter)
                continue;
            // This must come before currentlyEditingLabel is replaced, or the old label would go
            // on taking touches.
            endLabelEditing();
            layerFrame().showResizeBorderWithButtons();
            layerFrame().parkResizeButtonsForLabel();
            currentlyEditingLabel = label;
            activeLayerIndex = index;
            label->setUserInteractionEnabled(true);
            textToolBar().updateTextToolControls(true);
            // The pointer shares the editor's ownership count but points at its delegate
            // interface.
            label->delegate = std::shared_ptr<QVStickerLabelViewDelegate>(sharedEditor(), this);
            textToolBar().showTitleModeSelected();
            layerFrame().prepareActiveLayerForGestures();
            layerFrame().updateResizeBorderFrame();
            paintTools().activatepen4button();
            textToolBar().updateTextToolControls(true);
        }
        reloadLayerPreviews();
        return;
    }
    endLabelEditing();
    activeLayerIndex = index;
    layerFrame().prepareActiveLayerForGestures();
    layerFrame().showResizeBorder();
    // The frame is brought up to date once more a tenth of a second later. The weak pointer lets
    // the editor go away in the meantime.
    base::DispatchQueue::main().asyncAfter(0.1, [weak] {
        if (auto editor = weak.lock())
            editor->layerFrame().updateResizeBorderFrame();
    });
    textToolBar().updateTextToolControls(false);
    reloadLayerPreviews();
}

// Selects by index without a tap. An index outside layers is still stored as the active one, but
// it is then handled like a layer without text, and activeLayerImageView gives null for it.
void QVDrawingViewController::selectLayer(int64_t index)
{
    int64_t previous = activeLayerIndex;
    activeLayerIndex = index;
    if (!isFinishedLoading)
        layerChosenWhileOpening = true;
    if (paintTools().isEraserOn())
        paintTools().activatepen6button();
    auto record = index >= 0 && index < static_cast<int64_t>(layers.size()) ? layers[index] : nullptr;
    if (isTextRecord(record)) {
        if (paintTools().activeDrawingToolName() != drawingtool::kText) {
            textToolBar().resetToTitleMode();
        }
        // Choosing the same text layer again skips this part, so its transform is not toggled a
        // second time.
        if (index != previous) {
            for (auto& label : labelsOf(*record)) {
                if (label->center() == kParkedLayerCenter || label->isHidden())
                    continue;
                currentlyEditingLabel = label;
                layerFrame().toggleTransformOfActiveLayer();
            }
        }
        textToolBar().updateTextToolControls(true);
        layerFrame().updateResizeBorderFrame();
        return;
    }
    endLabelEditing();
    textToolBar().updateTextToolControls(false);
    layerFrame().updateResizeBorderFrame();
}

namespace {

// Tags each chosen record's image view with its index and lets a tap on it
// select the layer; a second later the labels get their taps too.
void attachTapRecognizers(QVDrawingViewController& editor, bool textOnly)
{
    if (editor.layers.empty())
        return;
    auto weak = editor.weakEditor();
    for (int64_t i = static_cast<int64_t>(editor.layers.size()) - 1; i >= 0; --i) {
        auto& record = editor.layers[i];
        if (!record || !record->imageView || (textOnly && !isTextRecord(record)))
            continue;
        // The tag is the record's place in layers, which highlightLayerWithTap reads back. It is
        // written on each call, also for views that already have a recogniser, because the order
        // may have changed.
        record->imageView->setTag(static_cast<int>(i));
        // One recogniser per view is enough: each delivers the same action.
        if (record->imageView->gestureRecognizers().empty()) {
            auto tap = ui::TapGestureRecognizer::create();
            tap->addTarget(&editor, [weak](ui::GestureRecognizer& recognizer) {
                if (auto target = weak.lock())
                    target->highlightLayerWithTap(&recognizer);
            });
            record->imageView->addGestureRecognizer(tap);
        }
        // This also turns touches back on for a view whose touches had been switched off.
        record->imageView->setUserInteractionEnabled(true);
    }
    // Each call queues another run, which costs little because labels that already have a
    // recogniser are skipped.
    base::DispatchQueue::main().asyncAfter(1.0, [weak] {
        if (auto target = weak.lock())
            target->attachLabelTapRecognizers();
    });
}

}

void QVDrawingViewController::attachLayerTapRecognizers()
{
    attachTapRecognizers(*this, false);
}

void QVDrawingViewController::attachTextLayerTapRecognizers()
{
    attachTapRecognizers(*this, true);
}

// Labels are not tagged here. A tap on one goes through the same handler as a tap on a layer,
// where a label under editing is recognised by its centre.
void QVDrawingViewController::attachLabelTapRecognizers()
{
    auto weak = weakEditor();
    for (auto& label : labels) {
        if (!label || !label->gestureRecognizers().empty())
            continue;
        auto tap = ui::TapGestureRecognizer::create();
        tap->addTarget(this, [weak](ui::GestureRecognizer& recognizer) {
            if (auto editor = weak.lock())
                editor->highlightLayerWithTap(&recognizer);
        });
        label->addGestureRecognizer(tap);
    }
}
