#pragma once

#include "platform/gfx/Image.h"

#include <optional>
#include <string>

namespace kit {

// Reads the text of the QR code a picture shows, as a phone's scanner
// would: transparent pixels count as white, and a code of light modules on
// a dark ground is read too.
class QRCodeReader {
public:
    // None when the picture shows no code that reads.
    static std::optional<std::string> read(const gfx::Image&);
};

}
