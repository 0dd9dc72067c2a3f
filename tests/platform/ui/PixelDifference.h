#pragma once

#include "platform/gfx/Image.h"

#include <algorithm>
#include <cstdlib>

// Kept pixels are composited over what lies beneath instead of being drawn
// onto it; where antialiased edges, shadows and clips overlap, the 8-bit
// premultiplied steps may round a channel by a few levels. A wrong or stale
// picture differs by far more.
constexpr int kRounding = 4;

// The largest difference of any channel of any pixel (256 when the sizes differ).
inline int largestDifference(const gfx::Image& a, const gfx::Image& b)
{
    if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.pixelHeight(); ++y)
        for (int x = 0; x < a.pixelWidth(); ++x) {
            auto p = a.pixelARGB(x, y), q = b.pixelARGB(x, y);
            for (int shift = 0; shift < 32; shift += 8)
                largest = std::max(largest, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
        }
    return largest;
}
