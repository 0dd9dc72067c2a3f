#pragma once

#include "storage/CardSideFiles.h"

#include "platform/base/Coding.h"
#include "platform/base/Value.h"
#include "platform/gfx/Image.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ui {
class ImageView;
}

// One layer of a card side: its identifier, its kind (told by the name), and
// the image view that shows it in the editor. "layers.txt" is an archive of
// these records; the views are never archived.
namespace ornivel {

class QVDrawingLayer : public base::Coding {
public:
    static constexpr const char* kClassName = "QVDrawingLayer";

    std::string layerID;
    std::string layerName;
    std::shared_ptr<ui::ImageView> imageView;
    std::shared_ptr<ui::ImageView> view;
    bool visible { false };
    int32_t transparency { 0 };

    // The encoded bytes the layer's picture was read from, with that picture.
    // A save writes these bytes again while the view still shows the same
    // picture, so a lossy wallpaper is not re-encoded (and degraded) each time.
    base::Data storedImageData;
    gfx::Image storedImage;
    // The files of this layer's parts that could not be read when the side
    // opened, kept as they were: a save writes them back unless it writes
    // that part anew, so a part this build cannot read is never lost.
    std::vector<CardSideFile> unreadableFiles;

    std::string className() const override { return kClassName; }
    void encodeWithCoder(base::KeyedArchiver&) const override;
    void initWithCoder(base::KeyedUnarchiver&) override;
};

} // namespace ornivel
