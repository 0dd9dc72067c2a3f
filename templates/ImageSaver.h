#pragma once

#include "platform/base/Error.h"
#include "platform/gfx/Image.h"

#include <functional>
#include <memory>
#include <optional>

// Writes one picture to the photo library and hears how it went. A saver
// keeps itself alive until the library has called back.
namespace ornivel {

class ImageSaver : public std::enable_shared_from_this<ImageSaver> {
public:
    static std::shared_ptr<ImageSaver> create();
    virtual ~ImageSaver() = default;

    void writeToPhotoAlbum(const gfx::Image& image);
    // The library's call-back (main thread): logs "Save finished!" and passes
    // the outcome on to `finished`.
    void saveError(const gfx::Image& image, const std::optional<base::Error>& error, void* contextInfo);

    // Told the outcome once the library has answered: no error means saved.
    std::function<void(const std::optional<base::Error>&)> finished;

protected:
    ImageSaver() = default;
};

} // namespace ornivel
