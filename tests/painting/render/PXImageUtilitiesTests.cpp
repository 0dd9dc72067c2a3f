#include "painting/model/PXArrayAdditions.h"
#include "painting/render/PXImageUtilities.h"

#include <gtest/gtest.h>

#include <memory>

using namespace px;

namespace {

gfx::Image solid(int width, int height, uint32_t argb)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, argb);
    return gfx::Image::fromARGB32(width, height, reinterpret_cast<const uint8_t*>(pixels.data()), static_cast<size_t>(width) * 4);
}

}

TEST(PXImageUtilities, DownsampleKeepsTheAspectAndSmallUprightImages)
{
    EXPECT_EQ(downsampleWithMaxDimension(solid(400, 300, 0xFF00FF00), 100).size(), gfx::Size(100, 75));
    EXPECT_EQ(downsampleWithMaxDimension(solid(300, 400, 0xFF00FF00), 100).size(), gfx::Size(75, 100));
    auto small = solid(80, 60, 0xFF00FF00);
    EXPECT_EQ(downsampleWithMaxDimension(small, 100), small);
}

TEST(PXImageUtilities, AlphaTestsLookAtThePixels)
{
    auto opaque = solid(4, 4, 0xFF336699);
    EXPECT_TRUE(hasAlpha(opaque));
    EXPECT_FALSE(reallyHasAlpha(opaque));
    EXPECT_TRUE(reallyHasAlpha(solid(4, 4, 0x80000000)));
}

TEST(PXImageUtilities, RotationCropAndBlurSizes)
{
    auto image = solid(40, 20, 0xFFFF0000);
    EXPECT_EQ(rotatedImage(image, 1).size(), gfx::Size(20, 40));
    EXPECT_EQ(rotatedImage(image, 2).size(), gfx::Size(40, 20));
    EXPECT_EQ(cropImage(image, { 5, 5, 10, 8 }).size(), gfx::Size(10, 8));
    EXPECT_EQ(gaussBlurKernel({ 200, 100 }, 0.5f).size(), 5u);
    EXPECT_EQ(gaussBlurKernel({ 200, 100 }, 0).size(), 1u);
    auto blurred = gaussBlur(image, 0);
    EXPECT_EQ(blurred.pixelARGB(10, 10), image.pixelARGB(10, 10));
}

TEST(PXImageUtilities, ColoursAndNumericText)
{
    EXPECT_EQ(randomColor(false).alpha(), 1);
    double alpha = randomColor(true).alpha();
    EXPECT_GE(alpha, 0.5);
    EXPECT_LE(alpha, 1);
    auto grey = getHueSaturationBrightness(gfx::Color::grey(0.4));
    EXPECT_EQ(grey.hue, 0);
    EXPECT_EQ(grey.saturation, 0);
    EXPECT_FLOAT_EQ(grey.brightness, 0.4f);
    EXPECT_LT(compareNumeric("Painting 2", "Painting 10"), 0);
    EXPECT_LT(compareNumeric("name9", "name10"), 0);
    EXPECT_EQ(compareNumeric("same", "same"), 0);
}

TEST(PXArrayAdditions, MapFilterNeighboursAndReplicas)
{
    std::vector<int> numbers { 1, 1, 2, 1 };
    EXPECT_EQ(arrayByRemovingDuplicateNeighbors(numbers), (std::vector<int> { 1, 2, 1 }));
    EXPECT_EQ(map(numbers, [](int n) { return n * 2; }), (std::vector<int> { 2, 2, 4, 2 }));
    EXPECT_EQ(filter(numbers, [](int n) { return n > 1; }), (std::vector<int> { 2 }));
    auto original = std::make_shared<int>(7);
    auto copies = arrayByReplicating(original, 3, [](const std::shared_ptr<int>& p) { return std::make_shared<int>(*p); });
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_NE(copies[0], copies[1]);
    EXPECT_EQ(*copies[2], 7);
}
