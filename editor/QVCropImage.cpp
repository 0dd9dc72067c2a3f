// Trimming pictures to their visible pixels.
#include "editor/QVCropImage.h"

#include "platform/gfx/BitmapContext.h"
#include "platform/gfx/Context.h"

namespace ornivel {

QVCropImage::ARGBBitmap QVCropImage::newARGBBitmapContextFromImage(const gfx::Image& image) const
{
    ARGBBitmap bitmap;
    if (!image)
        return bitmap;
    int width = image.pixelWidth();
    int height = image.pixelHeight();
    if (width <= 0 || height <= 0)
        return bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixels.assign(size_t(width) * 4 * size_t(height), 0);
    gfx::BitmapContext context(bitmap.pixels.data(), width, height, size_t(width) * 4, gfx::BitmapFormat::ARGB8PremultipliedFirst);
    // Laid as the platform lays a bitmap: its first row on top of the memory.
    context.context().drawImageBottomUp(gfx::Rect(0, 0, width, height), image);
    context.flush();
    return bitmap;
}

std::optional<gfx::Rect> QVCropImage::cropRecty(const gfx::Image& image) const
{
    auto bitmap = newARGBBitmapContextFromImage(image);
    if (bitmap.pixels.empty())
        return std::nullopt;
    int minX = bitmap.width;
    int minY = bitmap.height;
    int maxX = -1;
    int maxY = -1;
    const uint8_t* row = bitmap.pixels.data();
    for (int y = 0; y < bitmap.height; ++y, row += size_t(bitmap.width) * 4) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (row[size_t(x) * 4] == 0)
                continue;
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0)
        return std::nullopt;
    // Both ends are visible pixels, so the span counts them both.
    return gfx::Rect(minX, minY, maxX - minX + 1, maxY - minY + 1);
}

} // namespace ornivel
