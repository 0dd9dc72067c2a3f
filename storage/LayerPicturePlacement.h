#pragma once

#include "platform/gfx/Image.h"
#include "platform/gfx/Rect.h"

#include <optional>

// The image steps of putting a picture or a QR code on a card layer.
namespace ornivel {
namespace layerpicture {

// The image drawn to fit a size of `size` pixels (scale 1, not opaque),
// keeping its proportions and centred along the free axis. No image gives a
// transparent image of that size (and the console line "could not scale image"
// when even that cannot be made).
gfx::Image scaleImage(const gfx::Image&, gfx::Size size);

// The part of the image's bitmap inside `pixels`, as a new image at scale 1;
// none for no image or an empty cut.
gfx::Image cropImage(const gfx::Image&, const gfx::Rect& pixels);

// The frame size of a placed picture on a card of `cardSize`: as high as the
// card's shorter side, as wide as the trimmed picture's proportions give. A QR
// code whose image is at least as high as wide is a third of that.
// `trim` is the visible part in pixels (QVCropImage). None for a trim of
// zero width or height, which has no proportions.
std::optional<gfx::Size> placedSize(const gfx::Rect& trim, gfx::Size cardSize, bool isQRCode, gfx::Size qrImageSize = {});

}

} // namespace ornivel
