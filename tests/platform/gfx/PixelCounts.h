#pragma once

#include "platform/gfx/Image.h"

#include <functional>

// How many pixels of two pictures of one size differ, counting only those
// `counted` (x, y) takes when given.
inline int differingPixels(const gfx::Image& first, const gfx::Image& second,
    const std::function<bool(int, int)>& counted = nullptr)
{
    int count = 0;
    for (int y = 0; y < first.pixelHeight(); ++y)
        for (int x = 0; x < first.pixelWidth(); ++x)
            count += (!counted || counted(x, y)) && first.pixelARGB(x, y) != second.pixelARGB(x, y);
    return count;
}

// How many pixels of a picture are not the colour of its top left one (what
// a drawing was laid on).
inline int pixelsOffTheBackground(const gfx::Image& image)
{
    int count = 0;
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = 0; x < image.pixelWidth(); ++x)
            count += image.pixelARGB(x, y) != image.pixelARGB(0, 0);
    return count;
}
