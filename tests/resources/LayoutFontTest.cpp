// Tests that every layout font resolves to an installed face of its look.
#include "platform/gfx/FontFace.h"
#include "platform/gfx/FontMap.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using gfx::FontStyleClass;

namespace {

// These short names exist so that the tables below can hold several fonts to a line.
constexpr auto Sans = FontStyleClass::Sans;
constexpr auto Serif = FontStyleClass::Serif;
constexpr auto Script = FontStyleClass::Script;
constexpr auto Hand = FontStyleClass::Handwriting;
constexpr auto Mono = FontStyleClass::Monospace;
constexpr auto Display = FontStyleClass::Display;
constexpr auto Symbol = FontStyleClass::Symbol;

// The company, slogan and contact faces of the premade layouts, each with the
// look its design was made for.
const std::map<std::string, FontStyleClass> layoutFonts {
    { "!CRASSROOTSOFL", Display }, { "AlNile-Bold", Sans }, { "AlegreyaSans-Thin", Sans },
    { "AlphabetCapsLinedRegular", Display }, { "AmericanTypewriter-CondensedBold", Mono },
    { "ArchitectsDaughter", Hand }, { "ArgentumSans-Light", Sans }, { "Arial-BoldItalicMT", Sans },
    { "AvenirNext-Medium", Sans }, { "BabelStoneModern", Sans }, { "Belgika-16th", Sans }, { "Belgika-5th", Sans },
    { "Belgika-8th", Sans }, { "Beuron-Regular", Display }, { "BeuronCondensed-Regular", Display },
    { "BeuronExtended-Regular", Display }, { "BioRhyme-ExtraBold", Serif }, { "BioRhyme-ExtraLight", Serif },
    { "BluebirdSfBd", Sans }, { "BluebirdSfBdNrw", Sans }, { "CinzelDecorative-Bold", Serif }, { "Copperplate", Serif },
    { "DINAlternate-Bold", Sans }, { "DINCondensed-Bold", Sans }, { "DSEG14Classic-Light", Display },
    { "DancingScript", Script }, { "DancingScript-Bold", Script }, { "Datalegreya-Dot", Display },
    { "Datalegreya-Gradient", Display }, { "Dizhitl-Regular", Sans }, { "Dizhitl-Thin", Sans }, { "Exo-Light", Sans },
    { "Exo-Medium", Sans }, { "Ezarion-ExtraLight", Sans }, { "Ezarion-Medium", Sans }, { "Ezarion-SemiBold", Sans },
    { "Ezarion-Thin", Sans }, { "GFSJackson-Regular", Serif }, { "Grotesk", Sans }, { "HelvetiaVerbundene", Script },
    { "Hemingway-Regular", Mono }, { "Horta", Display }, { "HussarTechnicznyObl", Sans },
    { "HussarTechnicznyOutl", Sans }, { "Jellee-Roman", Display }, { "KaushanScript-Regular", Script },
    { "KohinoorBangla-Light", Sans }, { "KohinoorBangla-Semibold", Sans }, { "Lment", Sans }, { "Lment-v02", Sans },
    { "Merriweather-BoldItalic", Serif }, { "MiamaNueva", Script }, { "miamanueva", Script }, { "Neo-Euler", Serif },
    { "Noteworthy-Bold", Hand }, { "Ouroboros-Regular", Display }, { "PetitFormalScript-Regular", Script },
    { "QuinzeNarrow", Sans }, { "RabbidHighwaySignII", Sans }, { "Radis-Sans", Sans }, { "RedkostComic", Hand },
    { "RetniSans-Light", Sans }, { "RetniSans-Medium", Sans }, { "Ricasso-Regular", Serif }, { "Saarland", Display },
    { "Sarabun-Regular", Sans }, { "SavoyeLetPlain", Script }, { "Secuela-Regular", Sans },
    { "SinhalaSangamMN-Bold", Sans }, { "SpaceText-Bold", Sans }, { "SpaceText-Light", Sans },
    { "SpaceText-SemiBold", Sans }, { "SquareGrotesk-Bold", Sans }, { "SquareGrotesk-Light", Sans },
    { "SquareGrotesk-SemiBold", Sans }, { "SquareGrotesk-Thin", Sans }, { "TamilSangamMN", Sans },
    { "ThreeFourTwoTwo", Display }, { "Verdana", Sans }, { "Yantiq", Display }, { "ZapfDingbatsITC", Symbol },
};

// Installed families that carry each look.
const std::map<FontStyleClass, std::set<std::string>> familiesOfLook {
    { Sans, { "DejaVu Sans", "Liberation Sans", "Nimbus Sans", "Nimbus Sans Narrow", "Noto Sans", "Open Sans", "Roboto",
                "Roboto Condensed", "Lato", "Cantarell", "OSP-DIN", "URW Gothic" } },
    { Serif, { "DejaVu Serif", "Liberation Serif", "Noto Serif", "Noto Serif Display", "Linux Libertine O", "EB Garamond",
                 "C059", "P052", "URW Bookman", "TeX Gyre Bonum", "TeX Gyre Pagella", "TeX Gyre Schola" } },
    { Script, { "Dancing Script", "Kaushan Script", "Z003", "TeX Gyre Chorus" } },
    { Hand, { "Comic Neue" } },
    { Mono, { "DejaVu Sans Mono", "Liberation Mono", "Nimbus Mono PS", "TeX Gyre Cursor", "GNUTypewriter" } },
    { Display, { "URW Gothic", "Linux Libertine Display O", "Roboto Condensed", "Lato", "DSEG14 Classic" } },
    { Symbol, { "D050000L" } },
};

// True when any one of the words occurs anywhere in the name, not just after the hyphen. Case
// counts: "Bold" is found in "Ezarion-SemiBold" but not in "KohinoorBangla-Semibold", so callers
// have to list each spelling they mean.
bool says(const std::string& name, std::initializer_list<const char*> words)
{
    for (const char* word : words)
        if (name.find(word) != std::string::npos)
            return true;
    return false;
}

}

// What the name says of weight and slant must hold for the face that draws
// it: a "-Bold" layout must not come out regular, a "-Thin" one not heavy.
TEST(LayoutFonts, EveryLayoutFontResolvesToAnInstalledFaceOfItsLookWeightAndSlant)
{
    auto& map = gfx::FontMap::shared();
    for (const auto& [name, look] : layoutFonts) {
        SCOPED_TRACE(name);
        const auto face = map.resolve(name);
        // A missing face ends the whole test, not just this round of the loop, because the lines
        // below dereference it. The other checks only record a failure, so one run can report
        // several fonts.
        ASSERT_TRUE(face) << "no face for the name";
        EXPECT_TRUE(face->isResolved());
        // Compares the look the font map assigned with the one in the table; the family check
        // below then tests whether the face actually chosen suits that look.
        EXPECT_EQ(face->styleClass(), look);
        const auto& match = face->match();
        // Resolving is not enough, since a name can also resolve to a substitute. The message
        // names both the family asked for and the one that took its place.
        EXPECT_TRUE(face->isInstalled()) << face->requestedFamily() << " is not installed; " << match.family << " stands in";
        // Each look used in layoutFonts needs a row in familiesOfLook, because at() throws for a
        // missing key. A family may serve two looks, as "URW Gothic" does for Sans and Display.
        EXPECT_TRUE(familiesOfLook.at(look).contains(match.family)) << match.family;

        // A face marked for emboldening is drawn heavier than its file says, so it counts as bold
        // here whatever its own weight; otherwise a regular face thickened for a "-Bold" name
        // would fail.
        const int weight = match.embolden ? FC_WEIGHT_BOLD : match.weight;
        // The bound is demibold rather than bold, so that semibold names pass as well. "Semibold"
        // and "SfBd" are listed because "Bold" does not match them: without "SfBd",
        // "BluebirdSfBdNrw" would go unchecked.
        if (says(name, { "Bold", "Black", "Heavy", "Semibold", "SfBd" })) {
            EXPECT_GE(weight, FC_WEIGHT_DEMIBOLD) << match.postScriptName;
        }
        // "Light" also covers the "ExtraLight" names, and anything thinner than light passes. A
        // regular face, at 80 against the limit of 50, fails. Names with none of these words, such
        // as "Verdana" or "Exo-Medium", have their weight left unchecked.
        if (says(name, { "Thin", "Light" })) {
            EXPECT_LE(weight, FC_WEIGHT_LIGHT) << match.postScriptName;
        }
        // Either kind of slant will do, italic or oblique, since the check only rules out an
        // upright face. "Arial-BoldItalicMT" has to pass this as well as the bold check above.
        if (says(name, { "Italic", "Obl" })) {
            // A name that says nothing of slant must come out upright, so a slanted face of the
            // right family is still a failure. "HussarTechnicznyOutl" lands here, as "Outl" does
            // not contain "Obl".
            EXPECT_NE(match.slant, FC_SLANT_ROMAN) << match.postScriptName;
        } else if (look != Script) {  // calligraphic faces lean by design
            EXPECT_EQ(match.slant, FC_SLANT_ROMAN) << match.postScriptName;
        }
    }
}
