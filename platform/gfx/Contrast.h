#pragma once
// How light a colour looks and how far two colours stand apart, as WCAG 2
// measures legibility: relative luminance and the contrast ratio.
#include "platform/gfx/Color.h"
#include <cstdint>

namespace gfx {

// 0 for black to 1 for white, from sRGB components 0 to 1 (alpha ignored).
double relativeLuminance(double red, double green, double blue);
double relativeLuminance(const Color&);
// Of an 0xAARRGGBB pixel, taken as opaque.
double relativeLuminanceOfPixel(uint32_t argb);

// (lighter + 0.05) / (darker + 0.05): 1 for the same luminance, 21 for black
// on white. WCAG asks 3 for large text and graphics, 4.5 for body text.
double contrastRatio(double luminance, double otherLuminance);
double contrastRatio(const Color&, const Color&);

// `preferred` where it stands at least `minimumRatio` from `background`
// (3, WCAG's bar for large text, by default), else `otherwise`.
Color inkReadableOn(const Color& background, const Color& preferred, const Color& otherwise, double minimumRatio = 3);

}
