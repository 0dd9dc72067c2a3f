// WCAG 2's relative luminance and contrast ratio.
#include "platform/gfx/Contrast.h"
#include <algorithm>
#include <cmath>

namespace gfx {
namespace {

// sRGB's own cut-off; the 0.03928 of older WCAG texts gives the same result
// for every 8-bit value.
double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}

double relativeLuminance(double red, double green, double blue)
{
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

double relativeLuminance(const Color& color)
{
    auto rgba = color.rgba().value_or(RGBA {});
    return relativeLuminance(rgba.red, rgba.green, rgba.blue);
}

double relativeLuminanceOfPixel(uint32_t argb)
{
    return relativeLuminance(((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0);
}

double contrastRatio(double luminance, double otherLuminance)
{
    return (std::max(luminance, otherLuminance) + 0.05) / (std::min(luminance, otherLuminance) + 0.05);
}

double contrastRatio(const Color& color, const Color& other)
{
    return contrastRatio(relativeLuminance(color), relativeLuminance(other));
}

Color inkReadableOn(const Color& background, const Color& preferred, const Color& otherwise, double minimumRatio)
{
    return contrastRatio(preferred, background) >= minimumRatio ? preferred : otherwise;
}

}
