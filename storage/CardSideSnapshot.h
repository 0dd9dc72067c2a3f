#pragma once

#include "storage/CardSideFiles.h"
#include "storage/LayerAttributes.h"
#include "storage/QVDrawingLayer.h"
#include "storage/TextLabelAttributes.h"

#include "platform/gfx/Image.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

// A card side as it is to be stored, taken from the editor on the main
// thread: copies of the records, the geometry of their views, their pictures
// and labels. It holds no view, so it can be encoded and written elsewhere.
namespace ornivel {

struct CardSideSnapshot {
    struct Layer {
        // A copy of the record: what "layers.txt" stores.
        std::shared_ptr<QVDrawingLayer> record;
        // Absent for a record without an image view: it gets no files.
        std::optional<LayerAttributes> attributes;
        gfx::Image image;
        // Bytes to write instead of encoding `image` (the picture as it was read).
        base::Data imageData;
        std::optional<TextLabelAttributes> label;
        // Files of parts that could not be read when the side opened: written
        // as they are where the layer has no file of that name.
        std::vector<CardSideFile> unreadableFiles;
    };

    std::vector<Layer> layers;
    gfx::Image flatImage;

    enum class Purpose { Save, Autosave };
    // Every file of the side. The ordinary save archives the attributes with
    // secure coding, the autosave without, as older copies were written.
    CardSideFiles files(Purpose, const std::filesystem::path& sideForMessages = {}) const;
};

} // namespace ornivel
