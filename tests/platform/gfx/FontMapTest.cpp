// Tests of the font map: every face the app names resolves to an installed face of its look.
#include "platform/base/Log.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/FontFace.h"
#include "platform/gfx/FontMap.h"
#include "platform/gfx/TextLayout.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

using namespace gfx;

namespace {

// How heavy the installed face must be (fontconfig weights: light 50,
// regular 80, medium 100, demibold 180, bold 200).
enum class Weight { Any, Light, Regular, Heavy };

// One row of the face table: a name the app asks for and the look its replacement must have. The
// first test checks each row against the font map's entry and then against the face fontconfig
// matched, while the monospace test picks its rows by styleClass. A new face name needs a row here
// to be covered by either.
struct FaceCase {
    const char* name;
    FontStyleClass styleClass;
    Weight weight;
    // Not compared for rows of the Script class.
    bool italic;
};

constexpr auto Sans = FontStyleClass::Sans;
constexpr auto Serif = FontStyleClass::Serif;
constexpr auto Script = FontStyleClass::Script;
constexpr auto Hand = FontStyleClass::Handwriting;
constexpr auto Mono = FontStyleClass::Monospace;
constexpr auto Display = FontStyleClass::Display;
constexpr auto Symbol = FontStyleClass::Symbol;

// Every face name the card layouts give to company, slogan and contact
// texts, and those the screens name, with the look each must keep.
const FaceCase layoutFaces[] = {
    { "!CRASSROOTSOFL", Display, Weight::Heavy, false },
    { "AlNile-Bold", Sans, Weight::Heavy, false },
    { "AlegreyaSans-Thin", Sans, Weight::Light, false },
    { "AlphabetCapsLinedRegular", Display, Weight::Regular, false },
    { "AmericanTypewriter-CondensedBold", Mono, Weight::Heavy, false },
    { "ArchitectsDaughter", Hand, Weight::Regular, false },
    { "ArgentumSans-Light", Sans, Weight::Light, false },
    { "Arial-BoldItalicMT", Sans, Weight::Heavy, true },
    { "AvenirNext-Medium", Sans, Weight::Regular, false },
    { "BabelStoneModern", Sans, Weight::Regular, false },
    { "Belgika-16th", Sans, Weight::Light, false },
    { "Belgika-5th", Sans, Weight::Heavy, false },
    { "Belgika-8th", Sans, Weight::Heavy, false },
    { "Beuron-Regular", Display, Weight::Regular, false },
    { "BeuronCondensed-Regular", Display, Weight::Regular, false },
    { "BeuronExtended-Regular", Display, Weight::Any, false },
    { "BioRhyme-ExtraBold", Serif, Weight::Heavy, false },
    { "BioRhyme-ExtraLight", Serif, Weight::Light, false },
    { "BluebirdSfBd", Sans, Weight::Heavy, false },
    { "BluebirdSfBdNrw", Sans, Weight::Heavy, false },
    { "CinzelDecorative-Bold", Serif, Weight::Heavy, false },
    { "Copperplate", Serif, Weight::Regular, false },
    { "DINAlternate-Bold", Sans, Weight::Heavy, false },
    { "DINCondensed-Bold", Sans, Weight::Heavy, false },
    { "DSEG14Classic-Light", Display, Weight::Light, false },
    { "DancingScript", Script, Weight::Regular, false },
    { "DancingScript-Bold", Script, Weight::Heavy, false },
    { "Datalegreya-Dot", Display, Weight::Any, false },
    { "Datalegreya-Gradient", Display, Weight::Any, false },
    { "Dizhitl-Regular", Sans, Weight::Regular, false },
    { "Dizhitl-Thin", Sans, Weight::Light, false },
    { "Exo-Light", Sans, Weight::Light, false },
    { "Exo-Medium", Sans, Weight::Regular, false },
    { "Ezarion-ExtraLight", Sans, Weight::Light, false },
    { "Ezarion-Medium", Sans, Weight::Regular, false },
    { "Ezarion-SemiBold", Sans, Weight::Heavy, false },
    { "Ezarion-Thin", Sans, Weight::Light, false },
    { "GFSJackson-Regular", Serif, Weight::Regular, false },
    { "Grotesk", Sans, Weight::Regular, false },
    { "HelvetiaVerbundene", Script, Weight::Regular, false },
    { "Hemingway-Regular", Mono, Weight::Regular, false },
    { "Horta", Display, Weight::Regular, false },
    { "HussarTechnicznyObl", Sans, Weight::Regular, true },
    { "HussarTechnicznyOutl", Sans, Weight::Regular, false },
    { "Jellee-Roman", Display, Weight::Heavy, false },
    { "KaushanScript-Regular", Script, Weight::Regular, false },
    { "KohinoorBangla-Light", Sans, Weight::Light, false },
    { "KohinoorBangla-Semibold", Sans, Weight::Heavy, false },
    { "Lment", Sans, Weight::Any, false },
    { "Lment-v02", Sans, Weight::Any, false },
    { "Merriweather-BoldItalic", Serif, Weight::Heavy, true },
    { "MiamaNueva", Script, Weight::Any, false },
    { "miamanueva", Script, Weight::Any, false },
    { "Neo-Euler", Serif, Weight::Regular, false },
    { "Noteworthy-Bold", Hand, Weight::Heavy, false },
    { "Ouroboros-Regular", Display, Weight::Regular, false },
    { "PetitFormalScript-Regular", Script, Weight::Regular, false },
    { "QuinzeNarrow", Sans, Weight::Regular, false },
    { "RabbidHighwaySignII", Sans, Weight::Regular, false },
    { "Radis-Sans", Sans, Weight::Regular, false },
    { "RedkostComic", Hand, Weight::Regular, false },
    { "RetniSans-Light", Sans, Weight::Light, false },
    { "RetniSans-Medium", Sans, Weight::Regular, false },
    { "Ricasso-Regular", Serif, Weight::Regular, false },
    { "Saarland", Display, Weight::Any, false },
    { "Sarabun-Regular", Sans, Weight::Regular, false },
    { "SavoyeLetPlain", Script, Weight::Any, false },
    { "Secuela-Regular", Sans, Weight::Regular, false },
    { "SinhalaSangamMN-Bold", Sans, Weight::Heavy, false },
    { "SpaceText-Bold", Sans, Weight::Heavy, false },
    { "SpaceText-Light", Sans, Weight::Light, false },
    { "SpaceText-SemiBold", Sans, Weight::Heavy, false },
    { "SquareGrotesk-Bold", Sans, Weight::Heavy, false },
    { "SquareGrotesk-Light", Sans, Weight::Light, false },
    { "SquareGrotesk-SemiBold", Sans, Weight::Any, false },
    { "SquareGrotesk-Thin", Sans, Weight::Light, false },
    { "TamilSangamMN", Sans, Weight::Regular, false },
    { "ThreeFourTwoTwo", Display, Weight::Heavy, false },
    { "Verdana", Sans, Weight::Regular, false },
    { "Yantiq", Display, Weight::Any, false },
    { "ZapfDingbatsITC", Symbol, Weight::Any, false },
    // Named by the screens.
    { "HelveticaNeue", Sans, Weight::Regular, false },
    { "HelveticaNeue-Light", Sans, Weight::Light, false },
    { "Baskerville-BoldItalic", Serif, Weight::Heavy, true },
    { "Menlo-Bold", Mono, Weight::Heavy, false },
    { ".SFUI-Regular", Sans, Weight::Regular, false },
    { ".SFUI-Light", Sans, Weight::Light, false },
    { ".SFUI-Medium", Sans, Weight::Regular, false },
    { ".SFUI-Bold", Sans, Weight::Heavy, false },
};

// The installed families that may stand for each look.
const std::map<FontStyleClass, std::set<std::string>> familiesByClass {
    { Sans, { "DejaVu Sans", "Liberation Sans", "Nimbus Sans", "Nimbus Sans Narrow", "Noto Sans", "Open Sans", "Roboto",
                "Roboto Condensed", "Lato", "Cantarell", "Carlito", "OSP-DIN", "URW Gothic", "Linux Biolinum O" } },
    { Serif, { "DejaVu Serif", "Liberation Serif", "Noto Serif", "Noto Serif Display", "Linux Libertine O", "EB Garamond",
                 "C059", "P052", "URW Bookman", "TeX Gyre Bonum", "TeX Gyre Pagella", "TeX Gyre Schola", "Caladea" } },
    { Script, { "Dancing Script", "Kaushan Script", "Z003", "TeX Gyre Chorus" } },
    { Hand, { "Comic Neue" } },
    { Mono, { "DejaVu Sans Mono", "Liberation Mono", "Nimbus Mono PS", "TeX Gyre Cursor", "GNUTypewriter", "Noto Sans Mono" } },
    { Display, { "URW Gothic", "Linux Libertine Display O", "Roboto Condensed", "Lato", "DSEG14 Classic" } },
    { Symbol, { "D050000L" } },
};

// The ASSERT checks return from this function alone, so a face without an entry or a font ends its
// own checks and the caller goes on to the next row. They come first because the lines after them
// dereference the results.
void expectInstalledFaceOfItsLook(const FaceCase& expected)
{
    auto entry = FontMap::shared().entry(expected.name);
    ASSERT_TRUE(entry) << "the font map has no entry";
    EXPECT_EQ(entry->styleClass, expected.styleClass);

    auto font = Font::withName(expected.name, 20);
    ASSERT_TRUE(font);
    // The font keeps the name it was asked for, even though the face behind it belongs to another
    // family.
    EXPECT_EQ(font->fontName(), expected.name);
    EXPECT_TRUE(font->isResolved());
    auto& face = font->face();
    auto& match = face.match();
    // Fontconfig answers nearly every request with its closest font, so getting a match proves
    // little. This check tells the family that the map asked for from a fallback.
    EXPECT_TRUE(face.isInstalled()) << "fontconfig substitutes " << match.family << " for " << face.requestedFamily();
    // The family must equal a listed name exactly. A style class with no row in familiesByClass
    // makes at() throw, so a new class needs its set of families too.
    EXPECT_TRUE(familiesByClass.at(expected.styleClass).contains(match.family)) << match.family;

    // An emboldened face is drawn heavier than its file says, so it counts as bold: a regular face
    // of weight 80 with embolden set is judged as 200, which passes Heavy and fails Regular.
    int weight = match.embolden ? FC_WEIGHT_BOLD : match.weight;
    switch (expected.weight) {
    // There is no lower bound, so thin and extra light faces pass as well.
    case Weight::Light: EXPECT_LE(weight, FC_WEIGHT_LIGHT) << match.postScriptName; break;
    // Medium, at 100, still counts as Regular, which is why rows such as AvenirNext-Medium ask for
    // Regular. A weight between these ranges, such as 150, passes neither Regular nor Heavy.
    case Weight::Regular: EXPECT_TRUE(weight >= FC_WEIGHT_BOOK && weight <= FC_WEIGHT_MEDIUM) << match.postScriptName; break;
    case Weight::Heavy: EXPECT_GE(weight, FC_WEIGHT_DEMIBOLD) << match.postScriptName; break;
    case Weight::Any: break;
    }
    // Calligraphic script faces lean by design.
    if (expected.styleClass != FontStyleClass::Script) {
        // Any slant but roman counts as italic, so an oblique face satisfies a row such as
        // HussarTechnicznyObl.
        EXPECT_EQ(match.slant != FC_SLANT_ROMAN, expected.italic) << match.postScriptName;
    }
    // The descender is signed, with values below the baseline negative. Zero is accepted for a
    // face that has nothing below it.
    EXPECT_GT(font->ascender(), 0);
    EXPECT_LE(font->descender(), 0);
}

}

// One process for the whole table: each case is cheap, starting a process is not.
TEST(FontMap, EveryFaceTheAppNamesResolvesToAnInstalledFaceOfItsLook)
{
    for (auto& face : layoutFaces) {
        // Adds the face's name to each failure reported inside the helper, whose own messages
        // mostly give only the matched font.
        SCOPED_TRACE(face.name);
        expectInstalledFaceOfItsLook(face);
    }
}

// Measures laid out text instead of trusting the style class, so a proportional font listed under
// Monospace by mistake would be caught here.
TEST(FontMap, MonospaceFacesSetEveryCharacterOnTheSameAdvance)
{
    for (auto& face : layoutFaces) {
        if (face.styleClass != FontStyleClass::Monospace)
            continue;
        TextAttributes attributes;
        attributes.font = Font::named(face.name, 20);
        // Both strings have four characters, so equal advances give equal widths. In a
        // proportional font i is among the narrowest letters and M among the widest, which makes
        // the difference plain.
        double narrow = AttributedString("iiii", attributes).boundingSize().width;
        double wide = AttributedString("MMMM", attributes).boundingSize().width;
        EXPECT_NEAR(narrow, wide, 0.01) << face.name;
    }
}

TEST(FontMap, MalformedMapFilesAreRejectedAndTheEntriesKept)
{
    // The map is shared by all tests in the process, so this one starts from a reset map and
    // resets it again at the end.
    FontMap::reset();
    auto& map = FontMap::shared();
    ASSERT_TRUE(map.entry("Verdana"));
    std::string error;
    // Three ways to fail: text that is not JSON, a face without a pattern, and a class name that
    // is not known.
    EXPECT_FALSE(map.loadJson("{ not json", &error));
    EXPECT_FALSE(map.loadJson(R"({"faces": {"X": {"class": "sans"}}})", &error));
    // Read before the next load, which is handed the same string. The message has to name the
    // missing key.
    EXPECT_NE(error.find("pattern"), std::string::npos);
    EXPECT_FALSE(map.loadJson(R"({"faces": {"X": {"pattern": "Lato", "class": "gothic"}}})", &error));
    // An entry from before the failed loads must still be found, so a rejected file does not empty
    // the map.
    EXPECT_TRUE(map.entry("Verdana"));
    FontMap::reset();
}

TEST(FontMap, AMappedFaceThatIsNotInstalledIsReportedOnce)
{
    FontMap::reset();
    auto& map = FontMap::shared();
    // The Roboto entry has no class and the load must still succeed: class may be left out,
    // pattern may not. The second family is one that no system should have.
    ASSERT_TRUE(map.loadJson(R"({"default": ".SFUI-Regular", "faces": {
        ".SFUI-Regular": {"pattern": "Roboto"},
        "Missing-Face": {"pattern": "No Such Family Anywhere:weight=bold", "class": "serif"}}})"));
    // Capturing starts before the first lookup of the face, since that is when the report is
    // expected. Started later, it would miss the line and the count would be 0.
    base::LogCapture log;
    auto font = Font::withName("Missing-Face", 12);
    // A missing family still yields a usable font drawn with a substitute, and isInstalled is what
    // tells the two apart.
    ASSERT_TRUE(font);
    EXPECT_FALSE(font->face().isInstalled());
    // Asks again at another size, 14 after 12, so a report made once per size would show up as two
    // lines. The returned font is not needed.
    Font::named("Missing-Face", 14);
    auto lines = log.lines();
    // Counts just the lines that contain the requested name, so other logging does not disturb the
    // result. Exactly one is required: silence fails as much as repetition.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& line) { return line.find("Missing-Face") != std::string::npos; }), 1);
    // Drops the two test entries so that later tests do not look faces up in them.
    FontMap::reset();
}
