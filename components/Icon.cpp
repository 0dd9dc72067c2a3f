// A settings row's icon: given images, or a bundle image name looked up at every read.
#include "components/Icon.h"

#include "platform/base/Bundle.h"

namespace ornivel {

// Builds an icon from a name or from images and resolves it when read. A stored image wins over
// the name, and nullopt comes back when neither yields an image. Both name lookups go through
// bundleImageNamed.
components::Icon components::Icon::named(std::string imageName)
{
    components::Icon icon;
    icon.imageName = std::move(imageName);
    return icon;
}

components::Icon components::Icon::withImages(gfx::Image image, gfx::Image highlightedImage)
{
    components::Icon icon;
    // An empty image leaves the optional unset, so the getters answer nullopt instead of handing
    // out an empty image.
    if (image)
        icon._image = std::move(image);
    if (highlightedImage)
        icon._highlightedImage = std::move(highlightedImage);
    return icon;
}

std::optional<gfx::Image> bundleImageNamed(const std::string& name)
{
    // "star" is looked up with the extension "png", while "star.png" already carries it and is
    // looked up with none.
    auto path = base::Bundle::main().pathForResource(name, name.ends_with(".png") ? "" : "png");
    if (!path)
        return std::nullopt;
    auto image = gfx::Image::fromFile(*path);
    if (!image)
        return std::nullopt;
    return image;
}

std::optional<gfx::Image> components::Icon::image() const
{
    if (_image)
        return _image;
    if (imageName)
        return bundleImageNamed(*imageName);
    return std::nullopt;
}

std::optional<std::string> components::Icon::highlightedImageName() const
{
    if (!imageName)
        return std::nullopt;
    return *imageName + "-highlighted";
}

std::optional<gfx::Image> components::Icon::highlightedImage() const
{
    if (_highlightedImage)
        return _highlightedImage;
    // There is no fallback to the normal image here; a caller that wants one has to call image()
    // itself.
    if (auto name = highlightedImageName())
        return bundleImageNamed(*name);
    return std::nullopt;
}

bool components::Icon::operator==(const components::Icon& other) const
{
    if (imageName && other.imageName)
        return *imageName == *other.imageName;
    return _image == other._image && _highlightedImage == other._highlightedImage;
}

} // namespace ornivel
