// Recolours the connected region of similar colour around a start pixel.
#include "painting/render/PXFloodFill.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace px {

// Red sits in the top byte and alpha in the lowest: 0x11223344 gives red 0x11, green 0x22, blue
// 0x33 and alpha 0x44. The shifts leave higher bytes in place, and mkcolor masks them off.
FloodFill::Color FloodFill::imkcolor(uint32_t packed)
{
    return mkcolor(int32_t(packed >> 24), int32_t(packed >> 16), int32_t(packed >> 8), int32_t(packed));
}

FloodFill::Color FloodFill::mkcolor(int32_t red, int32_t green, int32_t blue, int32_t alpha)
{
    return { red & 0xFF, green & 0xFF, blue & 0xFF, alpha & 0xFF };
}

// Takes a byte offset, not a pixel number, and does no range check: the caller must make sure that
// four bytes from there lie inside the buffer.
FloodFill::Color FloodFill::getColorForIndex(int64_t index, std::span<const uint8_t> image)
{
    auto at = static_cast<size_t>(index);
    return { image[at], image[at + 1], image[at + 2], image[at + 3] };
}

FloodFill::Color FloodFill::getColor(int x, int y, std::span<const uint8_t> image, int width)
{
    return getColorForIndex(getIndex(x, y, width), image);
}

bool FloodFill::compareColorForPoint(int x, int y, std::span<const uint8_t> image, int width, int height, const Color& target)
{
    // This test must come before the read; it is what keeps the fill's neighbours inside the
    // buffer at the edges.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return false;
    return compareColor(getColor(x, y, image, width), target);
}

bool FloodFill::compareColor(const Color& color, const Color& target)
{
    return color == target || isColorsSimilar(color, target);
}

// The channel differences may average up to 25, which is a sum of 100. Differences of 30, 30, 40
// and 0 still count as similar; one more step in any channel gives 25.25 and does not.
bool FloodFill::isColorsSimilar(const Color& a, const Color& b)
{
    int32_t difference = std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue) + std::abs(a.alpha - b.alpha);
    return float(difference) * 0.25f <= 25;
}

// floodfill asks only about pixels that already match the target, so there the result is the
// pixel's own alpha.
int32_t FloodFill::getBlendingAlpha(const Color& pixel, const Color& target)
{
    if (pixel == target || isColorsSimilar(pixel, target) || pixel.alpha <= 100)
        return pixel.alpha;
    return 0;
}

// From alpha 101 up the replacement is taken whole. Below that the pixel keeps alpha / 255 of its
// colour: at alpha 51 a fifth stays, so 100 blended with 200 gives 20 + 160 = 180.
FloodFill::Color FloodFill::blendColor(const Color& pixel, const Color& replacement, int32_t alpha)
{
    if (alpha >= 101)
        return replacement;
    float x = float(alpha) / 255.0f;
    auto mix = [&](int32_t own, int32_t other) {
        return int32_t(float(own) * x) + int32_t(float(other) * (1 - x));
    };
    // A blended edge pixel keeps its own coverage, so anti-aliased edges stay
    // soft instead of turning transparent.
    return { mix(pixel.red, replacement.red), mix(pixel.green, replacement.green), mix(pixel.blue, replacement.blue),
        pixel.alpha == 0 ? replacement.alpha : pixel.alpha };
}

int FloodFill::floodfill(int x, int y, std::span<uint8_t> image, int width, int height,
    uint32_t origIntColor, uint32_t replacementIntColor)
{
    if (width <= 0 || height <= 0 || image.size() < size_t(width) * size_t(height) * 4)
        return 0;
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    Color target = imkcolor(origIntColor);
    Color replacement = imkcolor(replacementIntColor);
    // A replacement similar to the target would leave filled pixels still matching, and they would
    // be pushed again and again.
    if (compareColor(target, replacement))
        return 0;

    std::vector<std::pair<int, int>> stack { { x, y } };
    // Faint pixels keep their alpha and part of their colour, so they may still match after
    // blending and be visited again. The budget bounds the work, at 2000 visits for a 10 × 10
    // image; when it runs out the fill stops where it is.
    int64_t budget = 20 * int64_t(width) * height;
    while (!stack.empty() && budget-- > 0) {
        auto [px, py] = stack.back();
        stack.pop_back();
        Color pixel = getColor(px, py, image, width);
        // Tested again on leaving the stack, because several neighbours may have pushed the same
        // pixel and an earlier visit may have recoloured it. The start pixel was pushed without
        // any test.
        if (compareColor(pixel, target)) {
            Color result = blendColor(pixel, replacement, getBlendingAlpha(pixel, target));
            auto index = static_cast<size_t>(getIndex(px, py, width));
            image[index] = uint8_t(result.red);
            image[index + 1] = uint8_t(result.green);
            image[index + 2] = uint8_t(result.blue);
            image[index + 3] = uint8_t(result.alpha);
        }
        // Only the four direct neighbours connect, so the fill does not slip through a diagonal
        // gap.
        const std::pair<int, int> neighbours[] = { { px, py - 1 }, { px, py + 1 }, { px - 1, py }, { px + 1, py } };
        for (auto [nx, ny] : neighbours) {
            if (compareColorForPoint(nx, ny, image, width, height, target))
                stack.emplace_back(nx, ny);
        }
    }
    return 0;
}

}
