// Tests of fonts: resolving names, metrics and system fonts.
#include "platform/base/Log.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/FontFace.h"
#include "platform/gfx/FontMap.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace gfx;

namespace {

// Checks name lookup, size scaling, system weights and family lists of fonts against the faces the
// machine offers. Strict lookup with withName() gives a false result for an unknown name, while
// named() hands back a usable font that draws with the default face. The tests look through a font
// to its face and that face's match to see what was really chosen. FontMap is shared between
// tests, so the one that counts log reports resets it before and after its lookups.
size_t linesMentioning(const base::LogCapture& log, std::string_view text)
{
    // The result is held in a local so that begin and end belong to one container.
    auto lines = log.lines();
    return size_t(std::count_if(lines.begin(), lines.end(), [&](auto& line) { return line.find(text) != std::string::npos; }));
}

}

TEST(Font, AnUnknownNameIsNoFontByNameButFallsBackWhenDrawnAndIsReportedOnce)
{
    FontMap::reset();
    // The capture has to exist before the first lookup, or the single report would be missed by
    // the counts below.
    base::LogCapture log;
    EXPECT_FALSE(Font::withName("NoSuchFace-Bold", 12));
    EXPECT_FALSE(Font::withName("", 12));

    Font first = Font::named("NoSuchFace-Bold", 12);
    // The same missing name at another size adds no second report, so reports go by name and not
    // by name and size.
    Font second = Font::named("NoSuchFace-Bold", 30);
    EXPECT_FALSE(first.isResolved());
    EXPECT_EQ(first.fontName(), ".SFUI-Regular");
    EXPECT_EQ(second.pointSize(), 30);
    // fontName() gives the system font's name, so the family behind it is compared through the
    // match instead.
    EXPECT_EQ(first.face().match().family, Font::defaultFont(12).face().match().family);
    EXPECT_EQ(linesMentioning(log, "\"NoSuchFace-Bold\""), 1u);

    Font::named("AnotherMissingFace", 12);
    // A second missing name gets a report of its own and leaves the first count at one.
    EXPECT_EQ(linesMentioning(log, "\"AnotherMissingFace\""), 1u);
    EXPECT_EQ(linesMentioning(log, "\"NoSuchFace-Bold\""), 1u);
    FontMap::reset();
}

TEST(Font, InstalledFacesResolveByPostScriptAndFamilyName)
{
    auto byPostScript = Font::withName("DejaVuSans-Bold", 12);
    ASSERT_TRUE(byPostScript);
    EXPECT_EQ(byPostScript->face().match().postScriptName, "DejaVuSans-Bold");
    EXPECT_EQ(byPostScript->familyName(), "DejaVu Sans");

    // A bare family name, with no style, must pick the plain face of that family.
    auto byFamily = Font::withName("Liberation Serif", 12);
    ASSERT_TRUE(byFamily);
    EXPECT_EQ(byFamily->face().match().postScriptName, "LiberationSerif");
}

TEST(Font, MetricsScaleWithTheSizeAndKeepThePlatformSigns)
{
    Font small = Font::named("AvenirNext-Medium", 10);
    Font large = small.withSize(40);
    EXPECT_EQ(large.fontName(), "AvenirNext-Medium");
    EXPECT_EQ(large.familyName(), "Avenir Next");
    EXPECT_EQ(large.pointSize(), 40);
    // Going from 10 to 40 points multiplies each distance by four; the tolerance only allows for
    // floating-point rounding.
    EXPECT_NEAR(large.ascender(), small.ascender() * 4, 1e-9);
    EXPECT_NEAR(large.descender(), small.descender() * 4, 1e-9);
    EXPECT_GT(large.ascender(), 0);
    EXPECT_LT(large.descender(), 0);
    // The descender is negative, so subtracting it adds its depth: 40, -12 and 2 would give 54.
    EXPECT_DOUBLE_EQ(large.lineHeight(), large.ascender() - large.descender() + large.leading());
    EXPECT_GT(large.lineHeight(), large.pointSize());
    EXPECT_GT(large.capHeight(), large.xHeight());
    EXPECT_LT(large.capHeight(), large.ascender());
    EXPECT_LT(large.underlinePosition(), 0);
    EXPECT_GT(large.underlineThickness(), 0);
}

TEST(Font, SystemFontWeightsGrowHeavier)
{
    auto weightOf = [](const Font& font) { return font.face().match().weight; };
    // The comparisons are strict, so two neighbouring weights that resolve to the same face weight
    // fail the test.
    EXPECT_LT(weightOf(Font::systemFont(14, FontWeight::Light)), weightOf(Font::systemFont(14)));
    EXPECT_LT(weightOf(Font::systemFont(14)), weightOf(Font::systemFont(14, FontWeight::Medium)));
    EXPECT_LT(weightOf(Font::systemFont(14, FontWeight::Medium)), weightOf(Font::boldSystemFont(14)));
    EXPECT_EQ(Font::boldSystemFont(18).fontName(), ".SFUI-Bold");
    EXPECT_NE(Font::italicSystemFont(12).face().match().slant, FC_SLANT_ROMAN);
}

TEST(Font, ThePickerListsFamiliesAndTheirFacesSortedWithoutTheSystemFont)
{
    auto families = Font::familyNames();
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
    EXPECT_NE(std::find(families.begin(), families.end(), "Avenir Next"), families.end());
    EXPECT_NE(std::find(families.begin(), families.end(), "Belgika"), families.end());
    EXPECT_EQ(std::find(families.begin(), families.end(), ".SF UI Text"), families.end());

    auto belgika = Font::fontNames("Belgika");
    // The order is that of text, not of numbers: "16th" comes before "5th" because '1' sorts
    // before '5'.
    EXPECT_EQ(belgika, (std::vector<std::string> { "Belgika-16th", "Belgika-5th", "Belgika-8th" }));
    EXPECT_TRUE(Font::fontNames("No Such Family").empty());
    for (auto& family : families) {
        // Whatever the list offers must also pass the strict lookup, which does not fall back.
        for (auto& name : Font::fontNames(family))
            EXPECT_TRUE(Font::withName(name, 14)) << name;
    }
}
