// Reading a side folder into layer records, attributes, pictures and labels.
#include "storage/CardSideReader.h"

#include "storage/CardArchives.h"
#include "storage/CardProjectPaths.h"

#include "platform/base/Log.h"
#include "platform/base/UUID.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>

namespace ornivel {
namespace cardside {

std::optional<std::string> imageExtension(std::string_view layerName)
{
    if (layerName == layerkind::Text)
        return std::nullopt;
    if (layerName == layerkind::Wallpaper)
        return "jpg";
    return "png";
}

std::string labelArchiveName(std::string_view layerID)
{
    return std::string(layerID) + "Label.txt";
}

namespace {

void skip(CardSideContents& contents, std::string message)
{
    base::log(message);
    contents.skipped.push_back(std::move(message));
}

// A layer file's bytes. A file that is not there is no news (a layer need
// not have every file); one that is there but can't be read (a link, a FIFO,
// a device, or too large) is skipped and said.
std::optional<base::Data> readLayerFile(CardSideContents& contents, const StorageFileOperations& files,
    const std::filesystem::path& path, std::string_view what, std::string_view layerID)
{
    auto data = files.read(path);
    if (data)
        return std::move(*data);
    if (data.error().code() != base::FileNoSuchFileError)
        skip(contents, "Skipped the " + std::string(what) + " of layer " + std::string(layerID) + ": "
                + data.error().localizedDescription());
    return std::nullopt;
}

bool isLayerFileName(std::string_view name)
{
    return cardpaths::isSafeFolderName(name);
}

// Without a readable list, every attribute archive (a file named by a UUID)
// still names a layer.
bool isAttributeArchiveName(const std::string& name)
{
    return name.size() == 36 && base::UUID::fromString(name);
}

// The records of those archives; their other files tell their kinds.
std::vector<std::shared_ptr<QVDrawingLayer>> recordsFromLayerFiles(const std::filesystem::path& side, const StorageFileOperations& files)
{
    std::vector<std::shared_ptr<QVDrawingLayer>> records;
    auto names = files.contentsOfDirectory(side);
    if (!names)
        return records;
    std::set<std::string, std::less<>> present(names->begin(), names->end());
    for (auto& name : *names) {
        if (!isAttributeArchiveName(name))
            continue;
        auto record = std::make_shared<QVDrawingLayer>();
        record->layerID = name;
        record->visible = true;
        if (present.contains(labelArchiveName(name)))
            record->layerName = layerkind::Text;
        else if (present.contains(name + ".jpg"))
            record->layerName = layerkind::Wallpaper;
        else
            record->layerName = layerkind::Extra;
        records.push_back(std::move(record));
    }
    return records;
}

// Where a layer shows on the card: its bounds, turned and scaled by its
// transform, about its centre.
gfx::Rect shownFrame(const LayerAttributes& attributes)
{
    auto& t = attributes.transform;
    double width = std::abs(t.a) * attributes.bounds.width() + std::abs(t.c) * attributes.bounds.height();
    double height = std::abs(t.b) * attributes.bounds.width() + std::abs(t.d) * attributes.bounds.height();
    return { attributes.center.x - width / 2, attributes.center.y - height / 2, width, height };
}

// How far down a rebuilt layer goes: pictures that fill the card lowest, the
// other pictures above them, the texts on top.
enum class Stratum { CardPicture, Picture, Text };

struct StackPlace {
    Stratum stratum;
    double area;
};

// A side rebuilt from its layer files, put in an order a person would have
// stacked it: the list named by file names would lay a full-card background
// over the texts and the QR code. Each layer takes the kind its attributes
// name; without one a picture that fills the card is taken for a "Brand".
void stackRebuiltLayers(std::vector<CardSideLayerContents>& layers)
{
    gfx::Rect everything;
    bool first = true;
    for (auto& layer : layers) {
        if (!layer.attributes)
            continue;
        auto frame = shownFrame(*layer.attributes);
        everything = first ? frame : everything.unionWith(frame);
        first = false;
    }
    auto placeOf = [&](CardSideLayerContents& layer) {
        auto& record = *layer.record;
        if (record.layerName == layerkind::Text)
            return StackPlace { Stratum::Text, 0 };
        auto frame = layer.attributes ? shownFrame(*layer.attributes) : gfx::Rect {};
        double area = frame.width() * frame.height();
        constexpr double kTolerance = 1;
        bool fillsCard = layer.attributes && frame.width() > 0 && frame.minX() <= everything.minX() + kTolerance
            && frame.minY() <= everything.minY() + kTolerance && frame.maxX() >= everything.maxX() - kTolerance
            && frame.maxY() >= everything.maxY() - kTolerance;
        auto kind = layer.attributes ? layer.attributes->layerKind : std::nullopt;
        // A named kind is taken only when the files agree with it.
        bool namedPicture = kind && *kind != layerkind::Text && *kind != layerkind::Wallpaper;
        if (record.layerName != layerkind::Wallpaper && namedPicture)
            record.layerName = *kind;
        else if (record.layerName != layerkind::Wallpaper && !kind && fillsCard)
            record.layerName = layerkind::Brand;
        return StackPlace { fillsCard ? Stratum::CardPicture : Stratum::Picture, area };
    };
    std::vector<std::pair<StackPlace, CardSideLayerContents>> placed;
    placed.reserve(layers.size());
    for (auto& layer : layers) {
        auto place = placeOf(layer);
        placed.emplace_back(place, std::move(layer));
    }
    // Topmost first: texts, then smaller pictures over larger ones.
    std::stable_sort(placed.begin(), placed.end(), [](auto& upper, auto& lower) {
        if (upper.first.stratum != lower.first.stratum)
            return upper.first.stratum > lower.first.stratum;
        if (upper.first.area != lower.first.area)
            return upper.first.area < lower.first.area;
        return upper.second.record->layerID < lower.second.record->layerID;
    });
    layers.clear();
    for (auto& [place, layer] : placed)
        layers.push_back(std::move(layer));
}

bool previewIsReadable(const std::filesystem::path& side, const StorageFileOperations& files)
{
    auto data = files.read(side / std::string(cardpaths::kFlatImageFileName));
    if (!data)
        return false;
    // A picture too large to decode counts as unreadable, like a damaged one.
    try {
        return !gfx::Image::decode(*data).isNull();
    } catch (const std::exception& failure) {
        base::log("The flat picture of " + side.string() + " can't be read: " + failure.what());
        return false;
    }
}

}

bool holdsLayerFiles(const std::filesystem::path& side, const StorageFileOperations& files)
{
    auto names = files.contentsOfDirectory(side);
    return names && std::any_of(names->begin(), names->end(), isAttributeArchiveName);
}

CardSideContents read(const std::filesystem::path& side, const StorageFileOperations& files)
{
    CardSideContents contents;
    std::vector<std::shared_ptr<QVDrawingLayer>> records;
    auto listPath = side / std::string(cardpaths::kLayerListFileName);
    auto listData = files.read(listPath);
    auto list = listData ? cardarchives::unarchiveLayerList(*listData) : base::Result<base::Array>(listData.error());
    if (list) {
        for (size_t index = 0; index < list->size(); ++index) {
            auto record = (*list)[index].objectAs<QVDrawingLayer>();
            if (!record) {
                skip(contents, "Object at index " + std::to_string(index) + " is not of type QVDrawingLayer");
                continue;
            }
            if (!isLayerFileName(record->layerID)) {
                skip(contents, "Skipped the layer at index " + std::to_string(index) + ": its layer ID can't name a file");
                continue;
            }
            records.push_back(std::move(record));
        }
    } else if (files.isDirectory(side)) {
        records = recordsFromLayerFiles(side, files);
        contents.recoveredFromLayerFiles = !records.empty();
        if (listData)
            skip(contents, "The layer list of " + side.string() + " can't be read (" + list.error().localizedDescription() + "); "
                    + std::to_string(records.size()) + " layers were recovered from their files");
    }

    for (auto& record : records) {
        CardSideLayerContents layer;
        layer.record = record;
        auto keepUnreadable = [&](std::string name, base::Data data) { layer.unreadableFiles.emplace_back(std::move(name), std::move(data)); };
        if (auto data = readLayerFile(contents, files, side / record->layerID, "attributes", record->layerID)) {
            if (auto attributes = LayerAttributes::fromArchivedData(*data)) {
                layer.attributes = *attributes;
            } else {
                skip(contents, "Skipped the attributes of layer " + record->layerID + ": " + attributes.error().localizedDescription());
                keepUnreadable(record->layerID, std::move(*data));
            }
        }
        if (auto extension = imageExtension(record->layerName)) {
            auto name = record->layerID + "." + *extension;
            if (auto data = readLayerFile(contents, files, side / name, "picture", record->layerID)) {
                layer.image = gfx::Image::decode(*data);
                if (layer.image) {
                    layer.imageData = std::move(*data);
                } else {
                    skip(contents, "Skipped the picture of layer " + record->layerID + ": it is not an image");
                    keepUnreadable(name, std::move(*data));
                }
            }
        }
        auto labelName = labelArchiveName(record->layerID);
        if (auto data = readLayerFile(contents, files, side / labelName, "text label", record->layerID)) {
            layer.hasLabelArchive = true;
            if (auto label = TextLabelAttributes::fromArchivedData(*data)) {
                layer.label = *label;
            } else {
                skip(contents, "Skipped the text label of layer " + record->layerID + ": " + label.error().localizedDescription());
                keepUnreadable(labelName, std::move(*data));
            }
        }
        contents.layers.push_back(std::move(layer));
    }
    if (contents.recoveredFromLayerFiles)
        stackRebuiltLayers(contents.layers);
    contents.previewReadable = previewIsReadable(side, files);
    return contents;
}

}

} // namespace ornivel
