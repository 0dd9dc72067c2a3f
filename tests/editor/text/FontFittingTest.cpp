// Tests of fitting a label's font size to its box and its width to its text.
#include "TextFixture.h"

#include "editor/text/QVStickerLabelView.h"

#include <cmath>
#include <vector>

using namespace ornivel;

namespace {

// A measurer for a text whose height is its size times a factor; records the sizes tried.
struct Probe {
    double tallestFittingSize;
    std::vector<double> tried;
    double operator()(double size)
    {
        tried.push_back(size);
        return size <= tallestFittingSize ? 50.0 : 150.0;
    }
};

struct SearchCase {
    double tallestFittingSize;
    double expected;
    std::vector<double> tried;
};

class FontSizeSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FontSizeSearch, HalvesTowardsTheTallestSizeThatFits)
{
    Probe probe { GetParam().tallestFittingSize, {} };
    double size = adjustFontSizeToFillRectProtocol::searchFontSize(100, [&](double s) { return probe(s); });
    EXPECT_EQ(size, GetParam().expected);
    EXPECT_EQ(probe.tried, GetParam().tried);
}

INSTANTIATE_TEST_SUITE_P(Table, FontSizeSearch, ::testing::Values(
    SearchCase { 1000, 199.5, { 105, 153, 177, 189, 195, 198, 199.5 } },
    SearchCase { 0, 10.5, { 105, 57, 33, 21, 15, 12, 10.5 } },
    SearchCase { 37.3, 37.5, { 105, 57, 33, 45, 39, 36, 37.5 } },
    SearchCase { 120, 121.5, { 105, 153, 129, 117, 123, 120, 121.5 } }));

// Real texts and rectangles: the result is the size the search settles on,
// within three points of the largest size (10 to 200) at which the text fits.
struct RectCase {
    const char* text;
    gfx::Rect rect;
};

class FontFittingOnText : public TextFixture, public ::testing::WithParamInterface<RectCase> {};

TEST_P(FontFittingOnText, PicksTheLargestSizeThatFitsToWithinTheSearchStep)
{
    auto label = QVStickerLabelView::create({ 0, 0, 200, 100 });
    auto& textView = *label->labelTextView;
    textView.setText(GetParam().text);
    auto rect = GetParam().rect;
    label->fitFontSizeToRect(rect, *label, textView);
    double chosen = textView.fontSize();

    auto heightAt = [&](double size) {
        auto attributes = textView.textAttributes;
        attributes.font = gfx::Font::named(textView.fontName(), size);
        return gfx::AttributedString(textView.text(), attributes).boundingSize(rect.size.width - 30).height;
    };
    EXPECT_GE(chosen, 10);
    EXPECT_LE(chosen, 200);
    // The search steps by 3 points at its finest: the text fits 3 points
    // below the chosen size and overflows 3 points above it.
    if (chosen > 13.5) {
        EXPECT_LE(heightAt(chosen - 3), rect.size.height);
    }
    if (chosen < 197) {
        EXPECT_GT(heightAt(chosen + 3), rect.size.height);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FontFittingOnText, ::testing::Values(
    RectCase { "Sample \nText", { 0, 0, 200, 100 } },
    RectCase { "Ornivel", { 0, 0, 400, 60 } },
    RectCase { "A much longer line that has to wrap", { 0, 0, 250, 120 } },
    RectCase { "Wide", { 0, 0, 800, 600 } },
    RectCase { "Too tall for any size", { 0, 0, 100, 5 } }));

TEST_F(TextFixture, WidthFitSizesTheLabelToItsText)
{
    auto label = QVStickerLabelView::create({ 0, 0, 100, 100 });
    auto& textView = *label->labelTextView;
    textView.setFontSize(30);
    textView.setText("A wide line of text");
    label->refitToText();
    auto box = textView.attributedText().boundingSize();
    EXPECT_EQ(label->bounds().size.width, std::ceil(static_cast<float>(box.width)) + 24 + 30);
    // Plus the room the face's tallest glyphs need above the first line.
    double roomAbove = textView.textContainerInset().top;
    EXPECT_EQ(roomAbove, QVAttributedTextView::roomAboveFirstLine(*textView.font()));
    EXPECT_EQ(label->bounds().size.height, std::max(std::ceil(static_cast<float>(box.height)) + 24.0, 50.0) + 48 + roomAbove);
    // The text view follows, inset by 19 on every side.
    EXPECT_EQ(textView.frame(), label->bounds().insetBy(19, 19));
}

TEST_F(TextFixture, WidthFitOfAShortTextKeepsTheLabelWidthInsteadOfShrinkingIt)
{
    auto label = QVStickerLabelView::create({ 0, 0, 160, 100 });
    auto& textView = *label->labelTextView;
    textView.setFontSize(10);
    textView.setText("i");
    label->refitToText();
    double width = label->bounds().size.width;
    for (int i = 0; i < 5; ++i)
        label->refitToText();
    EXPECT_EQ(label->bounds().size.width, width);
}

TEST_F(TextFixture, AnEmptyTextGivesTheMinimumHeight)
{
    auto label = QVStickerLabelView::create({ 0, 0, 160, 100 });
    label->labelTextView->setText("");
    label->refitToText();
    EXPECT_EQ(label->bounds().size.height, 98 + label->labelTextView->textContainerInset().top);
}

}
