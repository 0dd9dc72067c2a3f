#pragma once

#include "platform/gfx/Image.h"

#include <cstdint>
#include <vector>

namespace gfx {

// The bitmap an Image shares among its copies. Rows are `stride` bytes;
// ARGB32 rows are 4-byte aligned as Cairo requires.
struct Image::Pixels {
    int width { 0 };
    int height { 0 };
    size_t stride { 0 };
    PixelFormat format { PixelFormat::ARGB32 };
    AlphaInfo alphaInfo { AlphaInfo::PremultipliedFirst };
    std::vector<uint8_t> data;

    // Takes room for `bytes` of bitmap without clearing it, offered to the
    // kernel for 2 MB pages (LargeBitmaps.h).
    void reserve(size_t bytes);
    // Sizes the bitmap to `bytes` zeroed bytes, in room taken as reserve does.
    void allocate(size_t bytes);
    // Sets the unused byte of each ARGB32 pixel in row y solid: Cairo leaves
    // it undefined in opaque pixels, and images keep it 0xFF.
    void makeRowOpaque(int y);

    const uint8_t* row(int y) const { return data.data() + static_cast<size_t>(y) * stride; }
    uint8_t* row(int y) { return data.data() + static_cast<size_t>(y) * stride; }
};

}
