// Reads the text of a QR code from a picture, through the zxing library.
#include "platform/kit/QRCodeReader.h"

#include <ZXing/ReadBarcode.h>
#include <ZXing/TextUtfEncoding.h>

#include <cstdint>
#include <vector>

namespace kit {

std::optional<std::string> QRCodeReader::read(const gfx::Image& image)
{
    if (image.isNull())
        return std::nullopt;
    const int width = image.pixelWidth(), height = image.pixelHeight();
    std::vector<uint8_t> grey(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t argb = image.pixelARGB(x, y);
            int alpha = int(argb >> 24), red = int((argb >> 16) & 255), green = int((argb >> 8) & 255), blue = int(argb & 255);
            // The picture as it shows over white: premultiplied colour plus the white let through.
            grey[size_t(y) * size_t(width) + size_t(x)] = uint8_t((red * 299 + green * 587 + blue * 114) / 1000 + 255 - alpha);
        }
    std::vector<uint8_t> inverted(grey.size());
    for (size_t i = 0; i < grey.size(); ++i)
        inverted[i] = uint8_t(255 - grey[i]);
    // The local threshold misses some clean codes at a few pixels a module,
    // which one threshold for the whole picture reads.
    for (auto binarizer : { ZXing::Binarizer::LocalAverage, ZXing::Binarizer::GlobalHistogram }) {
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::QRCode).setTryHarder(true).setBinarizer(binarizer);
        for (const auto* pixels : { &grey, &inverted }) {
            auto result = ZXing::ReadBarcode({ pixels->data(), width, height, ZXing::ImageFormat::Lum }, hints);
            if (result.isValid())
                return ZXing::TextUtfEncoding::ToUtf8(result.text());
        }
    }
    return std::nullopt;
}

}
