#pragma once

#include "platform/gfx/PngCompression.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace gfx {

// Writes a PNG of 8-bit grey (1 channel), RGB (3) or RGBA (4) rows in one pass.
// Rows are filtered in bands on several threads (libpng's filter choice),
// then the whole filtered picture is deflated in one stream: one stream
// compresses better than joined pieces.
struct PngRows {
    int width { 0 };
    int height { 0 };
    int channels { 4 };
    // Fills `out` (width × channels bytes) with row `y`. Called from several
    // threads at once, for different rows.
    std::function<void(int y, uint8_t* out)> row;
};

// `compressionLevel` runs from 0 (stored) to 12 (smallest, slowest) of
// libdeflate; -1 picks libdeflate's level for the kind of rows. With
// `NeverLargerThanLibpng` (and level -1), pictures up to card export size are
// also deflated with zlib as libpng at its defaults does, keeping the smaller
// stream: such files are never larger than libpng's (Cairo's writer), at the
// cost of zlib's time. `bands` 0 picks one filtering band per core for a
// large picture.
std::vector<uint8_t> writePng(const PngRows&, int compressionLevel = -1, size_t bands = 0,
    PngCompression = PngCompression::Fast);

}
