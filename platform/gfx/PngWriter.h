#pragma once

#include "platform/gfx/PngCompression.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace gfx {

// Writes a PNG of 8-bit grey (1 channel), RGB (3) or RGBA (4) rows in one pass.
// Rows are filtered in bands (libpng's filter choice), and each band is
// deflated as one piece of the zlib stream (ZlibPieces.h): by libdeflate, and
// for an export also a second way, keeping the smaller piece. Several threads
// take the bands' filtering and deflating in turn, so the file does not
// depend on which thread did what.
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
// also deflated by zlib, searching harder than libpng at its defaults: such
// files are never larger than libpng's (Cairo's writer), nor than the Fast
// encoding's. `bands` 0 picks one band per core for a large picture (and for
// an export whose rows deflate to a few kilobytes, tries zlib on them whole).
std::vector<uint8_t> writePng(const PngRows&, int compressionLevel = -1, size_t bands = 0,
    PngCompression = PngCompression::Fast);

}
