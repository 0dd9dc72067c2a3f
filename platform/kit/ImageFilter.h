#pragma once

#include "platform/gfx/Image.h"

#include <array>
#include <span>
#include <string>

namespace kit {

// A colour filter: a 4 × 5 matrix applied to each pixel's straight (not
// premultiplied) red, green, blue and alpha, each row giving one output
// channel as a weighted sum of the inputs plus a constant (all 0…1).
struct ImageFilter {
    std::string name;
    std::array<double, 20> matrix;

    gfx::Image apply(const gfx::Image&) const;

    // The filters the filter screen offers, "Original" first.
    static std::span<const ImageFilter> all();
};

}
