// Choosing the ground of a layer preview by how dark the layer's ink is.
#include "editor/layers/LayerPreviewGround.h"
#include "platform/gfx/Contrast.h"

#include "platform/gfx/ImageContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ornivel {
namespace layerpreview {

namespace {

// WCAG's minimum contrast for graphics and large text.
constexpr double kReadableContrast = 3.0;
// At most this many pixels are read along each side of a picture.
constexpr int kSamplesPerSide = 160;

}

gfx::Color listGround()
{
    return gfx::Color::rgb8(0x06, 0x06, 0x06);
}

gfx::Color lightGround()
{
    return gfx::Color::rgb8(0xD9, 0xD9, 0xD9);
}

std::optional<gfx::Color> inkColor(const gfx::Image& picture)
{
    if (picture.isNull())
        return std::nullopt;
    int width = picture.pixelWidth(), height = picture.pixelHeight();
    if (width <= 0 || height <= 0)
        return std::nullopt;
    int stepX = std::max(1, width / kSamplesPerSide), stepY = std::max(1, height / kSamplesPerSide);
    // Premultiplied channels summed are the coverage-weighted colour.
    double red = 0, green = 0, blue = 0, coverage = 0;
    for (int y = 0; y < height; y += stepY) {
        for (int x = 0; x < width; x += stepX) {
            uint32_t argb = picture.pixelARGB(x, y);
            red += (argb >> 16) & 0xFF;
            green += (argb >> 8) & 0xFF;
            blue += argb & 0xFF;
            coverage += argb >> 24;
        }
    }
    if (coverage <= 0)
        return std::nullopt;
    return gfx::Color::rgb(red / coverage, green / coverage, blue / coverage);
}

gfx::Color groundFor(const gfx::Image& picture)
{
    auto ink = inkColor(picture);
    if (ink && gfx::contrastRatio(*ink, listGround()) < kReadableContrast)
        return lightGround();
    return listGround();
}

gfx::Image onCheckerGround(const gfx::Image& picture)
{
    if (picture.isNull())
        return picture;
    auto size = picture.size();
    gfx::ImageContext context(size, true, picture.scale());
    auto& c = context.context();
    // Squares of a tenth of the shorter side, so a thumbnail still shows them.
    double side = std::max(1.0, std::min(size.width, size.height) / 10);
    c.setFillColor(gfx::Color::rgb8(0x3C, 0x3C, 0x3C));
    c.fillRect({ { 0, 0 }, size });
    c.setFillColor(gfx::Color::rgb8(0x5A, 0x5A, 0x5A));
    for (int row = 0; row * side < size.height; ++row)
        for (int column = row % 2; column * side < size.width; column += 2)
            c.fillRect({ column * side, row * side, side, side });
    c.drawImage(picture, { { 0, 0 }, size });
    auto result = context.image();
    return result ? result : picture;
}

}

} // namespace ornivel
