#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace gfx {

// Writes a PNG of 8-bit grey (1 channel), RGB (3) or RGBA (4) rows in one pass.
// Rows are filtered and deflated in bands on several threads; each band is
// primed with the end of the band before it, and the bands join into one
// zlib stream, so the file compresses about as well as a serial writer's.
struct PngRows {
    int width { 0 };
    int height { 0 };
    int channels { 4 };
    // Fills `out` (width × channels bytes) with row `y`. Called from several
    // threads at once, for different rows.
    std::function<void(int y, uint8_t* out)> row;
};

// `bands` 0 picks one band per core for a large picture.
std::vector<uint8_t> writePng(const PngRows&, int compressionLevel = 6, size_t bands = 0);

}
