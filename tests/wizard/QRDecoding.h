#pragma once

#include "platform/gfx/Image.h"

#include <ZXing/ReadBarcode.h>
#include <ZXing/TextUtfEncoding.h>

#include <string>
#include <vector>

namespace wizardtest {

// The text of the QR code in the picture, or "" when none reads. Transparent
// pixels count as white; codes with light modules on a dark ground are read
// inverted. Like a camera scanner, it thresholds the picture a second way
// when the first finds no code: the local-average threshold alone misses
// some clean codes of two or three pixels a module at particular sub-pixel
// positions, which one threshold for the whole picture reads.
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
    std::vector<uint8_t> inverted(grey.size());
    for (size_t i = 0; i < grey.size(); ++i)
        inverted[i] = static_cast<uint8_t>(255 - grey[i]);
    for (auto binarizer : { ZXing::Binarizer::LocalAverage, ZXing::Binarizer::GlobalHistogram }) {
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::QRCode).setTryHarder(true).setBinarizer(binarizer);
        for (const auto* pixels : { &grey, &inverted }) {
            auto result = ZXing::ReadBarcode({ pixels->data(), w, h, ZXing::ImageFormat::Lum }, hints);
            if (result.isValid())
                return ZXing::TextUtfEncoding::ToUtf8(result.text());
        }
    }
    return {};
}

}
