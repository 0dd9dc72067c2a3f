#pragma once

#include "platform/gfx/Image.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace px {

// An 8-bit grey bitmap without alpha, rows top to bottom, no padding:
// the form of a stamp (white where the brush deposits paint).
struct PXGreyImage {
    int width { 0 };
    int height { 0 };
    std::vector<uint8_t> pixels;

    // The bitmap as a platform image (8-bit grey, scale 1).
    gfx::Image image() const;
    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool operator==(const PXGreyImage&) const = default;
};

// Box-filtered reduction to at most `maximumDimension` pixels on the longer
// side (the image itself when it already fits).
std::shared_ptr<const PXGreyImage> PXDownsample(const std::shared_ptr<const PXGreyImage>&, float maximumDimension);

// Tent (triangle) convolution with a (2r+1)² kernel, pixels outside the
// bitmap counting as 0.
void PXTentBlur(PXGreyImage&, int radius);

}
