// CardLayerViews: creating layer records and giving them views, set from the
// attribute archives the side holds.
#include "editor/CardLayerViews.h"
#include "editor/EditorPanels.h"

#include "editor/CardSideState.h"
#include "editor/CardSideParts.h"
#include "editor/ScreenSurroundings.h"
#include "editor/CardSideWork.h"
#include "editor/text/QVStickerLabelView.h"
#include "storage/CardProjectPaths.h"
#include "storage/CardSideStore.h"
#include "storage/QVDrawingLayer.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/base/UUID.h"
#include "platform/ui/ImageView.h"

namespace ornivel {

void CardLayerViews::giveNewRecordItsView(const std::shared_ptr<QVDrawingLayer>& record)
{
    if (!record)
        return;
    auto activeTabName = m_screen.openTabName();
    if (activeTabName == layerkind::Wallpaper)
        record->layerName = layerkind::Wallpaper;
    else if (activeTabName == layerkind::Brand)
        record->layerName = layerkind::Brand;
    else if (record->layerName == layerkind::Text)
        record->layerName = layerkind::Text;
    else if (activeTabName == layerkind::Vector)
        record->layerName = layerkind::Vector;
    else if (activeTabName == layerkind::QR)
        record->layerName = layerkind::QR;
    else
        record->layerName = layerkind::Extra;
    record->layerID = base::UUID().uuidString();
    record->visible = true;
    restoreLayerView(record, cardsidestore::layerAttributes(m_state.drawingID, m_state.isFrontCardProject, record->layerID));
}

void CardLayerViews::restoreLayerView(const std::shared_ptr<QVDrawingLayer>& record, const std::optional<LayerAttributes>& attributes)
{
    auto container = m_parts.panels->layerContainerView();
    if (!record || !container)
        return;
    auto imageView = ui::ImageView::create(container->bounds());
    imageView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    container->addSubview(imageView);
    record->imageView = imageView;

    if (!attributes)
        return;
    float alpha = static_cast<float>(attributes->alpha);
    base::log(std::to_string(alpha));
    imageView->setBounds(attributes->bounds);
    imageView->setCenter(attributes->center);
    imageView->setTransform(attributes->transform);
    imageView->setAlpha(alpha);

    // Only the first layer an editor restores sets the card background; a
    // colour that is not colour text leaves it to the next layer's archive.
    if (m_state.setUpBackgroundColor || attributes->layerBackgroundUnreadable)
        return;
    if (auto main = m_parts.panels->layerContainerViewMain()) {
        if (auto background = attributes->cardBackground()) {
            main->setBackgroundColor(*background);
            m_state.userDidChangeBackgroundColor = true;
        } else {
            main->setBackgroundColor(gfx::Color::clear());
        }
    }
    m_state.setUpBackgroundColor = true;
}

// The label's own layout pass must run first, or it lands at its old size.
constexpr double kLabelPlacementDelay = 0.1;

void CardLayerViews::afterLabelsPlaced(std::function<void()> step)
{
    // A turn after the placements due at the same moment.
    base::DispatchQueue::main().asyncAfter(kLabelPlacementDelay, [step = std::move(step)] { base::DispatchQueue::main().async(step); });
}

void CardLayerViews::placeLabelAfterLayout(std::shared_ptr<QVStickerLabelView> label, std::shared_ptr<QVDrawingLayer> record,
    gfx::Point center, std::function<void(QVStickerLabelView&, QVDrawingLayer&)> afterwards)
{
    // A label (or record) closed with its side meanwhile is not kept for it.
    base::DispatchQueue::main().asyncAfter(kLabelPlacementDelay,
        [weakLabel = std::weak_ptr(label), weakRecord = std::weak_ptr(record), center, afterwards = std::move(afterwards),
            unfinished = m_work->unfinishedStep()] {
            auto label = weakLabel.lock();
            auto record = weakRecord.lock();
            if (!label || !record)
                return;
            cardlayerviews::placeLabel(*label, record->imageView.get(), center);
            if (afterwards)
                afterwards(*label, *record);
        });
}

namespace cardlayerviews {

void showLayerView(const std::shared_ptr<QVDrawingLayer>& record)
{
    // A layer the person hid with its eye opens hidden.
    if (record && record->imageView)
        record->imageView->setHidden(!record->visible);
}

void placeLabel(QVStickerLabelView& label, ui::ImageView* layerView, gfx::Point center)
{
    label.setCenter(center);
    if (!layerView)
        return;
    if (label.labelTextView)
        layerView->setBounds(label.labelTextView->bounds());
    layerView->setCenter(label.center());
    layerView->setTransform(label.transform());
}

}

} // namespace ornivel
