#pragma once

#include "storage/CardSideFiles.h"
#include "storage/LayerAttributes.h"
#include "storage/QVDrawingLayer.h"
#include "storage/StorageFileOperations.h"
#include "storage/TextLabelAttributes.h"

#include "platform/gfx/Image.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What one side folder holds, read without views: each layer record with its
// attributes, picture and label. Damaged input is skipped item by item and
// every skip is logged, so a side opens with whatever can be read.
namespace ornivel {

struct CardSideLayerContents {
    std::shared_ptr<QVDrawingLayer> record;
    std::optional<LayerAttributes> attributes;
    gfx::Image image;
    base::Data imageData;
    bool hasLabelArchive { false };
    std::optional<TextLabelAttributes> label;
    // The files of the parts that could not be read, as they are: a save
    // writes them back unless it has that part anew.
    std::vector<CardSideFile> unreadableFiles;
};

struct CardSideContents {
    std::vector<CardSideLayerContents> layers;  // in list order, topmost first
    // The list was rebuilt from the layer files because "layers.txt" was
    // missing or unreadable.
    bool recoveredFromLayerFiles { false };
    // "flat.png" is there and is a picture; without one the gallery shows no
    // card, so whoever opens the side draws it again.
    bool previewReadable { false };
    std::vector<std::string> skipped;
};

namespace cardside {

// The image file of a layer kind: "jpg" for "Wallpaper", none for "Text",
// else "png".
std::optional<std::string> imageExtension(std::string_view layerName);
std::string labelArchiveName(std::string_view layerID);

// True when the side holds a layer's attribute archive (a file named by a
// UUID), from which read() can rebuild its list when "layers.txt" is gone.
bool holdsLayerFiles(const std::filesystem::path& side, const StorageFileOperations& = StorageFileOperations::system());

CardSideContents read(const std::filesystem::path& side, const StorageFileOperations& = StorageFileOperations::system());

}

} // namespace ornivel
