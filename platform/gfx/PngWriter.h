#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace gfx {

// Writes a PNG of 8-bit grey (1 channel), RGB (3) or RGBA (4) rows in one pass.
// Rows are filtered in bands on several threads, then the whole filtered
// picture is deflated in one call: one stream compresses better than joined
// pieces, and a fast whole-buffer deflater costs less work than a thread per
// band running zlib.
struct PngRows {
    int width { 0 };
    int height { 0 };
    int channels { 4 };
    // Fills `out` (width × channels bytes) with row `y`. Called from several
    // threads at once, for different rows.
    std::function<void(int y, uint8_t* out)> row;
};

// `compressionLevel` runs from 0 (stored) to 12 (smallest, slowest); -1 picks
// the level that keeps files no larger than libpng's at its defaults for a
// fraction of its work. `bands` 0 picks one filtering band per core for a
// large picture.
std::vector<uint8_t> writePng(const PngRows&, int compressionLevel = -1, size_t bands = 0);

}
