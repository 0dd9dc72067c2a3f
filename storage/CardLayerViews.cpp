// QVDrawingViewController: creating layer records and rebuilding their views
// from their attribute archives.
#include "editor/QVDrawingViewController.h"

#include "storage/CardProjectPaths.h"
#include "storage/LayerAttributes.h"
#include "storage/QVDrawingLayer.h"

#include "platform/base/FileManager.h"
#include "platform/base/Log.h"
#include "platform/base/UUID.h"
#include "platform/ui/ImageView.h"

// Gives a new layer record its kind and identifier, and builds the image view for new and stored
// records alike. A new record passes through setUpNewLayerRecord() into restoreLayerView(), which
// adds a view to the container and then applies the attributes stored under the layer's
// identifier, if there are any. The first record whose attributes can be read also decides the
// card background, a choice remembered in setUpBackgroundColor.
void QVDrawingViewController::setUpNewLayerRecord(const std::shared_ptr<QVDrawingLayer>& record)
{
    if (!record)
        return;
    // The order matters: a record already named Text becomes Wallpaper or Brand under those tabs,
    // but stays Text when the Vector or QR tab is active.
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
    // The identifier is set before the view is built, because restoreLayerView() uses it as the
    // name of the attributes file.
    record->layerID = base::UUID().uuidString();
    record->visible = true;
    restoreLayerView(record);
}

void QVDrawingViewController::restoreLayerView(const std::shared_ptr<QVDrawingLayer>& record)
{
    auto container = layerContainerView.lock();
    if (!record || !container)
        return;
    // The view is added and handed to the record before any file is read, so a layer without
    // readable attributes still has one, filling the container.
    auto imageView = ui::ImageView::create(container->bounds());
    imageView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    container->addSubview(imageView);
    record->imageView = imageView;

    if (!cardpaths::isSafeFolderName(record->layerID))
        return;
    auto path = cardpaths::cardSideFolder(drawingID, isFrontCardProject) / record->layerID;
    auto data = base::FileManager::defaultManager().contentsOfFile(path, base::FileReadLimits::ownFile(base::FileReadLimits::kRecordFile));
    if (!data)
        return;
    auto attributes = LayerAttributes::fromArchivedData(*data);
    if (!attributes)
        return;
    float alpha = static_cast<float>(attributes->alpha);
    base::log(std::to_string(alpha));
    imageView->setBounds(attributes->bounds);
    imageView->setCenter(attributes->center);
    imageView->setTransform(attributes->transform);
    imageView->setAlpha(alpha);

    // Only the first layer an editor restores sets the card background.
    if (setUpBackgroundColor)
        return;
    if (auto main = layerContainerViewMain.lock()) {
        if (auto background = attributes->cardBackground()) {
            main->setBackgroundColor(*background);
            userDidChangeBackgroundColor = true;
        } else {
            main->setBackgroundColor(gfx::Color::clear());
        }
    }
    // The returns above leave this flag unset, so a layer with unreadable attributes passes the
    // choice of background to the next one.
    setUpBackgroundColor = true;
}

void QVDrawingViewController::showLayerView(const std::shared_ptr<QVDrawingLayer>& record)
{
    if (record && record->imageView)
        record->imageView->setHidden(false);
}
