// Tests of text layout: lines, heights, alignment and spacing.
#include "platform/gfx/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace gfx;

namespace {

// The size is in points. The other attributes stay unset, so the font alone decides the metrics.
TextAttributes withFont(const char* name, double size)
{
    TextAttributes attributes;
    attributes.font = Font::named(name, size);
    return attributes;
}

// Works on its own copy of the attributes and replaces any paragraph style in it with one where
// the alignment alone is set.
TextAttributes aligned(TextAttributes attributes, TextAlignment alignment)
{
    ParagraphStyle style;
    style.alignment = alignment;
    attributes.paragraphStyle = style;
    return attributes;
}

// Has no newline, so a second line can come from the width alone.
const char* sentence = "The quick brown fox jumps over the lazy dog and keeps running far away";

}

TEST(TextLayout, NarrowerWidthsNeverGiveFewerLinesOrLessHeight)
{
    AttributedString text(sentence, withFont("Verdana", 14));
    // The starting values are the least any layout of this text can give, so the first width
    // passes these two checks and then becomes the bound for the next.
    double previousHeight = 0;
    int previousLines = 1;
    // Tries 29 widths from 600 down to 40. The check against the width holds because even the
    // longest word fits in 40 points at this size; a longer word or a larger font here would need
    // a wider last step.
    for (double width = 600; width >= 40; width -= 20) {
        TextLayout layout(text, { width });
        Size size = layout.size();
        EXPECT_GE(size.height, previousHeight - 1e-9) << "width " << width;
        EXPECT_GE(layout.lineCount(), previousLines) << "width " << width;
        EXPECT_LE(size.width, width + 1e-9) << "every word is narrower than " << width;
        previousHeight = size.height;
        previousLines = layout.lineCount();
    }
    // The count is now the one for 40 points, the narrowest width tried.
    EXPECT_GT(previousLines, 5);
}

TEST(TextLayout, OneLineIsAsTallAsTheFontsLineAndWidensWithKerning)
{
    Font font = Font::named("AvenirNext-Medium", 20);
    TextAttributes attributes;
    attributes.font = font;
    AttributedString text("Ornivel", attributes);
    TextLayout layout(text);
    EXPECT_EQ(layout.lineCount(), 1);
    // The descender is negative, below the baseline, so subtracting it adds its depth to the
    // ascender.
    EXPECT_NEAR(layout.size().height, font.ascender() - font.descender(), 1.5);
    EXPECT_NEAR(layout.firstBaseline(), font.ascender(), 1.0);

    attributes.kern = 3;
    double kerned = AttributedString("Ornivel", attributes).boundingSize().width;
    // Seven letters with 3 points each add 21. The tolerance of 3.1 also admits 18, the result
    // when no kerning follows the last letter.
    EXPECT_NEAR(kerned - layout.size().width, 7 * 3, 3.1);
}

TEST(TextLayout, LinesAreAlignedInTheBoxByTheParagraphStyle)
{
    const double width = 300;
    for (auto [alignment, expectedLeft] : { std::pair { TextAlignment::Left, 0.0 }, { TextAlignment::Natural, 0.0 },
             { TextAlignment::Center, 0.5 }, { TextAlignment::Right, 1.0 } }) {
        TextLayout layout(AttributedString("Centre me", aligned(withFont("Verdana", 16), alignment)), { width });
        Rect used = layout.usedRect();
        EXPECT_NEAR(used.minX(), (width - used.width()) * expectedLeft, 0.5) << int(alignment);
    }
    // Justified lines but the last fill the box.
    TextLayout justified(AttributedString(sentence, aligned(withFont("Verdana", 16), TextAlignment::Justified)), { 200 });
    auto lines = justified.lines();
    // Stops the test before the indexing below, and makes sure that the first line and the last
    // are different lines.
    ASSERT_GT(lines.size(), 2u);
    EXPECT_NEAR(lines[0].rect.width(), 200, 0.5);
    EXPECT_LT(lines.back().rect.width(), 199);
}

TEST(TextLayout, LineSpacingAddsBetweenLines)
{
    auto attributes = withFont("Verdana", 16);
    TextLayout plain(AttributedString("one\ntwo\nthree", attributes));
    ParagraphStyle style;
    style.lineSpacing = 10;
    attributes.paragraphStyle = style;
    TextLayout spaced(AttributedString("one\ntwo\nthree", attributes));
    EXPECT_EQ(plain.lineCount(), 3);
    // Three lines have two gaps, so 10 points of spacing add 20; nothing is added after the last
    // line.
    EXPECT_NEAR(spaced.size().height - plain.size().height, 20, 0.01);
    auto lines = spaced.lines();
    // A line's range includes the newline that ends it: "one" and its newline take units 0 to 3,
    // "two" and its newline 4 to 7, and "three" has 5 units with no newline.
    EXPECT_EQ(lines[1].range, (TextRange { 4, 4 }));
    EXPECT_EQ(lines[2].range, (TextRange { 8, 5 }));
}

TEST(TextLayout, AMaximumNumberOfLinesCutsTheRestWithAnEllipsis)
{
    AttributedString text(sentence, withFont("Verdana", 14));
    TextLayout all(text, { 120 });
    TextLayout two(text, { 120, 2 });
    // The unlimited layout must need more than two lines, or the limit of two would cut nothing.
    EXPECT_GT(all.lineCount(), 2);
    EXPECT_EQ(two.lineCount(), 2);
    EXPECT_LT(two.size().height, all.size().height);
}

TEST(TextLayout, CaretIndicesAndPointsRoundTripAcrossSurrogatePairs)
{
    // UTF-16: a b 😀(2 units) c, with the emoji in a larger font given by UTF-16 range.
    AttributedString text(u"ab\U0001F600c", withFont("Verdana", 14));
    TextAttributes large = withFont("Verdana", 40);
    // The range takes both halves of the surrogate pair, units 2 and 3, so the emoji is not split
    // between fonts.
    text.addAttributes(large, { 2, 2 });
    TextLayout layout(text);
    EXPECT_GT(layout.size().height, 40);

    // Index 3 is left out because it falls inside the pair and shares a caret with 2, which would
    // break the strict increase checked below.
    std::vector<size_t> carets { 0, 1, 2, 4, 5 };
    // Lies left of the text, so that the first caret at x 0 passes the strict comparison.
    double previousX = -1;
    for (size_t index : carets) {
        Rect caret = layout.caretRect(index);
        EXPECT_GT(caret.minX(), previousX) << index;
        EXPECT_GT(caret.height(), 0);
        previousX = caret.minX();
        // Half a point right of the caret is still in the near half of the next character, so the
        // hit test must return the same index. For index 5 the point lies past the end of the
        // text.
        Point inside { caret.minX() + 0.5, layout.size().height / 2 };
        EXPECT_EQ(layout.indexAtPoint(inside), index);
    }
    // The emoji is as wide as its selection rectangle, between carets 2 and 4.
    auto rects = layout.selectionRects({ 2, 2 });
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_NEAR(rects[0].minX(), layout.caretRect(2).minX(), 0.01);
    EXPECT_NEAR(rects[0].maxX(), layout.caretRect(4).minX(), 0.01);
    // Inside the pair: the caret of the character's start.
    EXPECT_EQ(layout.caretRect(3), layout.caretRect(2));
}

TEST(TextLayout, FittingShrinksFontsUntilTheLineFitsDownToTheMinimum)
{
    AttributedString text("Fitting a long company name", withFont("Beuron-Regular", 40));
    double natural = text.boundingSize().width;
    // A line that already fits keeps its size: the factor is exactly 1, never more.
    EXPECT_EQ(TextLayout::fittingScaleFactor(text, natural + 1, 0.5), 1.0);

    double factor = TextLayout::fittingScaleFactor(text, natural * 0.7, 0.5);
    EXPECT_LT(factor, 1.0);
    EXPECT_GT(factor, 0.6);
    // These two checks bracket the factor: the text fits at it and no longer fits 3% above it, so
    // the result is close to the largest that fits. The cap keeps the second trial from exceeding
    // the natural size.
    EXPECT_LE(TextLayout::scaled(text, factor).boundingSize().width, natural * 0.7);
    EXPECT_GT(TextLayout::scaled(text, std::min(1.0, factor * 1.03)).boundingSize().width, natural * 0.7);

    // A tenth of the width would need a factor near 0.1, so the minimum of 0.5 is returned
    // although the text still does not fit.
    EXPECT_EQ(TextLayout::fittingScaleFactor(text, natural * 0.1, 0.5), 0.5);
    // Here the minimum is a font size: 5% of the width would need about 2 points out of 40, so 6
    // is returned.
    double size = TextLayout::fittingFontSize(text, natural * 0.05, 6);
    EXPECT_DOUBLE_EQ(size, 6);
    EXPECT_EQ(TextLayout::scaled(text, 0.5).attributesAt(0).font->pointSize(), 20);
}

TEST(TextLayout, AWidthOfZeroOrLessDoesNotLimitTheLines)
{
    AttributedString text(sentence, withFont("Verdana", 14));
    Size unlimited = text.boundingSize();
    EXPECT_EQ(text.boundingSize(0), unlimited);
    EXPECT_EQ(text.boundingSize(-12), unlimited);
    EXPECT_EQ(TextLayout(text, { -12 }).lineCount(), 1);
}

TEST(TextLayout, EmptyTextMeasuresNothingButHasACaret)
{
    AttributedString empty;
    EXPECT_EQ(empty.boundingSize(), (Size { 0, 0 }));
    TextLayout layout(empty, { 100 });
    // With no characters to hit, a point anywhere in the box gives index 0.
    EXPECT_EQ(layout.indexAtPoint({ 50, 5 }), 0u);
    EXPECT_GT(layout.caretRect(0).height(), 0);
    // The range reaches past the end of an empty string and selects nothing, so there is no
    // rectangle to paint.
    EXPECT_TRUE(layout.selectionRects({ 0, 4 }).empty());
}
