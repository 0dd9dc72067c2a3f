// The card editor's layer records: adding (with the wallpaper rule),
// removing, keeping one present and counting the live ones.
#include "editor/QVDrawingViewController.h"
#include "editor/layers/LayerFrame.h"
#include "editor/EditorPanels.h"

#include "editor/layers/LayerParking.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/UUID.h"
#include "platform/ui/ImageView.h"
#include "storage/QVDrawingLayer.h"

// Creates, adds and removes layer records together with their image views. Index 0 is the topmost
// layer, and a new record starts there with its view added last to the container. Adding on the
// Wallpaper tab then moves it down to the other backgrounds. Removal and the later presence check
// see to it that the list does not stay empty.
void QVDrawingViewController::prepareNewLayerRecord(QVDrawingLayer& record)
{
    record.layerID = base::UUID().uuidString();
    static constexpr const char* namedTabs[] = { "Wallpaper", "Brand", "Vector", "QR" };
    // Stays "Extra" unless the active tab is one of the four listed.
    record.layerName = "Extra";
    for (auto* tab : namedTabs)
        if (activeTabName == tab)
            record.layerName = tab;
    record.visible = true;
    auto container = panels().layerContainerView();
    // Without a container the view gets an empty frame and is not attached, but the record still
    // has a view.
    record.imageView = ui::ImageView::create(container ? container->bounds() : gfx::Rect {});
    record.imageView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    if (container)
        container->addSubview(record.imageView);
}

void QVDrawingViewController::insertNewLayerAtTop()
{
    auto record = std::make_shared<QVDrawingLayer>();
    layers.insert(layers.begin(), record);
    prepareNewLayerRecord(*record);
    activeLayerIndex = 0;
}

void QVDrawingViewController::addLayerRecord()
{
    if (activeTabName == "Wallpaper") {
        // The scan runs from the bottom up without stopping, so the last hit, the topmost one, is
        // kept. With Extra, QR, Wallpaper it ends at 1; the new layer, inserted at 0 and moved to
        // 1, then lies between Extra and QR.
        for (int64_t i = static_cast<int64_t>(layers.size()) - 1; i >= 0; --i) {
            auto& record = layers[i];
            if (record && (record->layerName == "Wallpaper" || record->layerName == "QR")) {
                panels().setInsertionInteger(i);
                panels().setAreThereAnyWallpapers(true);
            }
        }
    }
    insertNewLayerAtTop();
    // An insertion index of 0 can mean a background at the very top or none found, so the flag is
    // consulted too.
    if (activeTabName == "Wallpaper") {
        // Directly above the topmost wallpaper or QR layer, or at the bottom.
        if (panels().insertionInteger() != 0 || panels().areThereAnyWallpapers())
            moveActiveLayer(panels().insertionInteger());
        else
            moveActiveLayer(static_cast<int64_t>(layers.size()) - 1);
    }
    layerFrame().showResizeBorderWithButtons();
}

void QVDrawingViewController::removeActiveLayerRecord()
{
    std::optional<gfx::Point> removedCenter;
    if (activeLayerIndex >= 0 && activeLayerIndex < static_cast<int64_t>(layers.size())) {
        auto record = layers[activeLayerIndex];
        if (record && record->imageView) {
            // The centre is kept because the labels are matched by it after the record has gone.
            removedCenter = record->imageView->center();
            record->imageView->removeFromSuperview();
            layers.erase(layers.begin() + activeLayerIndex);
        }
    }
    if (currentlyEditingLabel && removedCenter) {
        // Labels lying at exactly the removed view's centre are taken as its own, and only while a
        // label is being edited.
        std::erase_if(labels, [&](const std::shared_ptr<QVStickerLabelView>& label) {
            if (!label || label->center() != *removedCenter)
                return false;
            label->removeFromSuperview();
            return true;
        });
        currentlyEditingLabel.reset();
    }
    // The last layer is replaced at once, so the index 0 set below names a real record.
    if (layers.empty()) {
        insertNewLayerAtTop();
        layerFrame().dismissResizeBorder();
    }
    activeLayerIndex = 0;
    auto weak = weakEditor();
    base::DispatchQueue::main().asyncAfter(0.5, [weak] {
        if (auto editor = weak.lock())
            editor->checkIfAnyLayerPresent();
    });
}

void QVDrawingViewController::ensureLayerPresent()
{
    if (!layers.empty())
        return;
    addLayerRecord();
    layerFrame().dismissResizeBorder();
    // A layer added just to fill an empty card is no change by the user and must not count as one.
    didUserMakeChanges = false;
}

void QVDrawingViewController::checkIfAnyLayerPresent()
{
    ensureLayerPresent();
}

// Counts only layers with a picture on the card: of three records, one parked and one empty, the
// result is 1.
int64_t QVDrawingViewController::liveLayerCount() const
{
    int64_t count = 0;
    for (auto& record : layers)
        if (record && record->imageView && !isParkedLayer(record.get()) && !record->imageView->image().isNull())
            ++count;
    return count;
}
