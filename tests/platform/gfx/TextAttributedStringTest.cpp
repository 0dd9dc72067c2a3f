// Tests of attributed strings: UTF-16 ranges, runs and edits.
#include "platform/gfx/AttributedString.h"

#include <gtest/gtest.h>

using namespace gfx;

namespace {

// Sets one attribute and leaves the rest unset, so a test can tell a colour that was added from
// one that was there before.
TextAttributes colored(const Color& color)
{
    TextAttributes attributes;
    attributes.foregroundColor = color;
    return attributes;
}

TextAttributes underlined(UnderlineStyle style)
{
    TextAttributes attributes;
    attributes.underlineStyle = style;
    return attributes;
}

// Collects the runs in text order. A range is a start and a length, both in UTF-16 units, so { 5,
// 2 } covers units 5 and 6.
std::vector<TextRange> runRanges(const AttributedString& text)
{
    std::vector<TextRange> ranges;
    for (auto& run : text.runs())
        ranges.push_back(run.range);
    return ranges;
}

}

TEST(TextAttributedString, LengthsAndRangesCountUtf16Units)
{
    // The accented letter is one unit and the emoji two: c, a, f, é and the space take 0 to 4, the
    // emoji 5 and 6, and the exclamation mark 7, which makes 8.
    AttributedString text("caf\u00e9 \U0001F600!");
    EXPECT_EQ(text.length(), 8u);
    EXPECT_EQ(text.string(), "caf\u00e9 \U0001F600!");
    // Covers exactly the surrogate pair, so the one run becomes three: 5 units before it, the 2 of
    // the emoji and 1 after.
    text.setAttributes(colored(Color::red()), { 5, 2 });
    EXPECT_EQ(text.attributesAt(6).foregroundColor, Color::red());
    EXPECT_EQ(text.substring({ 5, 2 }).string(), "\U0001F600");
    EXPECT_EQ(runRanges(text), (std::vector<TextRange> { { 0, 5 }, { 5, 2 }, { 7, 1 } }));
}

TEST(TextAttributedString, AddingAttributesKeepsOthersAndSplitsRuns)
{
    AttributedString text("Hello world", colored(Color::blue()));
    // Merges into what is there, unlike setAttributes: "world" gains the underline and stays blue.
    // Unit 8 lies in that second run, so the effective range is { 6, 5 }.
    text.addAttributes(underlined(UnderlineStyle::Double), { 6, 5 });
    TextRange effective;
    auto attributes = text.attributesAt(8, &effective);
    EXPECT_EQ(effective, (TextRange { 6, 5 }));
    EXPECT_EQ(attributes.foregroundColor, Color::blue());
    EXPECT_EQ(attributes.underlineStyle, UnderlineStyle::Double);

    // Replaces the whole set, which drops the underline. Both halves then carry equal attributes
    // and must become one run of 11.
    text.setAttributes(colored(Color::blue()), { 6, 5 });
    EXPECT_EQ(runRanges(text), (std::vector<TextRange> { { 0, 11 } })) << "equal neighbours merge";

    text.removeAttribute(TextAttribute::ForegroundColor, { 2, 3 });
    EXPECT_FALSE(text.attributesAt(3).foregroundColor);
    EXPECT_EQ(runRanges(text), (std::vector<TextRange> { { 0, 2 }, { 2, 3 }, { 5, 6 } }));
}

TEST(TextAttributedString, EditsTakeTheAttributesOfTheNeighbouringText)
{
    AttributedString text("ab", colored(Color::red()));
    text.append("cd", colored(Color::green()));

    text.replaceCharacters({ 2, 0 }, std::string_view("X"));  // after "ab": takes red
    EXPECT_EQ(text.string(), "abXcd");
    EXPECT_EQ(text.attributesAt(2).foregroundColor, Color::red());

    // The inserted X moved "cd" to units 3 and 4. Three characters replace two, so the text has 6
    // units and unit 5 is the W.
    text.replaceCharacters({ 3, 2 }, std::string_view("YZW"));  // replaces "cd": takes green
    EXPECT_EQ(text.string(), "abXYZW");
    EXPECT_EQ(text.attributesAt(5).foregroundColor, Color::green());

    text.replaceCharacters({ 0, 0 }, std::string_view(">"));  // at the start: the first character's
    EXPECT_EQ(text.attributesAt(0).foregroundColor, Color::red());

    // The text is ">abXYZW" here. Removing units 1 to 3 takes out "abX", leaving the red ">"
    // beside the green "YZW".
    text.deleteCharacters({ 1, 3 });
    EXPECT_EQ(text.string(), ">YZW");
    EXPECT_EQ(runRanges(text), (std::vector<TextRange> { { 0, 1 }, { 1, 3 } }));

    AttributedString inserted("--", underlined(UnderlineStyle::Single));
    // An attributed string brings its own attributes: the dashes have an underline and no colour,
    // where a plain string would have taken the neighbour's red.
    text.insert(inserted, 1);
    EXPECT_EQ(text.string(), ">--YZW");
    EXPECT_EQ(text.attributesAt(1).underlineStyle, UnderlineStyle::Single);
    EXPECT_FALSE(text.attributesAt(1).foregroundColor);
}

TEST(TextAttributedString, RangesPastTheEndAreClamped)
{
    AttributedString text("abc");
    // The text has 3 units, so this colours units 1 and 2. The blue range starts beyond the end
    // and changes nothing, and the replacement takes out just "c", whose red passes to "Z".
    text.setAttributes(colored(Color::red()), { 1, 100 });
    text.addAttributes(colored(Color::blue()), { 50, 2 });
    text.replaceCharacters({ 2, 40 }, std::string_view("Z"));
    EXPECT_EQ(text.string(), "abZ");
    EXPECT_EQ(text.attributesAt(2).foregroundColor, Color::red());
    TextRange effective;
    // An index equal to the length is allowed: it gives empty attributes and an empty range at the
    // end.
    EXPECT_TRUE(text.attributesAt(3, &effective).isEmpty());
    EXPECT_EQ(effective, (TextRange { 3, 0 }));
    EXPECT_EQ(text.substring({ 2, 10 }).string(), "Z");
}

TEST(TextAttributedString, StoredNumbersReadBackAsStylesAndDamagedOnesStayDrawable)
{
    EXPECT_EQ(underlineStyleFromRawValue(0), UnderlineStyle::None);
    EXPECT_EQ(underlineStyleFromRawValue(1), UnderlineStyle::Single);
    EXPECT_EQ(underlineStyleFromRawValue(2), UnderlineStyle::Thick);
    EXPECT_EQ(underlineStyleFromRawValue(9), UnderlineStyle::Double);
    EXPECT_EQ(underlineStyleFromRawValue(0x8001), UnderlineStyle::Single);  // by word
    // A number that matches no style still gives a visible line, not None.
    EXPECT_EQ(underlineStyleFromRawValue(7), UnderlineStyle::Single);
    EXPECT_EQ(textAlignmentFromRawValue(1), TextAlignment::Center);
    EXPECT_EQ(textAlignmentFromRawValue(4), TextAlignment::Natural);
    EXPECT_EQ(textAlignmentFromRawValue(-1), TextAlignment::Natural);
    EXPECT_EQ(textAlignmentFromRawValue(42), TextAlignment::Natural);
}
