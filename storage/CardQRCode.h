#pragma once

// The card side's QR code as the editor keeps it: its style, its centre and
// size in card pixels, and the text it carries (qrCodeStringg).

#include "platform/gfx/Rect.h"

#include <string>

namespace ornivel {

struct CardQRCode {
    std::string qrTemplate;
    gfx::Point qrCenter;
    gfx::Size qrSize;
    std::string qrCodeText;
};

} // namespace ornivel
