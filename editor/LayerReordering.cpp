// LayerReordering: the layer stack's reordering: one step forward or back, a drag in the
// layer list, and moving the active layer to an index.
#include "editor/LayerReordering.h"
#include "editor/CardLayerStack.h"
#include "editor/CardSideState.h"

#include "editor/EditorPanels.h"
#include "editor/LayerFrame.h"
#include "editor/LayerListPanel.h"
#include "editor/layers/LayerParking.h"
#include "editor/text/QVStickerLabelView.h"
#include "platform/ui/ImageView.h"
#include "storage/QVDrawingLayer.h"

#include <algorithm>
#include <optional>

namespace ornivel {
namespace {

// A record's views on the card: its image view and the labels drawn with it.
struct LayerViews {
    std::shared_ptr<ui::View> imageView;
    std::vector<std::shared_ptr<ui::View>> labels;
};

}

void LayerReordering::restackLayerViews()
{
    // The order is stored with the side: without the mark, the save tab
    // would close the editor without saving it and the order would be lost.
    m_parts.side.didUserMakeChanges = true;
    auto container = m_parts.panels->layerContainerView();
    if (!container)
        return;
    auto subviews = container->subviews();
    std::vector<LayerViews> views(layers.size());
    auto recordOf = [&](const ui::View& view) -> std::optional<size_t> {
        for (size_t i = 0; i < layers.size(); ++i)
            if (layers[i] && layers[i]->imageView.get() == &view)
                return i;
        return std::nullopt;
    };
    auto isLabel = [&](const std::shared_ptr<ui::View>& view) {
        return std::any_of(labels.begin(), labels.end(), [&](auto& label) { return label == view; });
    };
    auto centredOn = [&](size_t i, const ui::View& label) {
        return isTextRecord(layers[i]) && layers[i]->imageView && layers[i]->imageView->center() == label.center();
    };
    // A label belongs to the nearest text layer below it on its centre (text
    // layers may share a centre, and every parked one sits on the parking
    // point), else to any text layer on its centre.
    std::vector<size_t> slots;
    std::vector<size_t> textBelow;
    for (size_t slot = 0; slot < subviews.size(); ++slot) {
        auto& view = subviews[slot];
        if (auto record = recordOf(*view)) {
            views[*record].imageView = view;
            slots.push_back(slot);
            if (isTextRecord(layers[*record]))
                textBelow.push_back(*record);
            continue;
        }
        if (!isLabel(view))
            continue;
        auto below = std::find_if(textBelow.rbegin(), textBelow.rend(), [&](size_t i) { return centredOn(i, *view); });
        std::optional<size_t> owner = below != textBelow.rend() ? std::optional(*below) : std::nullopt;
        for (size_t i = 0; !owner && i < layers.size(); ++i)
            if (centredOn(i, *view))
                owner = i;
        if (!owner)
            continue;
        views[*owner].labels.push_back(view);
        slots.push_back(slot);
    }
    // The layer views take the places layer views held, back to front in the
    // order of `layers`; what else the card holds (the frame, the eraser's
    // canvas) keeps its place.
    std::vector<std::shared_ptr<ui::View>> ordered;
    for (auto record = views.rbegin(); record != views.rend(); ++record) {
        if (record->imageView)
            ordered.push_back(record->imageView);
        ordered.insert(ordered.end(), record->labels.begin(), record->labels.end());
    }
    for (size_t k = 0; k < slots.size(); ++k)
        subviews[slots[k]] = ordered[k];
    for (size_t index = 0; index < subviews.size(); ++index)
        if (container->subviews()[index] != subviews[index])
            container->insertSubview(subviews[index], index);
}

void LayerReordering::sendLayerFront()
{
    int64_t i = activeLayerIndex;
    if (i > 0 && i < static_cast<int64_t>(layers.size())) {
        m_stack.changeActiveLayer(i - 1, [&] { std::swap(layers[i], layers[i - 1]); });
        restackLayerViews();
    }
    m_parts.list->reloadLayerPreviews();
}

void LayerReordering::sendLayerBack()
{
    int64_t i = activeLayerIndex;
    if (i >= 0 && i + 1 < static_cast<int64_t>(layers.size())) {
        m_stack.changeActiveLayer(i + 1, [&] { std::swap(layers[i], layers[i + 1]); });
        restackLayerViews();
    }
    m_parts.list->reloadLayerPreviews();
}

void LayerReordering::moveLayer(int64_t fromSection, int64_t toSection)
{
    auto n = static_cast<int64_t>(layers.size());
    // List positions skip parked layers: find the indices they name.
    int64_t pF = 0, pT = 0;
    for (int64_t q = 0; q < n; ++q) {
        bool parked = isParkedLayer(layers[q].get());
        if (q <= fromSection + pF && parked)
            ++pF;
        if (q <= toSection + pT && parked)
            ++pT;
    }
    int64_t fromIndex = fromSection + pF;
    int64_t toIndex = toSection + pT;
    if (fromIndex < 0 || fromIndex >= n || toIndex < 0 || toIndex >= n)
        return;
    m_stack.changeActiveLayer(toIndex, [&] {
        auto m = layers[fromIndex];
        layers.erase(layers.begin() + fromIndex);
        layers.insert(layers.begin() + toIndex, m);
    });
    restackLayerViews();
    afterDelay(*this, 0.3, [](LayerReordering& stack) {
        stack.refillLayerList();
        stack.m_parts.list->reloadLayerPreviews();
        stack.m_parts.frame.dismissResizeBorder();
        if (stack.activeLayerIndex < static_cast<int64_t>(stack.layers.size()) && isTextRecord(stack.layers[stack.activeLayerIndex]))
            stack.m_parts.frame.toggleTransformOfActiveLayer();
    });
}

void LayerReordering::refillLayerList()
{
    if (auto list = m_parts.panels->layersViewController())
        list->layers = layers;
}

void LayerReordering::moveActiveLayer(int64_t index)
{
    auto count = static_cast<int64_t>(layers.size());
    if (index >= 0 && index < count && activeLayerIndex >= 0 && activeLayerIndex < count) {
        m_stack.changeActiveLayer(index, [&] {
            auto record = layers[activeLayerIndex];
            layers.erase(layers.begin() + activeLayerIndex);
            layers.insert(layers.begin() + index, record);
        });
        restackLayerViews();
    }
    m_insertionInteger = 0;
}

void LayerReordering::moveRecord(size_t from, size_t to, const std::shared_ptr<ui::View>& below)
{
    if (from >= layers.size() || to >= layers.size() || from == to)
        return;
    auto record = layers[from];
    m_stack.changeActiveLayer(int64_t(to), [&] {
        layers.erase(layers.begin() + std::ptrdiff_t(from));
        layers.insert(layers.begin() + std::ptrdiff_t(to), record);
    });
    auto container = m_parts.panels->layerContainerView();
    if (container && record->imageView && below)
        container->insertSubviewAbove(record->imageView, below);
}

void LayerReordering::returnViewsPutBackOnTheCard()
{
    auto container = m_parts.panels->layerContainerView();
    if (!container)
        return;
    bool returned = false;
    for (auto const& record : layers) {
        auto const& view = record ? record->imageView : nullptr;
        if (!view || view->superview() || isParkedLayer(record.get()))
            continue;
        container->addSubview(view);
        returned = true;
    }
    if (returned)
        restackLayerViews();
}

} // namespace ornivel
