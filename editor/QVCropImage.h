#pragma once

#include "platform/gfx/Image.h"
#include "platform/gfx/Rect.h"

#include <cstdint>
#include <optional>
#include <vector>

// Finds the part of a picture that shows anything: the pixel rectangle
// spanned by its pixels whose alpha is not zero. Placed pictures, QR codes,
// design patterns and painted strokes are trimmed to it.
namespace ornivel {

class QVCropImage {
public:
    // The rectangle in pixels, last column and row included; none for a
    // picture without a visible pixel (or without a bitmap), which callers
    // treat as nothing to place.
    std::optional<gfx::Rect> cropRecty(const gfx::Image&) const;

    // The picture drawn into premultiplied ARGB memory (alpha first, 8 bits
    // per component, width × 4 bytes per row); empty when no bitmap can be made.
    struct ARGBBitmap {
        int width { 0 };
        int height { 0 };
        std::vector<uint8_t> pixels;
    };
    ARGBBitmap newARGBBitmapContextFromImage(const gfx::Image&) const;
};

} // namespace ornivel
