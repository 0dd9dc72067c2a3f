// Tests of colours: components, colour spaces and equality.
#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace gfx;

namespace {

// The colour text that card storage writes: "#RRGGBB" from the colour's own
// components, a grey colour giving its grey value three times.
std::string colourText(const Color& color)
{
    // A grey colour has two components, its value and alpha; an RGB colour has four.
    auto c = color.components();
    size_t n = c.size();
    // A pattern colour has alpha alone, so there is no text to give.
    if (n < 2)
        return "";
    // Cuts off instead of rounding: 0.5 × 255 = 127.5 gives 7F, and 0.25 × 255 = 63.75 gives 3F.
    auto byte = [](double v) { return int(v * 255); };
    // Room for "#", six digits and the terminator, which fits as long as the components lie
    // between 0 and 1.
    char text[8];
    // The index is held at n - 2, the last one before alpha. With two components all three reads
    // take index 0; with four they take 0, 1 and 2.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c[0]), byte(c[std::min<size_t>(n - 2, 1)]),
        byte(c[std::min<size_t>(n - 2, 2)]));
    return text;
}

}

struct ComponentCase {
    const char* name;
    Color color;
    // Counts alpha as well.
    size_t count;
    const char* text;
};

class ColorComponents : public ::testing::TestWithParam<ComponentCase> { };

TEST_P(ColorComponents, CountAndColourTextFollowTheColourSpace)
{
    const auto& c = GetParam();
    EXPECT_EQ(c.color.numberOfComponents(), c.count);
    EXPECT_EQ(c.color.components().size(), c.count);
    EXPECT_EQ(colourText(c.color), c.text);
}

// The text leaves alpha out, so clear looks like black. The rgb8 case needs 0x12 / 255 × 255 to
// come back as 0x12 in spite of the cutting off.
INSTANTIATE_TEST_SUITE_P(Table, ColorComponents, ::testing::Values(
    ComponentCase { "white", Color::white(), 2, "#FFFFFF" },
    ComponentCase { "lightGray", Color::lightGray(), 2, "#AAAAAA" },
    ComponentCase { "darkGray", Color::darkGray(), 2, "#555555" },
    ComponentCase { "clear", Color::clear(), 2, "#000000" },
    ComponentCase { "red", Color::red(), 4, "#FF0000" },
    ComponentCase { "rgb", Color::rgb(0.5, 0.25, 1.0), 4, "#7F3FFF" },
    ComponentCase { "hsb", Color::hsb(1.0 / 3.0, 1, 1), 4, "#00FF00" },
    ComponentCase { "rgb8", Color::rgb8(0x12, 0xAB, 0xEF), 4, "#12ABEF" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Color, PatternColoursHaveOnlyAlpha)
{
    uint32_t pixel = 0xFF808080;
    Color pattern = Color::pattern(Image::fromARGB32(1, 1, reinterpret_cast<uint8_t*>(&pixel), 4));
    EXPECT_EQ(pattern.colorSpaceModel(), ColorSpaceModel::Pattern);
    EXPECT_EQ(pattern.numberOfComponents(), 1u);
    // A pattern has no single colour, so asking for one gives nothing.
    EXPECT_FALSE(pattern.rgba());
    EXPECT_EQ(colourText(pattern), "");
}

TEST(Color, EqualityComparesSpaceAndComponents)
{
    EXPECT_EQ(Color::clear(), Color::grey(0, 0));
    // Both paint nothing, but one is grey and the other RGB, and the colour space is part of
    // equality.
    EXPECT_NE(Color::clear(), Color::rgb(0, 0, 0, 0));
    EXPECT_NE(Color::white(), Color::rgb(1, 1, 1));
    // withAlpha changes the alpha and leaves the space and the other components alone.
    EXPECT_EQ(Color::rgb(0.2, 0.4, 0.6, 0.5), Color::rgb(0.2, 0.4, 0.6).withAlpha(0.5));
    EXPECT_EQ(Color::lightGray(), Color::grey(2.0 / 3.0));
}

TEST(Color, GreyAnswersRgbAndWhiteButRgbAnswersNoWhite)
{
    auto rgba = Color::grey(0.25, 0.5).rgba();
    ASSERT_TRUE(rgba);
    EXPECT_EQ(*rgba, (RGBA { 0.25, 0.25, 0.25, 0.5 }));
    EXPECT_EQ(Color::grey(0.25).whiteComponent(), 0.25);
    // Red has no single grey value; a grey, on the other hand, can answer as RGB by repeating its
    // value.
    EXPECT_FALSE(Color::red().whiteComponent());
}

TEST(Color, HsbRoundTrip)
{
    Color c = Color::hsb(0.6, 0.69, 0.75, 0.8);
    auto hsba = c.hsba();
    ASSERT_TRUE(hsba);
    // Hue, saturation and brightness pass through RGB and back, so they get a tiny tolerance.
    EXPECT_NEAR(hsba->hue, 0.6, 1e-12);
    EXPECT_NEAR(hsba->saturation, 0.69, 1e-12);
    EXPECT_NEAR(hsba->brightness, 0.75, 1e-12);
    EXPECT_DOUBLE_EQ(hsba->alpha, 0.8);
    // A grey has no hue of its own, so hue and saturation are 0 and its value is the brightness.
    auto grey = Color::grey(0.3).hsba();
    EXPECT_EQ(grey->hue, 0);
    EXPECT_EQ(grey->saturation, 0);
    EXPECT_DOUBLE_EQ(grey->brightness, 0.3);
}

TEST(Color, PremultipliedWord)
{
    // Alpha 0.5 becomes 0x80. Red is 1 × 0.5, also 0x80, and green is 0.5 × 0.5 = 0.25, which is
    // 0x40.
    EXPECT_EQ(Color::rgb(1, 0.5, 0, 0.5).premultipliedARGB32(), 0x80804000u);
    EXPECT_EQ(Color::clear().premultipliedARGB32(), 0u);
}
