// Tests of trimming a picture to its visible pixels.
#include "editor/QVCropImage.h"

#include "platform/gfx/ImageContext.h"

#include <gtest/gtest.h>

using namespace ornivel;

namespace {

// A transparent picture of `size` pixels with the given pixel rectangle painted.
gfx::Image pictureWith(gfx::Size size, std::optional<gfx::Rect> painted)
{
    gfx::ImageContext context(size, false, 1);
    if (painted) {
        context.context().setFillColor(gfx::Color::red());
        context.context().fillRect(*painted);
    }
    return context.image();
}

struct CropCase {
    const char* name;
    std::optional<gfx::Rect> painted;
    std::optional<gfx::Rect> expected;
};

class CropRect : public ::testing::TestWithParam<CropCase> { };

TEST_P(CropRect, SpansEveryVisiblePixelAndNothingForAnEmptyPicture)
{
    auto const& c = GetParam();
    auto result = QVCropImage().cropRecty(pictureWith({ 10, 10 }, c.painted));
    EXPECT_EQ(result, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, CropRect,
    ::testing::Values(
        // Columns 2 to 5 and rows 3 to 4: four columns and two rows, both ends kept.
        CropCase { "block", gfx::Rect(2, 3, 4, 2), gfx::Rect(2, 3, 4, 2) },
        CropCase { "onePixel", gfx::Rect(9, 9, 1, 1), gfx::Rect(9, 9, 1, 1) },
        CropCase { "whole", gfx::Rect(0, 0, 10, 10), gfx::Rect(0, 0, 10, 10) },
        CropCase { "empty", std::nullopt, std::nullopt }),
    [](auto const& info) { return std::string(info.param.name); });

TEST(CropRect, ANullPictureHasNothingToTrim)
{
    EXPECT_EQ(QVCropImage().cropRecty(gfx::Image()), std::nullopt);
    EXPECT_TRUE(QVCropImage().newARGBBitmapContextFromImage(gfx::Image()).pixels.empty());
}

}
