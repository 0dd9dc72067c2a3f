#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace gfx {

class Image;

// A view of 8-bit pixel rows in memory (one or four channels a pixel).
struct PixelBuffer {
    uint8_t* data { nullptr };
    int width { 0 };
    int height { 0 };
    size_t rowBytes { 0 };

    uint8_t* row(int y) const { return data + static_cast<size_t>(y) * rowBytes; }
};

// Pixel operations of the kind the platform's vImage offered.

// Tent (bilinear-weighted box) convolution of one 8-bit plane with a
// kernel of kernelWidth × kernelHeight (odd sizes; an even size is made odd
// by adding one). Pixels outside the bitmap count as 0. Results round to
// nearest. `source` and `destination` must not overlap.
void tentConvolvePlanar8(const PixelBuffer& source, const PixelBuffer& destination, int kernelWidth, int kernelHeight);

// Separable convolution of four-channel 8-bit pixels with an integer kernel
// (odd length) applied down the columns first, then along the rows; each
// pass divides by `divisor` (rounding to nearest, clamped to 0…255) and
// extends the edge pixels outward. Channel order does not matter.
void convolveSeparable4Channel8(const PixelBuffer& source, const PixelBuffer& destination,
    std::span<const int16_t> kernel, int32_t divisor);

// Undoes premultiplication in place for four-channel pixels with alpha at
// `alphaIndex` (0 for ARGB byte order, 3 for RGBA).
void unpremultiply4Channel8(const PixelBuffer&, int alphaIndex);

// Splits four-channel pixels into four planes (channel i of every pixel
// into planes[i]); each plane has the source's width and height.
void splitChannels4Channel8(const PixelBuffer& source, const std::array<PixelBuffer, 4>& planes);

// Integer Gaussian kernel of 2·radius + 1 taps whose sum is returned, for
// convolveSeparable4Channel8.
int32_t gaussianKernel(int radius, std::span<int16_t> kernel);

// Blurs one 8-bit plane in place with a Gaussian of standard deviation
// `sigma` (three box passes each way), pixels outside counting as 0.
void gaussianBlurPlanar8(const PixelBuffer&, double sigma);

// A Gaussian blur of an image with the given radius in pixels (σ = radius / 2),
// edges extended. Returns the image unchanged when the radius is below 1.
Image gaussianBlur(const Image&, double radius);

}
