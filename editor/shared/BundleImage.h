#pragma once

#include "platform/gfx/Image.h"

#include <string_view>

// A picture of the app's resources by name ("arrowLeft", "layer_hidden"); a
// null image when the resource is missing or unreadable.
namespace ornivel {

gfx::Image bundleImage(std::string_view name, std::string_view type = "png");

} // namespace ornivel
