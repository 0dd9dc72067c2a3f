#pragma once

#include "platform/gfx/Image.h"

#include <string>

namespace templatetests {

// What a phone camera reads from `image` as it lies on a white card: ZXing
// without its try-harder option, the picture read as it is and, as cameras
// do, inverted when that finds nothing. Empty when nothing is read.
std::string scanQR(const gfx::Image& image);

// `image`, whose modules are `modulePixels` wide, scaled down so that one
// module is about 3 pixels wide, blurred slightly and passed through a JPEG
// of quality 50: a printed card met by a phone camera.
gfx::Image degradeLikeACamera(const gfx::Image& image, double modulePixels);

void saveArtifact(const gfx::Image& image, const std::string& name);

}
