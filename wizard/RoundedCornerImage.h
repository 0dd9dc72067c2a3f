#pragma once

#include "platform/gfx/Image.h"

#include <optional>

// A card picture on a white rounded plate: the picture inset by `inset` on
// every side, clipped to the plate's rounded corners, with `overlay` drawn on
// a small white rounded badge (a quarter of the picture's width, a sixth of
// its height, half the corner radius) in the middle. At the picture's scale;
// none for a picture without pixels.
//
// Nothing in the wizard's flows uses it yet.
namespace ornivel {

std::optional<gfx::Image> roundedCornerImage(const gfx::Image& picture, const gfx::Image& overlay, double inset, double cornerRadius);

} // namespace ornivel
