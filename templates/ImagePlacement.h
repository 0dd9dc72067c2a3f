#pragma once
// A picture drawn into a canvas of another shape, fitted whole or filling it:
// the card exports and the template previews draw their pictures this way.

#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Size.h"

#include <optional>

// The image drawn into a width × height canvas (scale 1) so that it fits
// whole, centred; a square image is inset by 15 % of its fitted width. With
// `fill` and a background the canvas is first filled with it. Null for a null
// image.
namespace ornivel {

gfx::Image drawImageFitted(const gfx::Image&, bool fill, const std::optional<gfx::Color>& background, double width, double height);
// As above, but scaled to cover the canvas, centred, the overflow cut off.
gfx::Image drawImageFilled(const gfx::Image&, bool fill, const std::optional<gfx::Color>& background, double width, double height);
// The size the image takes fitted into width × height; none for a null image.
std::optional<gfx::Size> aspectFitSize(const gfx::Image&, double width, double height);

} // namespace ornivel
