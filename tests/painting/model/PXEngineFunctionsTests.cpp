// Tests of the engine's free functions: colour conversion, easing, geometry, randomness, ids.
#include "painting/model/PXDataAdditions.h"
#include "painting/model/PXEngineFunctions.h"
#include "painting/model/PXLayer.h"
#include "platform/gl/Capabilities.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

using namespace px;

// All components run from 0 to 1, hue included, as a fraction of a full turn.
struct HSVCase {
    float h, s, v;
    float r, g, b;
};

class HSVToRGB : public ::testing::TestWithParam<HSVCase> {};

TEST_P(HSVToRGB, ConvertsBothWays)
{
    auto& c = GetParam();
    PXRGB rgb = PXConvertHSVToRGB(c.h, c.s, c.v);
    EXPECT_NEAR(rgb.red, c.r, 1e-6);
    EXPECT_NEAR(rgb.green, c.g, 1e-6);
    EXPECT_NEAR(rgb.blue, c.b, 1e-6);
}

// Hue 0 and hue 1 are both red, so the circle must close. Without saturation the hue is ignored
// and each channel equals the value. A third of a turn is green.
INSTANTIATE_TEST_SUITE_P(Table, HSVToRGB, ::testing::Values(
    HSVCase { 0, 1, 1, 1, 0, 0 },
    HSVCase { 1, 1, 1, 1, 0, 0 },
    HSVCase { 0.5f, 0, 0.3f, 0.3f, 0.3f, 0.3f },
    HSVCase { 1 / 3.0f, 1, 1, 0, 1, 0 }));

TEST(PXEngineFunctions, RGBToHSV)
{
    PXHSV blue = PXConvertRGBToHSV(0, 0, 1);
    EXPECT_NEAR(blue.hue, 240 / 360.0f, 1e-6);
    EXPECT_EQ(blue.saturation, 1);
    EXPECT_EQ(blue.value, 1);
    // Red is the largest channel, so the hue starts as 60 × (0 − 0.5) = −30 degrees and has to
    // wrap to 330.
    EXPECT_NEAR(PXConvertRGBToHSV(1, 0, 0.5f).hue, 330 / 360.0f, 1e-6);
    // Black has no hue, and its saturation would divide by a maximum of zero; both are defined as
    // 0.
    PXHSV black = PXConvertRGBToHSV(0, 0, 0);
    EXPECT_EQ(black.hue, 0);
    EXPECT_EQ(black.saturation, 0);
}

TEST(PXEngineFunctions, EasingAndGeometry)
{
    // Follows (1 − cos(πt)) / 2, which at 0.25 gives about 0.1464.
    EXPECT_NEAR(PXSineEase(0.25f), 0.1464f, 1e-4);
    EXPECT_NEAR(PXSineEase(0), 0, 1e-6);
    EXPECT_NEAR(PXSineEase(1), 1, 1e-6);
    EXPECT_TRUE(PXPointsAreCollinear({ 0, 0 }, { 1, 1 }, { 2, 2 }));
    EXPECT_FALSE(PXPointsAreCollinear({ 0, 0 }, { 1, 0 }, { 0, 1 }));
    EXPECT_TRUE(PXPointsAreCollinear({ 3, 3 }, { 3, 3 }, { 3, 3 }));
    // An empty rectangle adds nothing; counting it as a point would stretch the union to the
    // origin.
    EXPECT_EQ(PXUnionRect({}, { 5, 5, 1, 1 }), gfx::Rect(5, 5, 1, 1));
    // A zero-length vector stays zero instead of being divided by its length.
    EXPECT_EQ(PXNormalizePoint({ 0, 0 }), gfx::Point(0, 0));
}

TEST(PXEngineFunctions, RandomIntStaysBelowTheMaximum)
{
    // The lower bound is included and the upper is not; an empty range returns the lower bound.
    EXPECT_EQ(PXRandomIntInRange(3, 3), 3);
    for (int i = 0; i < 2000; ++i) {
        int value = PXRandomIntInRange(0, 10);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 10);
    }
}

TEST(PXEngineFunctions, ShortUUIDsAreTwentyTwoSafeCharacters)
{
    // Sixteen bytes in Base64 take 22 characters once the two padding signs are dropped. A slash
    // would split an id used as a file name.
    for (int i = 0; i < 200; ++i) {
        std::string id = PXMakeShortUUID();
        ASSERT_EQ(id.size(), 22u);
        ASSERT_EQ(id.find('/'), std::string::npos);
        ASSERT_EQ(id.find('='), std::string::npos);
    }
    EXPECT_NE(PXMakeShortUUID(), PXMakeShortUUID());
}

TEST(PXEngineFunctions, HashDataIsHMACSHA1WithAnEmptyKey)
{
    EXPECT_EQ(hexadecimalString(PXHashData({})), "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d");
}

TEST(PXEngineFunctions, CapabilityAnswersFollowThisMachine)
{
    EXPECT_EQ(PXDeviceSupportsDeepColor(), gl::Capabilities::shared().deepColor);
    EXPECT_TRUE(PXSystemIsSevenOrLater());
    EXPECT_TRUE(PXCanUseRetainedBacking());
}

struct DeviceCase {
    const char* profile;
    bool phone;
    bool tallPhone;
    float thumbnailSide;
};

class PXDeviceClass : public ::testing::TestWithParam<DeviceCase> {
protected:
    // The screen is shared by the whole process, so a profile left in place would change later
    // tests.
    void TearDown() override { ui::Screen::main().resetForTesting(); }
};

// The answers follow the screen's device profile, as --device sets it.
TEST_P(PXDeviceClass, FollowsTheScreensDeviceProfile)
{
    auto profile = ui::DeviceProfile::named(GetParam().profile);
    ASSERT_TRUE(profile);
    ui::Screen::main().useProfile(*profile);
    EXPECT_EQ(PXDeviceIsPhone(), GetParam().phone);
    EXPECT_EQ(PXDeviceIsTallPhone(), GetParam().tallPhone);
    EXPECT_EQ(px::PXLayer::layer()->maxThumbnailDimension(), GetParam().thumbnailSide);
}

// The iphone-8 row separates being a phone from being a tall one. Thumbnails are limited to 200 on
// phones and 360 on tablets.
INSTANTIATE_TEST_SUITE_P(Profiles, PXDeviceClass,
    ::testing::Values(DeviceCase { "iphone-se", true, true, 200 }, DeviceCase { "iphone-8", true, false, 200 },
        DeviceCase { "ipad", false, false, 360 }, DeviceCase { "ipad-pro-11", false, false, 360 }));
