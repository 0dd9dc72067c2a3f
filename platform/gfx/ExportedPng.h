#pragma once

#include "platform/gfx/Image.h"

#include <cstdint>
#include <vector>

namespace gfx {

// The PNG of a picture that leaves the app (a card export, a picture saved to
// the photo folder or shared): never larger than Cairo's own writer makes
// (PngCompression::NeverLargerThanLibpng), at the cost of zlib's deeper search.
// The app's own files take Image::pngData's fast pieces. Empty for
// the null image.
std::vector<uint8_t> exportedPngData(const Image&);

}
