#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"

#include <string>
#include <string_view>

namespace px {

// Image, colour and text helpers of the engine and its panels.

// The bundle image "<name>-modern.<ext>" on current systems, else the plain one.
gfx::Image relevantImageNamed(std::string_view name);
// The image drawn once into a new transparent bitmap of its size and scale.
gfx::Image decodeImage(const gfx::Image&);
bool hasAlpha(const gfx::Image&);
bool reallyHasAlpha(const gfx::Image&);
// The image itself when both sides fit and it is upright; otherwise resized
// to `maximum` on its longer side (the other side rounded).
gfx::Image downsampleWithMaxDimension(const gfx::Image&, float maximum);
// Quarter turns (1 to 3) clockwise in the drawing sense; scale 1.
gfx::Image rotatedImage(const gfx::Image&, int quarterTurns);
gfx::Image grayScaleImage(const gfx::Image&);
gfx::Image cropImage(const gfx::Image&, const gfx::Rect&);
gfx::Image maskedImage(const gfx::Image&, const gfx::Image& mask);
// Gaussian blur whose kernel grows with the fraction of the smaller side.
gfx::Image gaussBlur(const gfx::Image&, float fraction);
// The kernel gaussBlur uses for an image of this point size.
std::vector<int16_t> gaussBlurKernel(gfx::Size, float fraction);

gfx::Color randomColor(bool includeAlpha);
gfx::Color saturatedRandomColor();
struct PXHueSaturationBrightness {
    float hue { 0 };
    float saturation { 0 };
    float brightness { 0 };
};
PXHueSaturationBrightness getHueSaturationBrightness(const gfx::Color&);

// Text comparison in which runs of digits compare by value.
int compareNumeric(std::string_view a, std::string_view b);

}
