// What a phone camera reads from a QR picture lying on a white card.
#include "tests/templates/QRScanning.h"

#include "tests/support/TestEnvironment.h"

#include <ZXing/ReadBarcode.h>
#include <ZXing/TextUtfEncoding.h>

#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <fstream>
#include <vector>

namespace templatetests {

namespace {

// Turns the picture into one grey byte per pixel as it looks on white. A fully transparent pixel
// becomes 255, and black at alpha 128 becomes 0 + 127 = 127.
std::vector<uint8_t> luminance(const gfx::Image& image)
{
    int w = image.pixelWidth(), h = image.pixelHeight();
    std::vector<uint8_t> grey(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p = image.pixelARGB(x, y);
            int a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // Premultiplied: what is left of the alpha shows the white card.
            int lum = (r * 299 + g * 587 + b * 114) / 1000 + (255 - a);
            grey[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(std::min(lum, 255));
        }
    return grey;
}

// Returns an empty string when nothing valid is found. Harder search and rotation are switched
// off, so a code has to be upright and clear enough for the quick pass.
std::string read(const std::vector<uint8_t>& grey, int w, int h)
{
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode).setTryHarder(false).setTryRotate(false);
    auto result = ZXing::ReadBarcode({ grey.data(), w, h, ZXing::ImageFormat::Lum }, hints);
    return result.isValid() ? ZXing::TextUtfEncoding::ToUtf8(result.text()) : std::string {};
}

}

// Tries the picture as it is, then with the greys inverted, which covers light modules on a dark
// ground. An empty result means that neither attempt gave any text.
std::string scanQR(const gfx::Image& image)
{
    if (!image)
        return {};
    int w = image.pixelWidth(), h = image.pixelHeight();
    auto grey = luminance(image);
    auto text = read(grey, w, h);
    if (!text.empty())
        return text;
    for (auto& value : grey)
        value = static_cast<uint8_t>(255 - value);
    return read(grey, w, h);
}

gfx::Image degradeLikeACamera(const gfx::Image& image, double modulePixels)
{
    // Scales the picture so that one module is about 3 pixels wide. With 12-pixel modules the
    // factor is 0.25, and a 1200-pixel picture shrinks to 300.
    double factor = 3 / modulePixels;
    int w = std::max(1, static_cast<int>(std::lround(image.pixelWidth() * factor)));
    int h = std::max(1, static_cast<int>(std::lround(image.pixelHeight() * factor)));
    auto small = image.resized({ double(w), double(h) }, 1);

    // A slight blur: the 3 × 3 binomial kernel, edges repeated.
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    static constexpr int kernel[3] = { 1, 2, 1 };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sum[4] = { 0, 0, 0, 0 };
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    // Clamping repeats the edge pixels, so the weights add up to 16 at the border
                    // too and it does not darken.
                    uint32_t p = small.pixelARGB(std::clamp(x + dx, 0, w - 1), std::clamp(y + dy, 0, h - 1));
                    int weight = kernel[dx + 1] * kernel[dy + 1];
                    for (int c = 0; c < 4; ++c)
                        sum[c] += static_cast<int>((p >> (8 * c)) & 255) * weight;
                }
            uint32_t blurred = 0;
            // Adding 8 before dividing by 16 rounds to the nearest value. Each channel returns to
            // the bits it came from, so the pixel layout stays the same.
            for (int c = 0; c < 4; ++c)
                blurred |= static_cast<uint32_t>((sum[c] + 8) / 16) << (8 * c);
            std::memcpy(&out[(static_cast<size_t>(y) * w + x) * 4], &blurred, 4);
        }
    auto soft = gfx::Image::fromARGB32(w, h, out.data(), static_cast<size_t>(w) * 4);
    // JPEG has no alpha: flatten on the white card first.
    gfx::ImageContext card({ double(w), double(h) }, true, 1);
    card.context().setFillColor(gfx::Color::white());
    card.context().fillRect({ 0, 0, double(w), double(h) });
    card.context().drawImage(soft, gfx::Rect { 0, 0, double(w), double(h) });
    // The round trip through JPEG at quality 0.5 adds compression noise, and the result is opaque.
    return gfx::Image::decode(card.image().jpegData(0.5));
}

void saveArtifact(const gfx::Image& image, const std::string& name)
{
    auto png = image.pngData();
    std::ofstream(testsupport::artifactPath(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

}
