// Encoding a card side snapshot into the files of a side folder.
#include "storage/CardSideSnapshot.h"

#include "storage/CardArchives.h"
#include "storage/CardProjectPaths.h"
#include "storage/CardSideReader.h"

#include "platform/base/Log.h"

#include <algorithm>

namespace ornivel {
namespace {

// Wallpapers are stored strongly compressed, as older projects are: the
// original platform's strongest setting looks like libjpeg's quality 50
// (on jpegData's scale, 0.5). Libjpeg's own lowest, quality 1, leaves 8 x 8
// blocks and shifted colours in the card and in every export of it.
constexpr double kWallpaperJPEGQuality = 0.5;

// The layer's attribute archive, named by its layer ID. Each archive names
// its layer's kind too, so a lost list can be rebuilt.
void archiveLayerAttributes(CardSideFiles& files, const CardSideSnapshot::Layer& layer, CardSideSnapshot::Purpose purpose)
{
    auto& record = *layer.record;
    auto kept = *layer.attributes;
    if (!record.layerName.empty())
        kept.layerKind = record.layerName;
    auto attributes = kept.archivedData(purpose == CardSideSnapshot::Purpose::Save);
    if (attributes)
        files.add(record.layerID, std::move(*attributes));
    else
        base::log("Error while archiving data: " + attributes.error().localizedDescription());
}

// A text layer's label archive, named by the layer ID followed by "Label".
void archiveLabelAttributes(CardSideFiles& files, const CardSideSnapshot::Layer& layer)
{
    if (!layer.label)
        return;
    if (auto label = layer.label->archivedData())
        files.add(cardside::labelArchiveName(layer.record->layerID), std::move(*label));
    else
        base::log(label.error().localizedDescription());
}

// The files the layer has now: its attributes, and its label or picture.
void addLayerFiles(CardSideFiles& files, const CardSideSnapshot::Layer& layer, CardSideSnapshot::Purpose purpose,
    const std::filesystem::path& side)
{
    auto& record = *layer.record;
    if (!layer.attributes)
        return;
    if (record.layerID.empty() || !cardpaths::isSafeFolderName(record.layerID)) {
        base::log("Error: backup directory or layer ID is nil.");
        return;
    }
    archiveLayerAttributes(files, layer, purpose);
    if (record.layerName == layerkind::Text) {
        archiveLabelAttributes(files, layer);
        return;
    }
    bool isQR = record.layerName == layerkind::QR;
    bool saving = purpose == CardSideSnapshot::Purpose::Save;
    auto fileName = record.layerID + "." + *cardside::imageExtension(record.layerName);
    if (isQR && saving)
        base::log("QR Code spremanej savedrawing pocetak " + (side / fileName).string());
    base::Data data;
    if (!layer.imageData.empty())
        data = layer.imageData;
    else if (layer.image)
        data = record.layerName == layerkind::Wallpaper ? layer.image.jpegData(kWallpaperJPEGQuality) : layer.image.pngData();
    if (!data.empty())
        files.add(fileName, std::move(data));
    else if (isQR && saving)
        base::log("QR Code image is empty for QR layer during saving.");
    if (isQR && saving)
        base::log("QR Code spremanej savedrawing KRAJ");
}

// A part that could not be read keeps its file unless the layer now has that
// file anew (the files from `firstOfLayer` on are the layer's).
void keepUnreadableFiles(CardSideFiles& files, size_t firstOfLayer, const CardSideSnapshot::Layer& layer)
{
    if (!cardpaths::isSafeFolderName(layer.record->layerID))
        return;
    for (auto& [name, bytes] : layer.unreadableFiles) {
        auto layerFiles = files.files.begin() + static_cast<std::ptrdiff_t>(firstOfLayer);
        if (std::none_of(layerFiles, files.files.end(), [&](auto& file) { return file.first == name; }))
            files.add(name, bytes);
    }
}

// Every layer's files, in the order of the layer list.
void writeLayerFiles(CardSideFiles& files, const std::vector<CardSideSnapshot::Layer>& layers, CardSideSnapshot::Purpose purpose,
    const std::filesystem::path& side)
{
    for (auto& layer : layers) {
        size_t first = files.files.size();
        addLayerFiles(files, layer, purpose, side);
        keepUnreadableFiles(files, first, layer);
    }
}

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

    writeLayerFiles(files, layers, purpose, side);
    return files;
}

} // namespace ornivel
