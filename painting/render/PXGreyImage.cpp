#include "painting/render/PXGreyImage.h"

#include <cmath>

namespace px {

std::shared_ptr<const PXGreyImage> PXDownsample(const std::shared_ptr<const PXGreyImage>& image, float maximumDimension)
{
    if (!image || (image->width <= maximumDimension && image->height <= maximumDimension))
        return image;
    int width, height;
    if (image->width > image->height) {
        width = static_cast<int>(maximumDimension);
        height = static_cast<int>(std::round(float(image->height) / float(image->width) * maximumDimension));
    } else {
        height = static_cast<int>(maximumDimension);
        width = static_cast<int>(std::round(float(image->width) / float(image->height) * maximumDimension));
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    auto result = std::make_shared<PXGreyImage>();
    result->width = width;
    result->height = height;
    result->pixels.resize(static_cast<size_t>(width) * height);
    // Each target pixel averages the source pixels its area covers.
    for (int y = 0; y < height; ++y) {
        int y0 = y * image->height / height, y1 = std::max(y0 + 1, (y + 1) * image->height / height);
        for (int x = 0; x < width; ++x) {
            int x0 = x * image->width / width, x1 = std::max(x0 + 1, (x + 1) * image->width / width);
            uint32_t sum = 0;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx)
                    sum += image->at(sx, sy);
            }
            uint32_t count = uint32_t((y1 - y0) * (x1 - x0));
            result->pixels[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>((sum + count / 2) / count);
        }
    }
    return result;
}

void PXTentBlur(PXGreyImage& image, int radius)
{
    if (radius <= 0 || image.pixels.empty())
        return;
    int width = image.width, height = image.height;
    // The tent kernel is separable: weights (r + 1 − |d|) in each direction.
    std::vector<uint32_t> rows(image.pixels.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t sum = 0;
            for (int d = -radius; d <= radius; ++d) {
                int sx = x + d;
                if (sx >= 0 && sx < width)
                    sum += uint32_t(radius + 1 - std::abs(d)) * image.at(sx, y);
            }
            rows[static_cast<size_t>(y) * width + x] = sum;
        }
    }
    uint32_t weight = uint32_t(radius + 1) * uint32_t(radius + 1);
    uint32_t divisor = weight * weight;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint64_t sum = 0;
            for (int d = -radius; d <= radius; ++d) {
                int sy = y + d;
                if (sy >= 0 && sy < height)
                    sum += uint64_t(radius + 1 - std::abs(d)) * rows[static_cast<size_t>(sy) * width + x];
            }
            image.pixels[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>((sum + divisor / 2) / divisor);
        }
    }
}

}
