// Tests of the flood fill.
#include "painting/render/PXFloodFill.h"

#include <gtest/gtest.h>

#include <vector>

using namespace px;

namespace {

// Runs the fill in place on tiny RGBA byte vectors and reads pixels back to see how far it spread.
// The fill tests start from a uniform image and, where a border is needed, overwrite single pixels
// before calling floodfill. Those that expect no change compare the whole vector with a copy taken
// first. Blending is checked on its own, without an image.
std::vector<uint8_t> filled(int width, int height, FloodFill::Color color)
{
    std::vector<uint8_t> image;
    for (int i = 0; i < width * height; ++i) {
        for (int32_t channel : { color.red, color.green, color.blue, color.alpha })
            image.push_back(static_cast<uint8_t>(channel));
    }
    return image;
}

void setPixel(std::vector<uint8_t>& image, int x, int y, int width, FloodFill::Color color)
{
    auto index = static_cast<size_t>(FloodFill::getIndex(x, y, width));
    image[index] = uint8_t(color.red);
    image[index + 1] = uint8_t(color.green);
    image[index + 2] = uint8_t(color.blue);
    image[index + 3] = uint8_t(color.alpha);
}

// Packed with red in the top byte and alpha in the lowest, so kRed reads back as { 255, 0, 0, 255
// }.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFF0000FF;

}

TEST(FloodFill, FillsTheWholeConnectedRegion)
{
    auto image = filled(3, 3, { 255, 255, 255, 255 });
    FloodFill::floodfill(1, 1, image, 3, 3, kWhite, kRed);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(FloodFill::getColor(x, y, image, 3), (FloodFill::Color { 255, 0, 0, 255 }));
    }
}

TEST(FloodFill, SimilarityBoundsTheRegion)
{
    auto image = filled(4, 1, { 255, 255, 255, 255 });
    setPixel(image, 1, 0, 4, { 155, 255, 255, 255 }); // mean difference 25: filled
    setPixel(image, 2, 0, 4, { 151, 255, 255, 255 }); // 26: a border
    FloodFill::floodfill(0, 0, image, 4, 1, kWhite, kRed);
    EXPECT_EQ(FloodFill::getColor(1, 0, image, 4), (FloodFill::Color { 255, 0, 0, 255 }));
    EXPECT_EQ(FloodFill::getColor(2, 0, image, 4), (FloodFill::Color { 151, 255, 255, 255 }));
    // Still white although it matches the target: in a one-row image the border at x = 2 cuts it
    // off.
    EXPECT_EQ(FloodFill::getColor(3, 0, image, 4), (FloodFill::Color { 255, 255, 255, 255 }));
}

TEST(FloodFill, ReplacementLikeTheTargetChangesNothing)
{
    auto image = filled(2, 2, { 255, 255, 255, 255 });
    auto before = image;
    // The replacement differs from white by 15 in three channels, a mean of 45 / 4 = 11.25, which
    // still counts as similar.
    FloodFill::floodfill(0, 0, image, 2, 2, kWhite, 0xF0F0F0FF);
    EXPECT_EQ(image, before);
}

TEST(FloodFill, EdgePixelsBlendAndKeepTheirCoverage)
{
    FloodFill::Color replacement { 255, 0, 0, 255 };
    EXPECT_EQ(FloodFill::blendColor({ 0, 0, 0, 0 }, replacement, 0), (FloodFill::Color { 255, 0, 0, 255 }));
    EXPECT_EQ(FloodFill::blendColor({ 10, 10, 10, 200 }, replacement, 101), replacement);
    auto edge = FloodFill::blendColor({ 100, 100, 100, 50 }, replacement, 50);
    float x = 50 / 255.0f;
    // Each product is cut to a whole number before the sum, so the expected value does the same;
    // for green, int(19.6) is 19.
    EXPECT_EQ(edge.red, int32_t(100 * x) + int32_t(255 * (1 - x)));
    EXPECT_EQ(edge.green, int32_t(100 * x));
    EXPECT_EQ(edge.alpha, 50);
}

TEST(FloodFill, StartOutsideOrShortBufferTouchesNothing)
{
    auto image = filled(2, 2, { 255, 255, 255, 255 });
    auto before = image;
    FloodFill::floodfill(5, -1, image, 2, 2, kWhite, kRed);
    // Four pixels need 16 bytes and the span offers 8.
    FloodFill::floodfill(0, 0, std::span<uint8_t>(image.data(), 8), 2, 2, kWhite, kRed);
    EXPECT_EQ(image, before);
}
