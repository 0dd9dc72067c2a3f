// WCAG 2's luminance and contrast ratio against the figures the guidelines
// themselves give.
#include "platform/gfx/Contrast.h"
#include <gtest/gtest.h>

namespace {

// One row of the table: two pixels packed with red, green and blue in the low three bytes, as
// 0xFF3366CC holds 33, 66 and CC, and the ratio expected of them. The ratio is given to at most
// two decimals, and what names the row in a failure.
struct ContrastCase {
    const char* what;
    uint32_t foreground, background;
    double ratio;
};

TEST(Contrast, MatchesTheGuidelinesFigures)
{
    const ContrastCase cases[] = {
        { "black on white, the largest ratio", 0xFF000000, 0xFFFFFFFF, 21.0 },
        { "a colour against itself", 0xFF3366CC, 0xFF3366CC, 1.0 },
        { "#767676 on white, the darkest grey that passes 4.5:1", 0xFF767676, 0xFFFFFFFF, 4.54 },
        { "#777777 on white, the lightest grey that fails it", 0xFF777777, 0xFFFFFFFF, 4.48 },
        { "pure red on black", 0xFFFF0000, 0xFF000000, 5.25 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        double ratio = gfx::contrastRatio(
            gfx::relativeLuminanceOfPixel(c.foreground), gfx::relativeLuminanceOfPixel(c.background));
        // The tolerance covers the rounding in the table: red on black is (0.2126 + 0.05) / 0.05 =
        // 5.252, listed as 5.25. It still separates the two greys, 4.54 and 4.48, on either side
        // of 4.5.
        EXPECT_NEAR(ratio, c.ratio, 0.01);
        // The order of the two colours does not matter.
        EXPECT_DOUBLE_EQ(ratio,
            gfx::contrastRatio(gfx::relativeLuminanceOfPixel(c.background), gfx::relativeLuminanceOfPixel(c.foreground)));
    }
}

TEST(Contrast, AColourAndItsPixelHaveOneLuminance)
{
    EXPECT_DOUBLE_EQ(gfx::relativeLuminance(gfx::Color::rgb8(0x33, 0x66, 0xCC)), gfx::relativeLuminanceOfPixel(0xFF3366CC));
    // Full red has a linear value of 1, so its luminance is exactly the red weight of the formula.
    EXPECT_NEAR(gfx::relativeLuminance(gfx::Color::rgb(1, 0, 0)), 0.2126, 1e-9);
    EXPECT_NEAR(gfx::contrastRatio(gfx::Color::rgb(1, 1, 1), gfx::Color::rgb(0, 0, 0)), 21.0, 1e-9);
}

}
