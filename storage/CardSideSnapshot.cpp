// Encoding a card side snapshot into the files of a side folder.
#include "storage/CardSideSnapshot.h"

#include "storage/CardArchives.h"
#include "storage/CardProjectPaths.h"
#include "storage/CardSideReader.h"

#include "platform/base/Log.h"

namespace {

// Wallpapers are stored at the strongest JPEG compression, as older projects are.
constexpr double kWallpaperJPEGQuality = 0.0;

}

CardSideFiles CardSideSnapshot::files(Purpose purpose, const std::filesystem::path& side) const
{
    CardSideFiles files;
    std::vector<std::shared_ptr<QVDrawingLayer>> records;
    records.reserve(layers.size());
    for (auto& layer : layers)
        records.push_back(layer.record);
    if (auto list = cardarchives::archiveLayerList(records))
        files.layerList = std::move(*list);
    else
        base::log(list.error().localizedDescription());

    if (flatImage) {
        if (auto png = flatImage.pngData(); !png.empty())
            files.add(std::string(cardpaths::kFlatImageFileName), std::move(png));
    }

    for (auto& layer : layers) {
        auto& record = *layer.record;
        if (!layer.attributes)
            continue;
        if (record.layerID.empty() || !cardpaths::isSafeFolderName(record.layerID)) {
            base::log("Error: backup directory or layer ID is nil.");
            continue;
        }
        auto attributes = layer.attributes->archivedData(purpose == Purpose::Save);
        if (attributes)
            files.add(record.layerID, std::move(*attributes));
        else
            base::log("Error while archiving data: " + attributes.error().localizedDescription());

        if (record.layerName == layerkind::Text) {
            if (!layer.label)
                continue;
            if (auto label = layer.label->archivedData())
                files.add(cardside::labelArchiveName(record.layerID), std::move(*label));
            else
                base::log(label.error().localizedDescription());
            continue;
        }
        bool isQR = record.layerName == layerkind::QR;
        auto fileName = record.layerID + "." + *cardside::imageExtension(record.layerName);
        if (isQR && purpose == Purpose::Save)
            base::log("QR Code spremanej savedrawing pocetak " + (side / fileName).string());
        base::Data data;
        if (!layer.imageData.empty())
            data = layer.imageData;
        else if (layer.image)
            data = record.layerName == layerkind::Wallpaper ? layer.image.jpegData(kWallpaperJPEGQuality) : layer.image.pngData();
        if (!data.empty())
            files.add(fileName, std::move(data));
        else if (isQR && purpose == Purpose::Save)
            base::log("QR Code image is empty for QR layer during saving.");
        if (isQR && purpose == Purpose::Save)
            base::log("QR Code spremanej savedrawing KRAJ");
    }
    return files;
}
