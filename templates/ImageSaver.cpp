// Writes one picture to the photo library and keeps itself alive until it hears back.
#include "templates/ImageSaver.h"

#include "platform/base/Log.h"
#include "platform/sys/PhotoLibrary.h"

namespace ornivel {

std::shared_ptr<ImageSaver> ImageSaver::create()
{
    struct Constructible : ImageSaver { };
    return std::make_shared<Constructible>();
}

void ImageSaver::writeToPhotoAlbum(const gfx::Image& image)
{
    sys::PhotoLibrary::shared().writeImageToSavedPhotosAlbum(image,
        [self = shared_from_this(), image](std::optional<base::Error> error) { self->saveError(image, error, nullptr); });
}

void ImageSaver::saveError(const gfx::Image&, const std::optional<base::Error>& error, void*)
{
    base::log("Save finished!");
    if (finished)
        finished(error);
}

} // namespace ornivel
