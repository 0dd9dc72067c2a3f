// An 8-bit grey bitmap, the form of a stamp, with downsampling and blur.
#include "painting/render/PXGreyImage.h"

#include "platform/gfx/Image.h"
#include "platform/gfx/ImageProcessing.h"

#include <cmath>

namespace px {

// Shrinks and softens grey bitmaps and turns them into platform images. PXDownsample leaves its
// source untouched and returns a new bitmap, or the same shared pointer when nothing needs
// shrinking, null included. PXTentBlur instead replaces the pixels of the bitmap it is given.
std::shared_ptr<const PXGreyImage> PXDownsample(const std::shared_ptr<const PXGreyImage>& image, float maximumDimension)
{
    if (!image || (image->width <= maximumDimension && image->height <= maximumDimension))
        return image;
    int width, height;
    if (image->width > image->height) {
        width = static_cast<int>(maximumDimension);
        // The shorter side keeps the proportions: 400 by 100 with a maximum of 64 becomes 64 by
        // 16.
        height = static_cast<int>(std::round(float(image->height) / float(image->width) * maximumDimension));
    } else {
        height = static_cast<int>(maximumDimension);
        width = static_cast<int>(std::round(float(image->width) / float(image->height) * maximumDimension));
    }
    // Rounding can reach 0 for thin pictures: 1000 by 3 at 64 gives 0.192, so the height is raised
    // to 1.
    width = std::max(width, 1);
    height = std::max(height, 1);
    auto result = std::make_shared<PXGreyImage>();
    result->width = width;
    result->height = height;
    result->pixels.resize(static_cast<size_t>(width) * height);
    // Each target pixel averages the source pixels its area covers.
    for (int y = 0; y < height; ++y) {
        // A band ends where the next begins, so no row is skipped or counted twice: 5 rows into 2
        // give rows 0 to 1 and 2 to 4.
        int y0 = y * image->height / height, y1 = std::max(y0 + 1, (y + 1) * image->height / height);
        for (int x = 0; x < width; ++x) {
            int x0 = x * image->width / width, x1 = std::max(x0 + 1, (x + 1) * image->width / width);
            uint32_t sum = 0;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx)
                    sum += image->at(sx, sy);
            }
            // Adding half the count rounds to nearest: a sum of 7 over 4 pixels gives 2, not 1.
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
    // The convolution reads neighbours of each pixel, so it writes to a second buffer that then
    // replaces the first.
    std::vector<uint8_t> blurred(image.pixels.size());
    gfx::PixelBuffer source { image.pixels.data(), image.width, image.height, static_cast<size_t>(image.width) };
    gfx::PixelBuffer destination { blurred.data(), image.width, image.height, static_cast<size_t>(image.width) };
    gfx::tentConvolvePlanar8(source, destination, 2 * radius + 1, 2 * radius + 1);
    image.pixels = std::move(blurred);
}

gfx::Image PXGreyImage::image() const
{
    if (pixels.empty())
        return {};
    return gfx::Image::fromGrey8(width, height, pixels.data(), static_cast<size_t>(width));
}

}
