#pragma once

// Pictures compared pixel for pixel, and kept for people to look at.

#include "platform/gfx/Image.h"

#include <filesystem>
#include <string>

namespace walk {

// Empty when the two have the same size and pixels; else what differs.
std::string pictureDifference(const gfx::Image& expected, const gfx::Image& actual);

void keepPicture(const gfx::Image&, const std::filesystem::path&);

}
