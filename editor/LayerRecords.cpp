// CardLayerStack: the stack itself and what its roles reach of it; its records: adding (with the wallpaper rule), removing,
// keeping one present and counting the live ones.
#include "editor/CardLayerStack.h"
#include "editor/CardSideState.h"

#include "editor/EditorPanels.h"
#include "editor/ScreenSurroundings.h"
#include "editor/LayerFrame.h"
#include "editor/LayerListPanel.h"
#include "editor/EditorPaintTools.h"
#include "painting/render/PXCanvas.h"
#include "editor/layers/LayerParking.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UUID.h"
#include "platform/ui/ImageView.h"
#include "storage/QVDrawingLayer.h"
#include "editor/text/QVStickerLabelView.h"
#include "editor/text/LabelPairing.h"

#include <algorithm>
#include <optional>

namespace ornivel {

// Holds the card's layer records, front to back with index 0 topmost, together with the labels and
// the index of the active layer. New records enter at index 0 and become active; the wallpaper
// rule then moves them down. Role classes work on this same state, and reordering passes through
// changeActiveLayer so that a transform open in the frame is committed to the right layer first.
// Text labels are separate views, matched to their layers by pairing or by centre.
CardLayerStack::CardLayerStack(const ScreenSurroundings& screen, Parts parts)
    : m_screen(screen)
    , m_parts(parts)
{
}

// Binds the role to the stack's own list, labels and index, so a change made by one role is what
// the stack and the other roles see next.
LayerStackRole::LayerStackRole(CardLayerStack& stack)
    : PartRole(stack)
    , m_stack(stack)
    , m_screen(stack.m_screen)
    , m_parts(stack.m_parts)
    , layers(stack.layers)
    , labels(stack.labels)
    , activeLayerIndex(stack.activeLayerIndex)
    , currentlyEditingLabel(stack.currentlyEditingLabel)
    , m_insertionInteger(stack.m_insertionInteger)
{
}

bool LayerStackRole::isTextRecord(const std::shared_ptr<QVDrawingLayer>& record)
{
    return record && record->layerName == "Text";
}

std::shared_ptr<QVDrawingLayer> LayerStackRole::activeRecord() const
{
    return m_stack.activeRecord();
}

std::shared_ptr<ui::ImageView> LayerStackRole::activeLayerImageView() const
{
    return m_stack.activeLayerImageView();
}

std::vector<std::shared_ptr<QVStickerLabelView>> LayerStackRole::labelsOf(const QVDrawingLayer& record) const
{
    return m_stack.labelsOf(record);
}

// Hands over a weak reference, so a waiting step does not keep the stack alive. Steps get the
// stack as an argument and need not capture it.
void CardLayerStack::afterDelay(double delay, std::function<void(CardLayerStack&)> step)
{
    base::afterDelayWhileAlive(weak_from_this(), delay, std::move(step));
}

// The order matters: the frame commits while the index and the list still name the old layer, then
// `rearrange` runs with the old index, and only then is `index` stored. It is therefore a position
// in the rearranged list, and is not range-checked here. A `rearrange` commits even when the index
// stays the same, since inserting at 0 with layer 0 active changes which layer 0 is.
void CardLayerStack::changeActiveLayer(int64_t index, const std::function<void()>& rearrange)
{
    if ((rearrange || index != activeLayerIndex) && m_parts.frame.isShowing())
        m_parts.frame.commitActiveTransform();
    if (rearrange)
        rearrange();
    activeLayerIndex = index;
}

std::shared_ptr<QVDrawingLayer> CardLayerStack::activeRecord() const
{
    // The negative test must come first, since the cast would turn -1 into a huge number. Null
    // also stands for an empty stack, so callers have to check.
    if (activeLayerIndex < 0 || size_t(activeLayerIndex) >= layers.size())
        return nullptr;
    return layers[size_t(activeLayerIndex)];
}

std::shared_ptr<ui::ImageView> CardLayerStack::activeLayerImageView() const
{
    auto record = activeRecord();
    return record ? record->imageView : nullptr;
}

std::vector<std::shared_ptr<QVStickerLabelView>> CardLayerStack::labelsOf(const QVDrawingLayer& record) const
{
    std::vector<std::shared_ptr<QVStickerLabelView>> found;
    if (!record.imageView)
        return found;
    // The eye, a tap and a delete act on the label the save pairs with the
    // layer. Two labels can share a centre (two added with "+T" and not
    // moved): each is its own layer's, never both the one layer's.
    auto paired = labelpairing::labelsOfRecords(layers, labels);
    // The pairing runs parallel to `layers`, so the record is looked up by address to get its
    // index. A paired layer yields exactly one label, while the fallback below may yield several
    // or none.
    for (size_t index = 0; index < layers.size(); ++index)
        if (layers[index].get() == &record && paired[index])
            return { paired[index] };
    // A layer the pairing leaves out (one parked off the card): the labels
    // on its centre that belong to no other layer.
    auto center = record.imageView->center();
    for (auto& label : labels)
        if (label && labelpairing::sameCentre(label->center(), center) && std::find(paired.begin(), paired.end(), label) == paired.end())
            found.push_back(label);
    return found;
}

void CardLayerStack::prepareNewLayerRecord(QVDrawingLayer& record)
{
    record.layerID = base::UUID().uuidString();
    static constexpr const char* namedTabs[] = { "Wallpaper", "Brand", "Vector", "QR" };
    // The name stays "Extra" unless the open tab is one of the four. addLayerRecord later finds
    // wallpaper and QR layers by these names, so the spelling must match there.
    record.layerName = "Extra";
    auto activeTab = m_screen.openTabName();
    for (auto* tab : namedTabs)
        if (activeTab == tab)
            record.layerName = tab;
    record.visible = true;
    auto container = m_parts.panels->layerContainerView();
    record.imageView = ui::ImageView::create(container ? container->bounds() : gfx::Rect {});
    record.imageView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    if (container)
        container->addSubview(record.imageView);
}

void CardLayerStack::insertNewLayerAtTop()
{
    auto record = std::make_shared<QVDrawingLayer>();
    // The record joins the list before it has its name and view, which keeps the commit for the
    // previous layer ahead of the new view's arrival on the card.
    changeActiveLayer(0, [&] { layers.insert(layers.begin(), record); });
    prepareNewLayerRecord(*record);
}

void CardLayerStack::addNewLayerAndUpdate()
{
    // While the canvas is still returning its image, nothing is inserted and the active index
    // stays put; the call repeats every 0.5 seconds until the canvas is done. The weak reference
    // ends the repeats if the stack goes away.
    if (auto const& canvas = m_parts.tools->canvas(); canvas && canvas->isImageReturning()) {
        base::log("WAITING");
        base::RunLoop::main().perform(this, "addNewLayerAndUpdate", 0.5, [weak = weak_from_this()] {
            if (auto stack = weak.lock())
                stack->addNewLayerAndUpdate();
        });
        return;
    }
    insertNewLayerAtTop();
    m_parts.list->reloadLayerPreviews();
}

void CardLayerStack::addLayerRecord()
{
    bool wallpaper = m_screen.openTabName() == "Wallpaper";
    if (wallpaper) {
        // Runs from the bottom up, so the last match written is the topmost. In [Vector,
        // Wallpaper, QR] it stores 2, then 1. The insertion gives [new, Vector, Wallpaper, QR],
        // and moving the new layer to 1 gives [Vector, new, Wallpaper, QR], so the index found
        // before the insertion needs no correction.
        for (int64_t i = static_cast<int64_t>(layers.size()) - 1; i >= 0; --i) {
            auto& record = layers[i];
            if (record && (record->layerName == "Wallpaper" || record->layerName == "QR")) {
                m_insertionInteger = i;
                m_areThereAnyWallpapers = true;
            }
        }
    }
    insertNewLayerAtTop();
    if (wallpaper) {
        // Directly above the topmost wallpaper or QR layer, or at the bottom.
        if (m_insertionInteger != 0 || m_areThereAnyWallpapers)
            moveActiveLayer(m_insertionInteger);
        else
            moveActiveLayer(static_cast<int64_t>(layers.size()) - 1);
    }
    // The frame is shown once the layer has its final place, so the move above does not have to
    // commit a transform of the new layer.
    m_parts.frame.showResizeBorderWithButtons();
}

void CardLayerStack::removeActiveLayerRecord()
{
    // Noted before the layer goes, because its labels are found by this centre. It stays unset
    // when no layer with a view was removed, and then no label is removed either.
    std::optional<gfx::Point> removedCenter;
    if (activeLayerIndex >= 0 && activeLayerIndex < static_cast<int64_t>(layers.size())) {
        auto record = layers[activeLayerIndex];
        if (record && record->imageView) {
            removedCenter = record->imageView->center();
            record->imageView->removeFromSuperview();
            layers.erase(layers.begin() + activeLayerIndex);
        }
    }
    if (currentlyEditingLabel && removedCenter) {
        std::erase_if(labels, [&](const std::shared_ptr<QVStickerLabelView>& label) {
            if (!label || label->center() != *removedCenter)
                return false;
            label->removeFromSuperview();
            return true;
        });
        currentlyEditingLabel.reset();
    }
    // A blank layer keeps index 0 valid for the call below.
    if (layers.empty()) {
        insertNewLayerAtTop();
        m_parts.frame.dismissResizeBorder();
    }
    changeActiveLayer(0);
    afterDelay(0.5, [](CardLayerStack& stack) { stack.checkIfAnyLayerPresent(); });
}

// Adding a layer shows the frame and, through the wallpaper move, can mark the side as changed.
// Both are taken back afterwards, since a filler layer is no edit by the user. A stack that has
// layers returns early and keeps its mark.
void CardLayerStack::ensureLayerPresent()
{
    if (!layers.empty())
        return;
    addLayerRecord();
    m_parts.frame.dismissResizeBorder();
    m_parts.side.didUserMakeChanges = false;
}

int64_t CardLayerStack::liveLayerCount() const
{
    int64_t count = 0;
    // Parked layers stay in the list for undo and blank ones have no picture, so neither counts: a
    // blank, a parked picture and a picture on the card give 1. A text layer whose image view
    // holds no picture is left out too.
    for (auto& record : layers)
        if (record && record->imageView && !isParkedLayer(record.get()) && !record->imageView->image().isNull())
            ++count;
    return count;
}

} // namespace ornivel
