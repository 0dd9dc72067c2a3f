#pragma once

#include "platform/gfx/Image.h"

#include <ZXing/ReadBarcode.h>
#include <ZXing/TextUtfEncoding.h>

#include <string>
#include <vector>

namespace wizardtest {

// The text of the QR code in the picture, or "" when none reads. Transparent
// pixels count as white; codes with light modules on a dark ground are read
// inverted.
inline std::string decodeQR(const gfx::Image& image)
{
    int w = image.pixelWidth(), h = image.pixelHeight();
    std::vector<uint8_t> grey(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p = image.pixelARGB(x, y);
            int a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            grey[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>((r * 299 + g * 587 + b * 114) / 1000 + 255 - a);
        }
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode).setTryHarder(true);
    auto result = ZXing::ReadBarcode({ grey.data(), w, h, ZXing::ImageFormat::Lum }, hints);
    if (!result.isValid()) {
        for (auto& value : grey)
            value = static_cast<uint8_t>(255 - value);
        result = ZXing::ReadBarcode({ grey.data(), w, h, ZXing::ImageFormat::Lum }, hints);
    }
    return result.isValid() ? ZXing::TextUtfEncoding::ToUtf8(result.text()) : std::string {};
}

}
