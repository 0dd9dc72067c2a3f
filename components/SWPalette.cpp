// The material palette grouped by family, black and white, and the swatch strip's flat order.
#include "components/SWPalette.h"

namespace ornivel {
namespace {

// Builds lists of palette colours from family and shade pairs looked up with SWColor::find().
// family() is the building block: allPalettes() calls it for each family in a fixed order and
// allColors() flattens the result. The sample list stands apart and follows its own table of
// pairs. Nothing is cached, so each call looks the colours up again.
struct PaletteEntry {
    SWColorFamily family;
    SWShade shade;
};

// Yellow A700 is listed twice and deep orange and brown are missing, as the strip's samples always were.
constexpr PaletteEntry kSampleColors[] = {
    { SWColorFamily::red, SWShade::A700 }, { SWColorFamily::pink, SWShade::A700 },
    { SWColorFamily::pink, SWShade::s50 }, { SWColorFamily::purple, SWShade::s50 },
    { SWColorFamily::deepPurple, SWShade::A700 }, { SWColorFamily::indigo, SWShade::A700 },
    { SWColorFamily::blue, SWShade::s50 }, { SWColorFamily::lightBlue, SWShade::A700 },
    { SWColorFamily::cyan, SWShade::A700 }, { SWColorFamily::teal, SWShade::A700 },
    { SWColorFamily::green, SWShade::A700 }, { SWColorFamily::lightGreen, SWShade::A700 },
    { SWColorFamily::lime, SWShade::A700 }, { SWColorFamily::yellow, SWShade::A700 },
    { SWColorFamily::yellow, SWShade::A700 }, { SWColorFamily::amber, SWShade::A700 },
    { SWColorFamily::orange, SWShade::A700 }, { SWColorFamily::grey, SWShade::s500 },
    { SWColorFamily::blueGrey, SWShade::s300 },
};

// Families after grey, blue grey and black-and-white in the joined list.
constexpr SWColorFamily kFamiliesAfterBlackAndWhite[] = {
    SWColorFamily::red, SWColorFamily::pink, SWColorFamily::purple, SWColorFamily::deepPurple,
    SWColorFamily::indigo, SWColorFamily::blue, SWColorFamily::lightBlue, SWColorFamily::cyan,
    SWColorFamily::teal, SWColorFamily::green, SWColorFamily::lightGreen, SWColorFamily::lime,
    SWColorFamily::yellow, SWColorFamily::amber, SWColorFamily::orange, SWColorFamily::deepOrange,
    SWColorFamily::brown,
};

}

std::vector<gfx::Color> SWPalette::family(SWColorFamily family)
{
    std::vector<gfx::Color> colors;
    // Relies on SWShade listing the ten plain shades before the four accents. Brown has a count of
    // 10, so the loop stops at s900 and find() is not asked for an accent that does not exist.
    for (int shade = 0; shade < SWColor::shadeCount(family); ++shade)
        colors.push_back(*SWColor::find(family, static_cast<SWShade>(shade)));
    return colors;
}

std::vector<gfx::Color> SWPalette::blackAndWhite()
{
    return { SWColor::black(), SWColor::white() };
}

std::vector<gfx::Color> SWPalette::sampleColors()
{
    std::vector<gfx::Color> colors;
    // Each pair in the table must exist, since the result is dereferenced unchecked; grey and blue
    // grey therefore use plain shades.
    for (auto entry : kSampleColors)
        colors.push_back(*SWColor::find(entry.family, entry.shade));
    return colors;
}

std::vector<std::vector<gfx::Color>> SWPalette::allPalettes()
{
    // The order fixes positions in allColors(): grey takes 0 to 9, blue grey 10 to 19, black 20,
    // white 21, and red 50 comes at 22. The total is 22 + 16 * 14 + 10 = 256.
    std::vector<std::vector<gfx::Color>> palettes { family(SWColorFamily::grey), family(SWColorFamily::blueGrey), blackAndWhite() };
    for (auto next : kFamiliesAfterBlackAndWhite)
        palettes.push_back(family(next));
    return palettes;
}

std::vector<gfx::Color> SWPalette::allColors()
{
    std::vector<gfx::Color> colors;
    for (auto& palette : allPalettes())
        colors.insert(colors.end(), palette.begin(), palette.end());
    return colors;
}

} // namespace ornivel
