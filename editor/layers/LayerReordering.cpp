// The layer stack's reordering: one step forward or back, a drag in the
// layer list, and moving the active layer to an index.
#include "editor/layers/CardLayerStack.h"

#include "editor/layers/LayerFrame.h"
#include "editor/layers/LayerParking.h"
#include "editor/text/QVStickerLabelView.h"
#include "platform/ui/ImageView.h"
#include "storage/QVDrawingLayer.h"

#include <algorithm>

namespace ornivel {
namespace {

// Reorders the layer records and keeps the container's subviews in step. The records run from
// front to back, the subviews from back to front, so index i of n plain layers is subview n - 1 -
// i. A text layer takes one more place for its label, which the methods add to their sums. After a
// move the active index follows the moved record. The single steps reload the previews at once, a
// drag in the list after a delay.
int64_t subviewIndex(const ui::View& container, const ui::View& view)
{
    auto& subviews = container.subviews();
    auto it = std::find_if(subviews.begin(), subviews.end(), [&](auto& v) { return v.get() == &view; });
    return it == subviews.end() ? -1 : static_cast<int64_t>(it - subviews.begin());
}

void insertAt(ui::View& container, const std::shared_ptr<ui::View>& view, int64_t index)
{
    // Inserting a view already there first takes it out, as the platform does.
    auto count = static_cast<int64_t>(container.subviews().size());
    // With five subviews, one of them this view, four are left once it is taken out, so 4 is the
    // highest valid index and means the front. Anything below 0 becomes the back.
    if (view->superview().get() == &container)
        --count;
    container.insertSubview(view, static_cast<size_t>(std::clamp<int64_t>(index, 0, count)));
}

}

void CardLayerStack::sendLayerFront()
{
    int64_t i = activeLayerIndex;
    auto container = m_around.layerContainer();
    if (i > 0 && i < static_cast<int64_t>(layers.size()) && container) {
        auto a = layers[i];
        bool editing = currentlyEditingLabel != nullptr;
        auto n = layers[i - 1];
        layers.erase(layers.begin() + i);
        layers.insert(layers.begin() + (i - 1), a);
        // A text neighbour has its label above it, so one more subview has to be passed.
        int64_t k = isTextRecord(n) ? 1 : 0;
        if (a && a->imageView) {
            int64_t j = subviewIndex(*container, *a->imageView);
            // From subview 2 the view goes to 3, or to 4 past a text neighbour. While editing, the
            // layer's own label is still in the way above it and adds one more.
            insertAt(*container, a->imageView, j + 1 + k + (editing ? 1 : 0));
        }
        activeLayerIndex = i - 1;
        // The label is still below its image view here. Taking it out lowers the image by one, so
        // the image's old index lands the label directly above it.
        if (editing && a && a->imageView)
            for (auto& label : labelsOf(*a))
                insertAt(*container, label, subviewIndex(*container, *a->imageView));
    }
    m_around.reloadPreviews();
}

void CardLayerStack::sendLayerBack()
{
    int64_t i = activeLayerIndex;
    auto container = m_around.layerContainer();
    if (i >= 0 && i + 1 < static_cast<int64_t>(layers.size()) && container) {
        auto a = layers[i];
        auto n = layers[i + 1];
        layers.erase(layers.begin() + i);
        layers.insert(layers.begin() + (i + 1), a);
        int64_t k = isTextRecord(n) ? 1 : 0;
        if (a && a->imageView) {
            int64_t j = subviewIndex(*container, *a->imageView);
            // Mirrors the step forward: from subview 4 to 3, or to 2 when a text neighbour and its
            // label must both end up above.
            insertAt(*container, a->imageView, j - 1 - k);
        }
        activeLayerIndex = i + 1;
    }
    // Here the label lies above the image, so taking it out shifts nothing and the place above
    // needs the extra 1.
    if (currentlyEditingLabel && container && activeLayerIndex < static_cast<int64_t>(layers.size())) {
        auto& record = layers[activeLayerIndex];
        if (record && record->imageView)
            for (auto& label : labelsOf(*record))
                insertAt(*container, label, subviewIndex(*container, *record->imageView) + 1);
    }
    m_around.reloadPreviews();
}

void CardLayerStack::moveLayer(int64_t fromSection, int64_t toSection)
{
    auto n = static_cast<int64_t>(layers.size());
    auto container = m_around.layerContainer();
    // List positions skip parked layers: find the indices they name.
    int64_t pF = 0, pT = 0;
    // Each parked record at or before the place sought pushes it one further. With A, a parked
    // layer, B and C, position 1 in the list becomes index 2, which is B.
    for (int64_t q = 0; q < n; ++q) {
        bool parked = isParkedLayer(layers[q].get());
        if (q <= fromSection + pF && parked)
            ++pF;
        if (q <= toSection + pT && parked)
            ++pT;
    }
    int64_t fromIndex = fromSection + pF;
    int64_t toIndex = toSection + pT;
    if (fromIndex < 0 || fromIndex >= n || toIndex < 0 || toIndex >= n || !container)
        return;
    auto m = layers[fromIndex];
    int64_t t = 0, p = 0;
    if (toSection < n) {
        // Adding these parked records to toSection gives toIndex again, in the list and in the
        // subview sum below.
        for (int64_t q = 0; q <= toIndex; ++q)
            if (isParkedLayer(layers[q].get()))
                ++p;
        // Text layers behind the target each put one more subview under it. Moving back, the
        // record now at toIndex ends up in front, so counting starts after it. Moving forward, the
        // moved layer counts too, as its own label is still below.
        for (int64_t q = fromSection < toSection ? toIndex + 1 : toIndex; q < n; ++q)
            if (isTextRecord(layers[q]))
                ++t;
        layers.erase(layers.begin() + fromIndex);
        layers.insert(layers.begin() + std::min(toSection + p, n - 1), m);
        // With four layers, none parked, and toSection 1, the view goes to subview 2, or to 3 with
        // one text layer behind.
        if (m && m->imageView)
            insertAt(*container, m->imageView, n - toSection - 1 + t - p);
        activeLayerIndex = toIndex;
    }
    // Moving back leaves the label above the image, so it needs one place more; moving forward it
    // comes from below and the image's index is enough.
    if (activeLayerIndex < n && isTextRecord(layers[activeLayerIndex]))
        for (auto& label : labelsOf(*layers[activeLayerIndex]))
            insertAt(*container, label, fromSection < toSection ? n - toSection + t - p : n - toSection - 1 + t - p);
    // The list may have changed during the delay, so the active record is looked up and checked
    // afresh.
    afterDelay(0.3, [](CardLayerStack& stack) {
        stack.m_around.refillLayerList();
        stack.m_around.reloadPreviews();
        stack.m_parts.frame.dismissResizeBorder();
        if (stack.activeLayerIndex < static_cast<int64_t>(stack.layers.size()) && isTextRecord(stack.layers[stack.activeLayerIndex]))
            stack.m_parts.frame.toggleTransformOfActiveLayer();
    });
}

// The index must not be negative; one past the end moves nothing. The stored insertion index is
// cleared either way.
void CardLayerStack::moveActiveLayer(int64_t index)
{
    auto count = static_cast<int64_t>(layers.size());
    if (index < count && activeLayerIndex >= 0 && activeLayerIndex < count) {
        auto record = layers[activeLayerIndex];
        layers.erase(layers.begin() + activeLayerIndex);
        layers.insert(layers.begin() + index, record);
        // Index 1 of four layers becomes subview 2, the reverse order of the records.
        if (auto container = m_around.layerContainer(); container && record && record->imageView)
            insertAt(*container, record->imageView, count - 1 - index);
        activeLayerIndex = index;
    }
    m_insertionInteger = 0;
}

// The view is placed relative to `below` instead of by a computed index. Without it the record
// still moves, but the view stays where it was.
void CardLayerStack::moveRecord(size_t from, size_t to, const std::shared_ptr<ui::View>& below)
{
    if (from >= layers.size() || to >= layers.size() || from == to)
        return;
    auto record = layers[from];
    layers.erase(layers.begin() + std::ptrdiff_t(from));
    layers.insert(layers.begin() + std::ptrdiff_t(to), record);
    activeLayerIndex = int64_t(to);
    auto container = m_around.layerContainer();
    if (container && record->imageView && below)
        container->insertSubviewAbove(record->imageView, below);
}

} // namespace ornivel
