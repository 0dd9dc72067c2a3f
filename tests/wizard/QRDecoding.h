#pragma once

#include "platform/gfx/Image.h"
#include "platform/kit/QRCodeReader.h"

#include <string>

namespace wizardtest {

// The text of the QR code in the picture, or "" when none reads, as the
// program itself reads a card's code (transparent pixels count as white,
// light modules on a dark ground are read inverted).
inline std::string decodeQR(const gfx::Image& image)
{
    return kit::QRCodeReader::read(image).value_or("");
}

}
