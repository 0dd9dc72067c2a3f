// Tests of the material palette: its families, shades, values and the swatch strip's order.
#include "components/SWPalette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace ornivel;

namespace {

// Packs the red, green and blue channels as 0xRRGGBB. Alpha is left out, so opacity needs its own
// check. The dereference requires a colour that has RGB components.
uint32_t hexOf(const gfx::Color& color)
{
    auto rgba = *color.rgba();
    // Rounds instead of truncating: a channel stored as 250/255 may come back a hair under 250
    // once multiplied, and a plain cast would then give 249.
    auto channel = [](double value) { return static_cast<uint32_t>(std::lround(value * 255)); };
    return (channel(rgba.red) << 16) | (channel(rgba.green) << 8) | channel(rgba.blue);
}

}

TEST(SWPalette, AllColorsHoldsTheNineteenFamiliesPlusBlackAndWhiteInStripOrder)
{
    auto all = SWPalette::allColors();
    // 256 is sixteen families of 14 shades (224), three of 10 (30), and black and white. The
    // checked indexes are the seams: two ten-shade families fill 0 to 19, black and white take 20
    // and 21, the 14-shade families run from 22 to 245, and brown fills 246 to 255.
    ASSERT_EQ(all.size(), 256u);
    EXPECT_EQ(hexOf(all[0]), 0xFAFAFAu);
    EXPECT_EQ(hexOf(all[19]), 0x263238u);
    EXPECT_EQ(hexOf(all[20]), 0x000000u);
    EXPECT_EQ(hexOf(all[21]), 0xFFFFFFu);
    EXPECT_EQ(hexOf(all[22]), 0xFFEBEEu);
    EXPECT_EQ(hexOf(all[246]), 0xEFEBE9u);
    EXPECT_EQ(hexOf(all[255]), 0x3E2723u);
    for (auto& color : all)
        EXPECT_EQ(color.alpha(), 1.0);
    EXPECT_EQ(SWPalette::allPalettes().size(), 20u);
}

TEST(SWPalette, FamiliesHaveFourteenOrTenShadesWithTheFiveHundredSixth)
{
    int families = 0;
    for (int f = 0; f < kSWFamilyCount; ++f) {
        auto family = static_cast<SWColorFamily>(f);
        auto colors = SWPalette::family(family);
        bool plain = family == SWColorFamily::brown || family == SWColorFamily::grey || family == SWColorFamily::blueGrey;
        EXPECT_EQ(colors.size(), plain ? 10u : 14u) << f;
        // The 500 shade sits at index 5 because 50, 100, 200, 300 and 400 come before it.
        EXPECT_EQ(colors[5], *SWColor::find(family, SWShade::s500));
        ++families;
    }
    EXPECT_EQ(families, 19);
    EXPECT_FALSE(SWColor::find(SWColorFamily::brown, SWShade::A100));
}

struct NamedColour {
    // A function pointer, so the colour is made inside the test body and not while the parameter
    // table is being built.
    gfx::Color (*make)();
    uint32_t hex;
};

class SWColorValues : public ::testing::TestWithParam<NamedColour> {};

TEST_P(SWColorValues, MatchThePublishedPalette)
{
    EXPECT_EQ(hexOf(GetParam().make()), GetParam().hex);
}

INSTANTIATE_TEST_SUITE_P(Table, SWColorValues, ::testing::Values(
    NamedColour { SWColor::red50, 0xFFEBEE }, NamedColour { SWColor::red500, 0xF44336 },
    NamedColour { SWColor::redA700, 0xD50000 }, NamedColour { SWColor::deepOrangeA700, 0xDD2C00 },
    NamedColour { SWColor::grey50, 0xFAFAFA }, NamedColour { SWColor::brown900, 0x3E2723 },
    NamedColour { SWColor::indigo500, 0x3F51B5 }, NamedColour { SWColor::tealA400, 0x1DE9B6 },
    NamedColour { SWColor::blueGrey300, 0x90A4AE }, NamedColour { SWColor::black, 0x000000 },
    NamedColour { SWColor::white, 0xFFFFFF }));

TEST(SWPalette, SampleColorsRepeatYellowAndSkipDeepOrangeAndBrown)
{
    auto samples = SWPalette::sampleColors();
    ASSERT_EQ(samples.size(), 19u);
    EXPECT_EQ(samples[13], SWColor::yellowA700());
    EXPECT_EQ(samples[14], SWColor::yellowA700());
    EXPECT_EQ(samples[18], SWColor::blueGrey300());
    // Compares by colour value, so a sample equal to any shade of these two families fails,
    // whichever family it was taken from.
    for (auto& excluded : { SWPalette::family(SWColorFamily::deepOrange), SWPalette::family(SWColorFamily::brown) })
        for (auto& color : excluded)
            EXPECT_EQ(std::count(samples.begin(), samples.end(), color), 0);
}
