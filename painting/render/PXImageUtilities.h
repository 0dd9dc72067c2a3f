#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Forward.h"
#include "platform/gfx/Image.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace px {

// Image, colour and text helpers of the engine and its panels.

// The bundle image "<name>-modern.<ext>" on current systems, else the plain one.
gfx::Image relevantImageNamed(std::string_view name);
// The image drawn once into a new transparent bitmap of its size and scale.
gfx::Image decodeImage(const gfx::Image&);
// Decoded up front, so that the first draw does not pay for it.
gfx::Image fastImageWithData(std::span<const uint8_t>);
gfx::Image fastImageWithContentsOfFile(const std::filesystem::path&);
// A copy with pixels of its own.
gfx::Image deepCopy(const gfx::Image&);
// The image as it comes back from a JPEG encoding at `quality` (0 to 1).
gfx::Image JPEGify(const gfx::Image&, double quality);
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

// Drawn upright, stretched to fill a new ARGB bitmap of `size` (sides
// truncated to whole pixels), scale 1.
gfx::Image resize(const gfx::Image&, gfx::Size);
// resize to the largest size of the image's shape that fits in `size`.
gfx::Image aspectFit(const gfx::Image&, gfx::Size);
// A `size` bitmap the image covers, centred and cropped. A non-zero offset
// moves the visible window by that many pixels along the axis on which the
// image overflows: right, or down when only its height overflows.
gfx::Image aspectFill(const gfx::Image&, gfx::Size, double offset = 0);
// Draws the image into `context` scaled to cover `rect` and centred on it;
// the overflow is not clipped.
void drawToFillRect(const gfx::Image&, gfx::Context&, const gfx::Rect&);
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
float hue(const gfx::Color&);
float saturation(const gfx::Color&);
float brightness(const gfx::Color&);
// Components of the colour's red-green-blue form (0 for patterns).
float red(const gfx::Color&);
float green(const gfx::Color&);
float blue(const gfx::Color&);
float alpha(const gfx::Color&);
// OpenGL ES 2 has no fixed-function current colour: the colour becomes the
// constant value of the generic vertex attribute `attribute`, which a program
// reads wherever that attribute's array is disabled.
void openGLSet(const gfx::Color&, unsigned attribute);

// Text comparison in which runs of digits compare by value.
int compareNumeric(std::string_view a, std::string_view b);

}
