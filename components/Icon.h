#pragma once

#include "platform/gfx/Image.h"

#include <optional>
#include <string>

namespace ornivel {
namespace components {

// A settings row's icon: images given directly, or the name of a bundle image
// (with its "-highlighted" variant), looked up again at every read.
struct Icon {
    static Icon named(std::string imageName);
    static Icon withImages(gfx::Image image, gfx::Image highlightedImage = {});

    std::optional<gfx::Image> image() const;
    std::optional<std::string> highlightedImageName() const;
    std::optional<gfx::Image> highlightedImage() const;

    // Icons with names compare their names only; otherwise their images.
    bool operator==(const Icon&) const;

    std::optional<gfx::Image> _image;
    std::optional<gfx::Image> _highlightedImage;
    std::optional<std::string> imageName;
};

}

// A PNG of the main bundle by name; none when the bundle has no such image.
std::optional<gfx::Image> bundleImageNamed(const std::string& name);

} // namespace ornivel
