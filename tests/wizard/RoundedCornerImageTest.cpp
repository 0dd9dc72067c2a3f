// Tests of the rounded card plate.
#include "wizard/RoundedCornerImage.h"
#include "tests/wizard/WizardTestImages.h"

#include <gtest/gtest.h>

using namespace ornivel;

using namespace wizardtest;

namespace {

TEST(RoundedCornerImage, PutsThePictureOnARoundedWhitePlateWithTheOverlayOnABadge)
{
    auto picture = solidImage(200, 120, gfx::Color::rgb(1, 0, 0));
    auto overlay = solidImage(10, 10, gfx::Color::rgb(0, 0, 1));
    auto result = roundedCornerImage(picture, overlay, 10, 20);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->pixelWidth(), 220);
    EXPECT_EQ(result->pixelHeight(), 140);
    EXPECT_EQ(alphaAt(*result, 0, 0), 0);         // outside the rounded corner
    EXPECT_EQ(rgbAt(*result, 110, 3), 0xffffffu); // the plate's margin
    EXPECT_EQ(rgbAt(*result, 30, 30), 0xff0000u); // the picture
    EXPECT_EQ(rgbAt(*result, 110, 70), 0x0000ffu); // the overlay in the middle badge
    EXPECT_EQ(rgbAt(*result, 110 + 30, 70), 0xff0000u); // beside the 50-wide badge
}

TEST(RoundedCornerImage, APictureWithoutPixelsGivesNone)
{
    EXPECT_FALSE(roundedCornerImage({}, {}, 4, 8));
}

}
