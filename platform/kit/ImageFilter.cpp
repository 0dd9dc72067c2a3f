// Colour filters as 4 × 5 matrices applied to each pixel.
#include "platform/kit/ImageFilter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kit {

namespace {

// Saturation matrix around the Rec. 601 luminance weights.
constexpr std::array<double, 20> saturation(double s)
{
    // The weights add up to 1, so greys keep their value at any s. At 0 all three rows equal the
    // weights and give luminance, at 1 the matrix is the identity, and above 1 the other channels
    // are subtracted: at 1.6 red keeps 1.4206 of itself and loses 0.3522 of green.
    constexpr double r = 0.299, g = 0.587, b = 0.114;
    return { r * (1 - s) + s, g * (1 - s), b * (1 - s), 0, 0,
        r * (1 - s), g * (1 - s) + s, b * (1 - s), 0, 0,
        r * (1 - s), g * (1 - s), b * (1 - s) + s, 0, 0,
        0, 0, 0, 1, 0 };
}

// Each matrix is read row by row: a row makes one of red, green, blue and alpha from the four
// inputs plus a constant on the 0 to 1 scale. Fade maps black to 0.12 and white to 0.92.
const ImageFilter filters[] = {
    { "Original", { 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0 } },
    { "Mono", saturation(0) },
    { "Sepia", { 0.393, 0.769, 0.189, 0, 0, 0.349, 0.686, 0.168, 0, 0, 0.272, 0.534, 0.131, 0, 0, 0, 0, 0, 1, 0 } },
    { "Vivid", saturation(1.6) },
    { "Fade", { 0.8, 0, 0, 0, 0.12, 0, 0.8, 0, 0, 0.12, 0, 0, 0.8, 0, 0.12, 0, 0, 0, 1, 0 } },
    { "Warm", { 1.1, 0, 0, 0, 0.03, 0, 1.0, 0, 0, 0.01, 0, 0, 0.85, 0, 0, 0, 0, 0, 1, 0 } },
    { "Cool", { 0.88, 0, 0, 0, 0, 0, 1.0, 0, 0, 0.01, 0, 0, 1.12, 0, 0.04, 0, 0, 0, 1, 0 } },
    { "Invert", { -1, 0, 0, 0, 1, 0, -1, 0, 0, 1, 0, 0, -1, 0, 1, 0, 0, 0, 1, 0 } },
};

uint8_t channel(double value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); }

}

std::span<const ImageFilter> ImageFilter::all() { return filters; }

gfx::Image ImageFilter::apply(const gfx::Image& image) const
{
    if (image.isNull())
        return {};
    int w = image.pixelWidth(), h = image.pixelHeight();
    // Widening before the multiplication keeps a large picture's pixel count from overflowing int.
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    const auto& m = matrix;
    // Pictures hold long runs of one colour: a pixel like the one before it
    // takes the same colour without the sums.
    uint32_t lastIn = 0, lastOut = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t p = image.pixelARGB(x, y);
            double a = (p >> 24) / 255.0;
            if (a <= 0) {
                // Fully transparent stays so: a filter never paints the empty card around a layer.
                out[static_cast<size_t>(y) * w + x] = 0;
                continue;
            }
            // The starting lastIn of 0 cannot match by accident, since pixels with zero alpha have
            // already been handled above.
            if (p == lastIn) {
                out[static_cast<size_t>(y) * w + x] = lastOut;
                continue;
            }
            // The matrix works on plain colour, so premultiplied channels are divided by alpha
            // first: 0x80400000 gives a red of 0.5. The zero-alpha case has left the loop body by
            // now, so the division is defined.
            double r = ((p >> 16) & 255) / 255.0 / a, g = ((p >> 8) & 255) / 255.0 / a, b = (p & 255) / 255.0 / a;
            double nr = m[0] * r + m[1] * g + m[2] * b + m[3] * a + m[4];
            double ng = m[5] * r + m[6] * g + m[7] * b + m[8] * a + m[9];
            double nb = m[10] * r + m[11] * g + m[12] * b + m[13] * a + m[14];
            double na = std::clamp(m[15] * r + m[16] * g + m[17] * b + m[18] * a + m[19], 0.0, 1.0);
            lastIn = p;
            // Colours are clamped before they are multiplied by the new alpha, so no channel
            // exceeds it. Invert turns 0x80400000 into 0x80408080.
            lastOut = uint32_t(channel(na)) << 24 | uint32_t(channel(std::clamp(nr, 0.0, 1.0) * na)) << 16
                | uint32_t(channel(std::clamp(ng, 0.0, 1.0) * na)) << 8 | channel(std::clamp(nb, 0.0, 1.0) * na);
            out[static_cast<size_t>(y) * w + x] = lastOut;
        }
    }
    // The source's scale is passed on with the same pixel size, so the result keeps its size in
    // points.
    return gfx::Image::fromARGB32(w, h, reinterpret_cast<const uint8_t*>(out.data()), static_cast<size_t>(w) * 4,
        gfx::AlphaInfo::PremultipliedFirst, image.scale());
}

}
