// Tests of the premade layout table.
#include "templates/HexColor.h"
#include "templates/PremadeLayoutTable.h"

#include "platform/base/Bundle.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace ornivel;

namespace {

using Counts = std::map<std::string, int>;

// The table file's lines, split into their 31 raw fields.
std::vector<std::vector<std::string>> rawTable()
{
    // Reads the table file itself instead of calling premadeLayouts(), so the tests can compare
    // the text as it is spelled: "FFFFFF" and "ffffff" stay two different strings here, though
    // they parse to the same colour.
    auto path = base::Bundle::main().pathForResource("PremadeLayouts", "txt", "templates");
    EXPECT_TRUE(path);
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(*path);
    std::string line;
    while (std::getline(in, line)) {
        // Skips blank lines and '#' comment lines, so an index into the result is the position
        // among the data lines, not the line number in the file.
        if (line.empty() || line[0] == '#')
            continue;
        // Empty fields must survive the split, because an empty icon name, design or QR style is a
        // value the tests count. "a||b" gives "a", "" and "b".
        std::vector<std::string> fields;
        size_t start = 0, end;
        while ((end = line.find('|', start)) != std::string::npos) {
            fields.push_back(line.substr(start, end - start));
            start = end + 1;
        }
        // The text after the last '|' has no separator behind it, so the loop leaves it over. A
        // line with 30 separators therefore gives 31 fields, and one that ends in '|' gives an
        // empty last field.
        fields.push_back(line.substr(start));
        rows.push_back(fields);
    }
    return rows;
}

// The order is that of the file's columns, because the enumerators serve directly as indexes into
// a raw row, from Place at 0 to QRSize at 30. A column added or moved in the file has to be added
// or moved here as well.
enum Field { Place, CompanyFont, SloganFont, ContactFont, CompanyCenter, SloganCenter, IconCenter, NameCenter,
    TitleCenter, TelephoneCenter, LocationCenter, EmailCenter, UrlCenter, ExtraCenter, CompanySize, SloganSize,
    IconSize, ContactSize, CompanyColour, SloganColour, ContactColour, NameColour, BackgroundColour, Design,
    FontOffset, YPointOffset, IconName, IconColour, QRCenter, QRStyle, QRSize };

// Counts how many rows hold each spelling in one column. The index is not checked, so the rows
// must be long enough for the field; the column count test asserts 31 fields per row before it
// calls this.
Counts column(const std::vector<std::vector<std::string>>& rows, Field field)
{
    Counts counts;
    for (const auto& row : rows)
        ++counts[row[field]];
    return counts;
}

// The counts add up to 139, one per layout, and so do those of the other single-column tables
// below. Giving one layout another company font means lowering one count and raising another. The
// maps are compared whole, so a name found on only one side fails the test too.
const Counts companyFonts { { "Beuron-Regular", 25 }, { "BabelStoneModern", 13 }, { "ArchitectsDaughter", 6 }, { "Belgika-8th", 6 }, { "Horta", 6 }, { "Saarland", 5 }, { "Grotesk", 4 }, { "KaushanScript-Regular", 4 }, { "SquareGrotesk-Bold", 4 }, { "AlphabetCapsLinedRegular", 3 }, { "Jellee-Roman", 3 }, { "RedkostComic", 3 }, { "SavoyeLetPlain", 3 }, { "ZapfDingbatsITC", 3 }, { "DancingScript-Bold", 2 }, { "Exo-Light", 2 }, { "Lment-v02", 2 }, { "Neo-Euler", 2 }, { "Radis-Sans", 2 }, { "SpaceText-Bold", 2 }, { "SpaceText-SemiBold", 2 }, { "SquareGrotesk-SemiBold", 2 }, { "!CRASSROOTSOFL", 1 }, { "AlNile-Bold", 1 }, { "AmericanTypewriter-CondensedBold", 1 }, { "Belgika-16th", 1 }, { "BeuronExtended-Regular", 1 }, { "BioRhyme-ExtraBold", 1 }, { "BluebirdSfBd", 1 }, { "CinzelDecorative-Bold", 1 }, { "Copperplate", 1 }, { "Datalegreya-Dot", 1 }, { "DINAlternate-Bold", 1 }, { "Dizhitl-Regular", 1 }, { "DSEG14Classic-Light", 1 }, { "Exo-Medium", 1 }, { "Ezarion-ExtraLight", 1 }, { "Ezarion-SemiBold", 1 }, { "GFSJackson-Regular", 1 }, { "HelvetiaVerbundene", 1 }, { "Hemingway-Regular", 1 }, { "HussarTechnicznyOutl", 1 }, { "KohinoorBangla-Semibold", 1 }, { "Lment", 1 }, { "Merriweather-BoldItalic", 1 }, { "miamanueva", 1 }, { "Noteworthy-Bold", 1 }, { "Ouroboros-Regular", 1 }, { "PetitFormalScript-Regular", 1 }, { "QuinzeNarrow", 1 }, { "RabbidHighwaySignII", 1 }, { "Ricasso-Regular", 1 }, { "Sarabun-Regular", 1 }, { "SinhalaSangamMN-Bold", 1 }, { "SquareGrotesk-Light", 1 }, { "ThreeFourTwoTwo", 1 }, { "Yantiq", 1 } };
const Counts sloganFonts { { "Belgika-16th", 17 }, { "BabelStoneModern", 14 }, { "Jellee-Roman", 7 }, { "ArchitectsDaughter", 6 }, { "Horta", 6 }, { "Beuron-Regular", 5 }, { "RetniSans-Light", 5 }, { "Copperplate", 4 }, { "Grotesk", 4 }, { "SpaceText-Light", 4 }, { "SquareGrotesk-Bold", 4 }, { "AlphabetCapsLinedRegular", 3 }, { "BeuronCondensed-Regular", 3 }, { "Exo-Light", 3 }, { "Noteworthy-Bold", 3 }, { "SquareGrotesk-Thin", 3 }, { "ZapfDingbatsITC", 3 }, { "ArgentumSans-Light", 2 }, { "Belgika-5th", 2 }, { "Belgika-8th", 2 }, { "DancingScript", 2 }, { "KaushanScript-Regular", 2 }, { "Neo-Euler", 2 }, { "RetniSans-Medium", 2 }, { "!CRASSROOTSOFL", 1 }, { "AlegreyaSans-Thin", 1 }, { "AlNile-Bold", 1 }, { "Arial-BoldItalicMT", 1 }, { "AvenirNext-Medium", 1 }, { "BioRhyme-ExtraLight", 1 }, { "BluebirdSfBdNrw", 1 }, { "CinzelDecorative-Bold", 1 }, { "Datalegreya-Gradient", 1 }, { "DINCondensed-Bold", 1 }, { "Dizhitl-Thin", 1 }, { "DSEG14Classic-Light", 1 }, { "Ezarion-Medium", 1 }, { "Ezarion-Thin", 1 }, { "HelvetiaVerbundene", 1 }, { "HussarTechnicznyObl", 1 }, { "KohinoorBangla-Light", 1 }, { "Merriweather-BoldItalic", 1 }, { "MiamaNueva", 1 }, { "PetitFormalScript-Regular", 1 }, { "RabbidHighwaySignII", 1 }, { "Radis-Sans", 1 }, { "RedkostComic", 1 }, { "Ricasso-Regular", 1 }, { "Sarabun-Regular", 1 }, { "SavoyeLetPlain", 1 }, { "Secuela-Regular", 1 }, { "SinhalaSangamMN-Bold", 1 }, { "TamilSangamMN", 1 }, { "ThreeFourTwoTwo", 1 }, { "Yantiq", 1 } };
const Counts contactFonts { { "Verdana", 77 }, { "Belgika-16th", 20 }, { "BabelStoneModern", 8 }, { "Belgika-8th", 4 }, { "Copperplate", 4 }, { "Grotesk", 4 }, { "SquareGrotesk-Thin", 3 }, { "ArgentumSans-Light", 2 }, { "AvenirNext-Medium", 2 }, { "Belgika-5th", 2 }, { "Exo-Light", 2 }, { "Ezarion-Medium", 2 }, { "Horta", 2 }, { "Merriweather-BoldItalic", 2 }, { "RetniSans-Medium", 2 }, { "Sarabun-Regular", 2 }, { "Jellee-Roman", 1 } };
// The empty name stands for a layout without an icon. Its 72 rows match the 72 rows whose icon
// colour is "-".
const Counts iconNames { { "", 72 }, { "vectorDesign95", 8 }, { "vectorDesign17", 5 }, { "customVectorDesign16", 4 }, { "customVectorDesign17", 4 }, { "vectorDesign172", 4 }, { "customVectorDesign1", 3 }, { "customVectorDesign2", 3 }, { "vectorDesign50", 2 }, { "vectorDesign9", 2 }, { "customVectorDesign15", 1 }, { "customVectorDesign3", 1 }, { "customVectorDesign4", 1 }, { "customVectorDesign6", 1 }, { "vectorDesign1", 1 }, { "vectorDesign101", 1 }, { "vectorDesign109", 1 }, { "vectorDesign110", 1 }, { "vectorDesign111", 1 }, { "vectorDesign12", 1 }, { "vectorDesign127", 1 }, { "vectorDesign130", 1 }, { "vectorDesign135", 1 }, { "vectorDesign15", 1 }, { "vectorDesign179", 1 }, { "vectorDesign3", 1 }, { "vectorDesign32", 1 }, { "vectorDesign38", 1 }, { "vectorDesign44", 1 }, { "vectorDesign51", 1 }, { "vectorDesign52", 1 }, { "vectorDesign57", 1 }, { "vectorDesign6", 1 }, { "vectorDesign63", 1 }, { "vectorDesign72", 1 }, { "vectorDesign77", 1 }, { "vectorDesign8", 1 }, { "vectorDesign81", 1 }, { "vectorDesign84", 1 }, { "vectorDesign89", 1 }, { "vectorDesign93", 1 }, { "vectorDesign94", 1 } };
const Counts qrStyles { { "", 53 }, { "temp2", 52 }, { "temp4", 6 }, { "temp7", 6 }, { "temp1", 5 }, { "temp3", 5 }, { "temp5", 3 }, { "temp6", 3 }, { "temp8", 3 }, { "temp9", 3 } };
const Counts backgroundColours { { "ffffff", 105 }, { "212121", 8 }, { "191919", 4 }, { "1D2228", 4 }, { "181818", 2 }, { "1F2124", 2 }, { "000000", 1 }, { "032d3c", 1 }, { "1D1D2C", 1 }, { "1F3044", 1 }, { "212221", 1 }, { "333030", 1 }, { "454552", 1 }, { "a3816a", 1 }, { "bd245f", 1 }, { "cf3030", 1 }, { "eeeeee", 1 }, { "EFEBE9", 1 }, { "f0f5f9", 1 }, { "FDD935", 1 } };
// Pools six colour columns, so it does not add up to 139. Case matters: "FFFFFF" with 2 uses is
// kept apart from "ffffff" with 383. The entries of commonColours split the same totals by column;
// for "ffffff", 73 + 81 + 51 + 51 + 105 + 22 = 383.
const Counts allHexColours { { "000000", 18 }, { "004D40", 2 }, { "006064", 1 }, { "00796B", 2 }, { "009975", 1 }, { "01676b", 1 }, { "018574", 2 }, { "02576c", 2 }, { "032d3c", 1 }, { "085f63", 2 }, { "090707", 7 }, { "096386", 1 }, { "101528", 59 }, { "145374", 1 }, { "181818", 2 }, { "191919", 4 }, { "1B5E20", 1 }, { "1D1D2C", 1 }, { "1D2228", 8 }, { "1F2124", 2 }, { "1F3044", 1 }, { "212121", 35 }, { "212221", 1 }, { "21aa93", 1 }, { "226b80", 2 }, { "282c37", 1 }, { "285943", 1 }, { "323232", 26 }, { "333030", 1 }, { "33313b", 1 }, { "343838", 2 }, { "37474F", 3 }, { "379392", 1 }, { "37B197", 1 }, { "3b8686", 4 }, { "3f4040", 1 }, { "404146", 1 }, { "424242", 15 }, { "454545", 1 }, { "454552", 4 }, { "454C60", 2 }, { "4592af", 1 }, { "49beb7", 1 }, { "4CAF50", 1 }, { "546E7A", 1 }, { "548687", 1 }, { "5588a3", 1 }, { "55967e", 2 }, { "598278", 5 }, { "5CAB7D", 2 }, { "5D4037", 5 }, { "5e5e5f", 3 }, { "607D8B", 1 }, { "679289", 2 }, { "757575", 1 }, { "89bdd3", 1 }, { "8FBC94", 1 }, { "9068be", 2 }, { "9ad3de", 1 }, { "E1E2E2", 10 }, { "E53A40", 2 }, { "EC1849", 3 }, { "EFEBE9", 1 }, { "F3E5F5", 3 }, { "F68657", 2 }, { "F68B21", 1 }, { "FAB162", 6 }, { "FACD3D", 2 }, { "FB8122", 6 }, { "FDD935", 1 }, { "FFB74D", 1 }, { "FFD54F", 4 }, { "FFFFFF", 2 }, { "a3816a", 1 }, { "b0aac2", 2 }, { "bd245f", 1 }, { "beeef7", 1 }, { "c9c9c9", 1 }, { "cf3030", 1 }, { "d65a31", 2 }, { "d8eff0", 1 }, { "d9d9d9", 2 }, { "dddfe6", 1 }, { "e3e3e3", 1 }, { "e53935", 2 }, { "e6f8f9", 2 }, { "eeeeee", 4 }, { "f0f5f9", 1 }, { "f2f3f3", 2 }, { "f4f5f9", 2 }, { "fafafa", 5 }, { "fcbe32", 1 }, { "fcfcfc", 4 }, { "fdc23e", 1 }, { "fdd043", 2 }, { "ff502f", 2 }, { "ffa323", 6 }, { "ffb228", 3 }, { "fff121", 1 }, { "ffffff", 383 } };
// Uses of the most common strings by column: company, slogan, contact, name and title, background, icon.
const std::map<std::string, std::array<int, 6>> commonColours { { "ffffff", { 73, 81, 51, 51, 105, 22 } }, { "101528", { 2, 2, 12, 41, 0, 2 } }, { "212121", { 7, 6, 11, 3, 8, 0 } }, { "323232", { 8, 9, 9, 0, 0, 0 } }, { "000000", { 4, 3, 3, 5, 1, 2 } }, { "424242", { 6, 3, 5, 1, 0, 0 } }, { "E1E2E2", { 2, 4, 4, 0, 0, 0 } }, { "1D2228", { 1, 1, 1, 1, 4, 0 } }, { "090707", { 2, 2, 2, 1, 0, 0 } }, { "FAB162", { 3, 0, 0, 3, 0, 0 } }, { "FB8122", { 2, 0, 0, 4, 0, 0 } }, { "ffa323", { 1, 1, 2, 1, 0, 1 } } };
const Counts companySizes { { "3400x1200", 123 }, { "3000x1200", 8 }, { "2800x1200", 4 }, { "3100x1200", 4 } };
const Counts sloganSizes { { "3400x800", 119 }, { "2800x800", 6 }, { "2900x800", 4 }, { "3000x800", 4 }, { "2600x800", 2 }, { "2800x600", 2 }, { "3200x700", 1 }, { "3200x800", 1 } };
const Counts iconSizes { { "900x900", 59 }, { "1200x1200", 30 }, { "1100x1100", 26 }, { "1000x1000", 10 }, { "1400x1400", 9 }, { "1300x1300", 5 } };
const Counts contactSizes { { "3000x500", 85 }, { "2800x500", 24 }, { "2500x500", 14 }, { "2600x500", 8 }, { "2700x500", 7 }, { "2750x500", 1 } };
const Counts qrSizes { { "1100x1100", 92 }, { "1200x1200", 10 }, { "1300x1300", 9 }, { "1400x1400", 7 }, { "1500x1500", 7 }, { "1600x1600", 3 }, { "1800x1800", 3 }, { "1100x1070", 1 }, { "1700x1700", 1 }, { "1750x1750", 1 }, { "1900x1900", 1 }, { "2000x2000", 1 }, { "2100x2100", 1 }, { "2400x2400", 1 }, { "2600x2600", 1 } };
const Counts fontOffsets { { "0", 112 }, { "5", 9 }, { "-5", 7 }, { "3", 4 }, { "-10", 2 }, { "-3", 2 }, { "15", 2 }, { "20", 1 } };
const Counts yPointOffsets { { "250", 47 }, { "200", 39 }, { "150", 19 }, { "300", 13 }, { "0", 11 }, { "100", 5 }, { "400", 3 }, { "50", 1 }, { "180", 1 } };

// The optional must hold a colour, since it is dereferenced unchecked. The fallback only covers a
// colour that has no RGBA form.
gfx::RGBA rgba(const std::optional<gfx::Color>& colour) { return colour->rgba().value_or(gfx::RGBA {}); }
// Expected colours go through the same parser as the table's, so the comparisons ignore whether
// the digits are upper or lower case.
gfx::RGBA hex(const char* text) { return rgba(templates::colorFromHex(text, 1)); }

}

// Checks that values are present, not what they are. The members are optionals, so a font offset
// of 0 or an empty design name still counts as present; only a field without a value fails.
TEST(PremadeLayoutTable, HoldsTheLayoutsInTableOrderWithEveryValueButTheIconColourOfIconlessOnes)
{
    auto layouts = templates::premadeLayouts();
    ASSERT_EQ(layouts.size(), 139u);
    for (size_t k = 0; k < layouts.size(); ++k) {
        const auto& l = layouts[k];
        // Ties the place read from the file to the position in the list, which lets the other
        // tests name a layout by its index.
        EXPECT_EQ(l.place, static_cast<int>(k));
        EXPECT_TRUE(l.companyFontName && l.sloganFontName && l.extraTxtFontName && l.companyCenter && l.sloganCenter
            && l.iconCenter && l.nameCenter && l.titleCenter && l.telephoneCenter && l.locationCenter && l.emailCenter
            && l.urlCenter && l.extraCenter && l.companySize && l.sloganSize && l.iconSize && l.extraTxtSize
            && l.companyColor && l.sloganColor && l.extraTxtColor && l.secondaryTxtColor && l.backgroundColor
            && l.bgTemplateName && l.fontOffset && l.yPointOffset && l.iconName && l.qrCenter && l.qrTemplate && l.qrSize)
            << "layout " << k;
        // A layout has an icon colour exactly when its icon name is not empty, so code that draws
        // the icon has to look at the name before it uses the colour.
        EXPECT_EQ(l.iconColor.has_value(), !l.iconName->empty()) << "layout " << k;
        // The icon colour is left out of the opacity check because 72 layouts have none and
        // another 26 say "clear" in that column.
        for (const auto* colour : { &l.companyColor, &l.sloganColor, &l.extraTxtColor, &l.secondaryTxtColor, &l.backgroundColor })
            EXPECT_EQ(rgba(*colour).alpha, 1) << "layout " << k;
    }
}

// Pins parsed values of four layouts, where the column tests only count raw text. Two values
// swapped between rows leave the counts unchanged but show up here if one of these layouts is
// touched.
TEST(PremadeLayoutTable, TheFourLayoutsKnownInFullAreExact)
{
    auto layouts = templates::premadeLayouts();
    ASSERT_EQ(layouts.size(), 139u);
    const auto& row0 = layouts[0];
    EXPECT_EQ(row0.companyFontName, "Beuron-Regular");
    EXPECT_EQ(row0.nameCenter, (gfx::Point { 4700, 1500 }));
    EXPECT_EQ(row0.extraCenter, (gfx::Point { 1550, 3000 }));
    EXPECT_EQ(rgba(row0.extraTxtColor), hex("101528"));
    EXPECT_EQ(row0.bgTemplateName, "1");
    EXPECT_EQ(row0.iconName, "vectorDesign179");
    EXPECT_EQ(rgba(row0.iconColor), hex("EC1849"));
    EXPECT_EQ(row0.qrCenter, (gfx::Point { 5230, 1680 }));
    EXPECT_EQ(row0.qrTemplate, "temp1");
    EXPECT_EQ(row0.qrSize, (gfx::Size { 1200, 1200 }));
    EXPECT_EQ(row0.yPointOffset, 0);

    const auto& row7 = layouts[7];
    EXPECT_EQ(row7.companyFontName, "BeuronExtended-Regular");
    EXPECT_EQ(row7.sloganFontName, "BeuronCondensed-Regular");
    EXPECT_EQ(row7.telephoneCenter, (gfx::Point { 1750, 1750 }));
    EXPECT_EQ(rgba(row7.extraTxtColor), hex("5CAB7D"));
    EXPECT_EQ(rgba(row7.backgroundColor), hex("333030"));
    // No design is an empty string, not a missing value: layout 7 lies in the first run of rows
    // without one, 6 to 23. The empty QR style below works the same way.
    EXPECT_EQ(row7.bgTemplateName, "");
    EXPECT_EQ(rgba(row7.iconColor), hex("4CAF50"));
    EXPECT_EQ(row7.qrTemplate, "");
    EXPECT_EQ(row7.qrCenter, (gfx::Point { 5200, 850 })) << "a layout without a code still places one";

    const auto& row32 = layouts[32];
    EXPECT_EQ(row32.sloganFontName, "Copperplate");
    EXPECT_EQ(row32.nameCenter, (gfx::Point { 1400, 1600 }));
    EXPECT_EQ(rgba(row32.companyColor), hex("212121"));
    EXPECT_EQ(row32.iconName, "");
    // Only the presence may be tested here. rgba() would dereference an empty optional, as this
    // layout has no icon.
    EXPECT_FALSE(row32.iconColor);
    EXPECT_EQ(row32.qrSize, (gfx::Size { 1100, 1070 })) << "the one code box that is not square";
    EXPECT_EQ(row32.qrCenter, (gfx::Point { 2470, 1737 }));

    const auto& row138 = layouts[138];
    EXPECT_EQ(row138.iconSize, (gfx::Size { 1400, 1400 }));
    EXPECT_EQ(row138.extraTxtSize, (gfx::Size { 3000, 500 }));
    EXPECT_EQ(rgba(row138.backgroundColor), hex("000000"));
    EXPECT_EQ(row138.bgTemplateName, "76");
    EXPECT_EQ(row138.iconName, "vectorDesign95");
    EXPECT_EQ(row138.qrCenter, (gfx::Point { 3300, 1750 }));
}

// Guards the table against accidental edits: a changed, lost or respelled value in one of these
// columns alters a count. Swapping two rows alters none, which is why order is checked through the
// places and the four exact layouts.
TEST(PremadeLayoutTable, ColumnsKeepTheCountsOfThePremadeSet)
{
    auto rows = rawTable();
    ASSERT_EQ(rows.size(), 139u);
    // Must come before the calls to column(), which index the rows unchecked. ASSERT ends the test
    // at the first row of the wrong length.
    for (const auto& row : rows)
        ASSERT_EQ(row.size(), 31u);
    EXPECT_EQ(column(rows, CompanyFont), companyFonts);
    EXPECT_EQ(column(rows, SloganFont), sloganFonts);
    EXPECT_EQ(column(rows, ContactFont), contactFonts);
    EXPECT_EQ(column(rows, IconName), iconNames);
    EXPECT_EQ(column(rows, QRStyle), qrStyles);
    EXPECT_EQ(column(rows, BackgroundColour), backgroundColours);
    EXPECT_EQ(column(rows, CompanySize), companySizes);
    EXPECT_EQ(column(rows, SloganSize), sloganSizes);
    EXPECT_EQ(column(rows, IconSize), iconSizes);
    EXPECT_EQ(column(rows, ContactSize), contactSizes);
    EXPECT_EQ(column(rows, QRSize), qrSizes);
    EXPECT_EQ(column(rows, FontOffset), fontOffsets);
    EXPECT_EQ(column(rows, YPointOffset), yPointOffsets);

    // 81 face names over the three font columns, spelled as they stand.
    std::set<std::string> faces;
    // The set drops names shared by several columns, such as "Horta", which is in all three.
    // Spellings that differ in case stay apart: "miamanueva" from the company column and
    // "MiamaNueva" from the slogan column count as two.
    for (const auto* counts : { &companyFonts, &sloganFonts, &contactFonts })
        for (const auto& [name, count] : *counts)
            faces.insert(name);
    EXPECT_EQ(faces.size(), 81u);
}

TEST(PremadeLayoutTable, ColoursKeepTheirSpellingAndUsesByColumn)
{
    auto rows = rawTable();
    // The order must match the six numbers of a commonColours entry, because the position in this
    // array becomes the index into those counts.
    const Field colourFields[] = { CompanyColour, SloganColour, ContactColour, NameColour, BackgroundColour, IconColour };
    Counts all;
    std::map<std::string, std::array<int, 6>> byColumn;
    for (const auto& row : rows)
        for (size_t c = 0; c < 6; ++c) {
            const auto& value = row[colourFields[c]];
            // These three are words, not hexadecimal strings, so they stay out of the colour
            // totals. Those in the icon column are counted separately at the end of the test.
            if (value == "-" || value == "clear" || value == "white")
                continue;
            ++all[value];
            // A colour seen for the first time starts with six zeros, since the map
            // value-initialises the new array.
            ++byColumn[value][c];
        }
    EXPECT_EQ(all, allHexColours);
    // Only the colours in commonColours are checked by column; the rest are covered by their
    // totals above. A common colour gone from the table compares as six zeros and fails with its
    // name.
    for (const auto& [text, uses] : commonColours)
        EXPECT_EQ(byColumn[text], uses) << text;

    // The words take up 72 + 26 + 2 = 100 of the 139 rows, which leaves 39 icon colours given in
    // other text. The two "white" ones are pinned to their rows, 21 and 23.
    auto icons = column(rows, IconColour);
    EXPECT_EQ(icons["-"], 72);
    EXPECT_EQ(icons["clear"], 26);
    EXPECT_EQ(icons["white"], 2);
    EXPECT_EQ(rows[21][IconColour], "white");
    EXPECT_EQ(rows[23][IconColour], "white");
}

// Checks both where a design is missing and how often each number from 1 to 76 is used.
TEST(PremadeLayoutTable, BackgroundDesignsAreMissingExactlyInTheirTwoRunsAndUsedAsOften)
{
    auto rows = rawTable();
    Counts uses;
    for (size_t k = 0; k < rows.size(); ++k) {
        // Both runs include their ends: 6 to 23 is 18 rows and 89 to 100 is 12, so 30 of the 139
        // layouts have no design and 109 have one.
        bool none = (k >= 6 && k <= 23) || (k >= 89 && k <= 100);
        EXPECT_EQ(rows[k][Design].empty(), none) << "row " << k;
        if (!none)
            ++uses[rows[k][Design]];
    }
    // Numbers in neither set, apart from 9 and the three unused ones, are expected once. The uses
    // add up to 4 + 9 × 3 + 15 × 2 + 48 × 1 = 109, the number of rows with a design, so with 139
    // rows no name outside 1 to 76 can slip in unnoticed.
    const std::set<int> thrice { 4, 10, 11, 13, 14, 18, 22, 24, 25 }, twice { 1, 2, 3, 5, 7, 12, 15, 16, 17, 20, 26, 34, 35, 36, 46 };
    for (int n = 1; n <= 76; ++n) {
        int expected = (n == 44 || n == 49 || n == 50) ? 0 : n == 9 ? 4 : thrice.count(n) ? 3 : twice.count(n) ? 2 : 1;
        EXPECT_EQ(uses[std::to_string(n)], expected) << "design " << n;
    }
}

TEST(PremadeLayoutTable, PositionsStayInsideTheirRangesAndTheFrontIsMostlyCentred)
{
    auto layouts = templates::premadeLayouts();
    ASSERT_EQ(layouts.size(), 139u);
    // Holds a pointer to a member, so one loop can check eleven different centres of a layout. The
    // bounds are inclusive and in the table's own units.
    struct Range { std::optional<gfx::Point> FrontCardItems::*centre; double x0, x1, y0, y1; const char* name; };
    const Range ranges[] = {
        { &FrontCardItems::companyCenter, 1650, 4200, 550, 2300, "company" },
        { &FrontCardItems::sloganCenter, 1650, 4200, 1300, 3120, "slogan" },
        { &FrontCardItems::iconCenter, 900, 4200, 700, 1700, "icon" },
        { &FrontCardItems::nameCenter, 1400, 5350, 500, 2500, "name" },
        { &FrontCardItems::titleCenter, 1400, 5350, 700, 2700, "title" },
        { &FrontCardItems::telephoneCenter, 1550, 4700, 1700, 2800, "telephone" },
        { &FrontCardItems::locationCenter, 1550, 4700, 900, 2800, "location" },
        { &FrontCardItems::emailCenter, 1550, 4700, 1300, 3100, "email" },
        { &FrontCardItems::urlCenter, 1550, 4700, 2100, 3200, "url" },
        { &FrontCardItems::extraCenter, 1500, 4700, 1180, 3600, "extra" },
        { &FrontCardItems::qrCenter, 900, 5300, 800, 2510, "qr" },
    };
    std::map<std::string, int> centred;
    for (const auto& l : layouts)
        for (const auto& range : ranges) {
            // Dereferences the optional centre unchecked and relies on the table giving a value
            // for it in every layout, which the first test of the table checks.
            auto c = *(l.*range.centre);
            EXPECT_TRUE(c.x >= range.x0 && c.x <= range.x1 && c.y >= range.y0 && c.y <= range.y1)
                << range.name << " of layout " << *l.place << " at " << c.x << "," << c.y;
            // Horizontal positions must be whole numbers. That also makes the exact comparison
            // with 2975 below sound, as a double holds such values without rounding.
            EXPECT_EQ(c.x, std::round(c.x));
            if (c.x == 2975)
                ++centred[range.name];
        }
    // The counts are out of 139 layouts, so 19 company names, 19 slogans and 9 icons stand off the
    // x of 2975.
    EXPECT_EQ(centred["company"], 120);
    EXPECT_EQ(centred["slogan"], 120);
    EXPECT_EQ(centred["icon"], 130);
    // This one reaches the upper bound of the "extra" range, so that bound cannot be tightened
    // without moving the text.
    EXPECT_EQ(layouts[105].extraCenter->y, 3600);
    // Layout 115's name and title stand left, above its QR code, clear of the address.
    EXPECT_EQ(layouts[115].nameCenter->x, 1650);
    EXPECT_EQ(layouts[115].titleCenter->x, 1650);
}

// Sorts the layouts by how their contact texts line up. 81 + 55 = 136, so three of the 139 fit
// neither arrangement and are not counted.
TEST(PremadeLayoutTable, BackTextsStandInOneColumnOrWithTheNameApart)
{
    auto layouts = templates::premadeLayouts();
    // Inside this test the name column means this counter and hides the function column() above.
    int column = 0, apart = 0;
    for (const auto& l : layouts) {
        // The order of the list is the expected order from top to bottom, as the loop below
        // compares neighbours: location, email, telephone, URL, extra.
        std::vector<gfx::Point> five { *l.locationCenter, *l.emailCenter, *l.telephoneCenter, *l.urlCenter, *l.extraCenter };
        bool fiveInOrder = true;
        // The five texts must share exactly one x, and y must grow strictly, so two texts at the
        // same height already break the column.
        for (size_t k = 1; k < five.size(); ++k)
            fiveInOrder = fiveInOrder && five[k].x == five[0].x && five[k].y > five[k - 1].y;
        // Only the heights are compared; the title may stand at another x than the name.
        bool nameAbove = l.nameCenter->y < l.titleCenter->y;
        // A single column also needs name and title at the x of the five, with the title above the
        // first of them. A layout whose name shares that x but fails another condition is not
        // counted as apart either, since that branch asks for a different x. Layout 0 has its name
        // at x 4700 and its extra text at 1550, so it cannot count as one column.
        if (fiveInOrder && nameAbove && l.nameCenter->x == five[0].x && l.titleCenter->x == five[0].x && l.titleCenter->y < five[0].y)
            ++column;
        else if (fiveInOrder && nameAbove && l.nameCenter->x != five[0].x)
            ++apart;
    }
    EXPECT_EQ(column, 81);
    EXPECT_EQ(apart, 55);
}

struct HexCase {
    const char* text;
    uint32_t value;
};
class IntFromHex : public ::testing::TestWithParam<HexCase> {};

// A '#' separates numbers and a later number replaces an earlier one, so "12#34" gives 0x34, not
// 0x1234. Text without a number gives 0 and no error, which a caller cannot tell from black.
TEST_P(IntFromHex, ReadsTheLastHexadecimalNumberSkippingHashes)
{
    EXPECT_EQ(templates::intFromHex(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Table, IntFromHex,
    ::testing::Values(HexCase { "ffffff", 0xffffff }, HexCase { "FFFFFF", 0xffffff }, HexCase { "#f0f5f9", 0xf0f5f9 },
        HexCase { "#F5E8E2", 0xf5e8e2 }, HexCase { "zz", 0 }, HexCase { "", 0 }, HexCase { "12#34", 0x34 },
        HexCase { "##1D2228", 0x1d2228 }));

TEST(ColorFromHex, SplitsTheValueIntoChannelsAndKeepsTheAlpha)
{
    EXPECT_EQ(hex("ffffff"), hex("FFFFFF"));
    EXPECT_EQ(hex("#ffffff"), (gfx::RGBA { 1, 1, 1, 1 }));
    // The text contains d and e, which are hexadecimal digits, yet the expected result is black:
    // letters inside ordinary words are not picked out as a number.
    EXPECT_EQ(hex("no digits here"), (gfx::RGBA { 0, 0, 0, 1 }));
    // Calls colorFromHex() directly because hex() fixes the alpha at 1. The pairs FB, 81 and 22
    // are 251, 129 and 34, each divided by 255.
    auto c = templates::colorFromHex("#FB8122", 0.85).rgba().value();
    EXPECT_DOUBLE_EQ(c.red, 0xfb / 255.0);
    EXPECT_DOUBLE_EQ(c.green, 0x81 / 255.0);
    EXPECT_DOUBLE_EQ(c.blue, 0x22 / 255.0);
    EXPECT_DOUBLE_EQ(c.alpha, 0.85);
}

// Copies the real table with two data lines damaged in different ways, then checks that only those
// two are dropped.
TEST(PremadeLayoutTable, AMalformedLineIsLeftOutWithItsNumberAndTheRestIsRead)
{
    auto good = templates::premadeLayouts();
    ASSERT_FALSE(good.empty());
    auto path = testsupport::homeDirectory() / "damaged-layouts.txt";
    auto source = base::Bundle::main().pathForResource("PremadeLayouts", "txt", "templates");
    std::ifstream in(*source);
    std::ofstream out(path);
    std::string line;
    int kept = 0;
    while (std::getline(in, line)) {
        // kept is the number of data lines already written, so 2 and 3 pick the third and fourth,
        // places 2 and 3. The first is cut to half its length. The second gets an extra field
        // after its place, which makes 32 fields and shifts the rest by one.
        if (line[0] != '#' && kept == 2)
            line = line.substr(0, line.size() / 2);
        else if (line[0] != '#' && kept == 3)
            line.replace(line.find('|'), 1, "|not a number|");
        // Counting comes after both edits, so a line is compared with its own index. The edits
        // leave the first character alone, so a damaged line is still counted.
        if (line[0] != '#')
            ++kept;
        out << line << '\n';
    }
    // Closing writes out what is still buffered; without it the reader could find a shorter file.
    out.close();
    auto layouts = templates::readPremadeLayouts(path);
    EXPECT_EQ(layouts.size(), 137u);
    // Places 2 and 3 are gone, so index 2 now holds place 4. The place comes from the file and is
    // not renumbered, and after a dropped line it no longer equals the index.
    EXPECT_EQ(layouts[2].place, 4);
    EXPECT_TRUE(templates::readPremadeLayouts(testsupport::homeDirectory() / "none.txt").empty());
}
