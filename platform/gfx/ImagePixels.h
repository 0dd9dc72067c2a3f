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

    const uint8_t* row(int y) const { return data.data() + static_cast<size_t>(y) * stride; }
    uint8_t* row(int y) { return data.data() + static_cast<size_t>(y) * stride; }
};

}
