#pragma once

#include "platform/gfx/Image.h"
#include "platform/kit/QRDocument.h"

#include <string>

namespace kit {

// The plain generator: one grey pixel a module (black dark, white light)
// with a one-module white border, scaled up by a whole factor.
class QRCodeGenerator {
public:
    // The null image when the text cannot be encoded or the factor is below 1.
    static gfx::Image generate(const std::string& text, QRErrorCorrection = QRErrorCorrection::M, int factor = 1);
};

}
