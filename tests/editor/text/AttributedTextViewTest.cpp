// Tests of a label's attributed text view: each typographic property and its entry.
#include "TextFixture.h"

#include "editor/text/QVAttributedTextView.h"

using namespace ornivel;

namespace {

// Drives the view's property setters and compares two things: the textAttributes the view holds,
// and the attributes that have reached its attributed text. The base SetUp must run first, because
// it provides the window the view is added to, and the text must not be empty, because shown()
// reads the attributes of its first character.
class AttributedTextView : public TextFixture {
protected:
    void SetUp() override
    {
        TextFixture::SetUp();
        view = QVAttributedTextView::create({ 0, 0, 300, 120 });
        view->setText("Hello");
        window->addSubview(view);
    }
    gfx::TextAttributes shown() const { return view->attributedText().attributesAt(0); }
    std::shared_ptr<QVAttributedTextView> view;
};

TEST_F(AttributedTextView, AFreshViewHasNoEntriesAndEachPropertyAddsOnlyItsOwn)
{
    EXPECT_TRUE(view->textAttributes.isEmpty());
    view->setStrokeWidth(5);
    // The whole attribute set is compared, so a setter that also added some other entry would fail
    // here.
    gfx::TextAttributes expected;
    expected.strokeWidth = 5;
    EXPECT_EQ(view->textAttributes, expected);
    EXPECT_EQ(shown().strokeWidth, 5);
    view->setStrokeWidth(-3);
    EXPECT_EQ(shown().strokeWidth, -3);
}

TEST_F(AttributedTextView, ColourGoesInWithoutAlphaAndTheAlphaAfterIt)
{
    view->setTextAlpha(0.5);
    view->setForegroundColor(gfx::Color::red());
    EXPECT_EQ(shown().foregroundColor, gfx::Color::red());
    // The same 0.5 as before the colour was set, yet it must take effect now: a setter that
    // skipped unchanged values would leave the red without its alpha.
    view->setTextAlpha(0.5);
    EXPECT_EQ(shown().foregroundColor, gfx::Color::red().withAlpha(0.5));
    view->setForegroundColor(std::nullopt);
    // With the colour entry removed, an alpha has nothing to apply to and must not create a
    // colour.
    view->setTextAlpha(0.7);
    EXPECT_FALSE(shown().foregroundColor.has_value());
}

TEST_F(AttributedTextView, FontSizeChangesTheEntryAndTheViewsFont)
{
    view->setFontSize(36);
    ASSERT_TRUE(view->textAttributes.font.has_value());
    EXPECT_EQ(view->textAttributes.font->pointSize(), 36);
    EXPECT_EQ(view->textAttributes.font->fontName(), "HelveticaNeue");
    ASSERT_TRUE(view->font().has_value());
    EXPECT_EQ(view->font()->pointSize(), 36);
    // A face that cannot be found clears the font entry, rather than keeping the previous face.
    view->setFontName("NoSuchFace-Anywhere");
    EXPECT_FALSE(view->textAttributes.font.has_value());
}

TEST_F(AttributedTextView, ParagraphStyleWaitsForARebuildButAlignmentRebuildsAtOnce)
{
    gfx::ParagraphStyle style;
    style.alignment = gfx::TextAlignment::Right;
    view->setParagraphStyle(style);
    EXPECT_NE(shown().resolvedParagraphStyle().alignment, gfx::TextAlignment::Right);
    // Setting the alignment rebuilds the text at once, and Center replaces the Right of the style
    // still waiting.
    view->setAlignment(gfx::TextAlignment::Center);
    ASSERT_TRUE(shown().paragraphStyle.has_value());
    EXPECT_EQ(shown().paragraphStyle->alignment, gfx::TextAlignment::Center);
}

TEST_F(AttributedTextView, ShadowPartsChangeTheHeldShadowAndAbsentShadowRemovesTheEntry)
{
    view->setTextShadowOffset(gfx::Size { 2, 3 });
    view->setTextShadowColor(gfx::Color::blue());
    view->setTextShadowBlur(4.0);
    ASSERT_TRUE(shown().shadow.has_value());
    EXPECT_EQ(shown().shadow->offset, (gfx::Size { 2, 3 }));
    EXPECT_EQ(shown().shadow->color, gfx::Color::blue());
    EXPECT_EQ(shown().shadow->blur, 4.0);
    view->setShadow(std::nullopt);
    EXPECT_FALSE(shown().shadow.has_value());
    // Once the shadow is set to none, changing one part does not bring it back, unlike on the
    // fresh view above.
    view->setTextShadowColor(gfx::Color::red());
    EXPECT_FALSE(shown().shadow.has_value());
}

TEST_F(AttributedTextView, UnderlineIsStoredAsItsStyle)
{
    view->setUnderline(gfx::UnderlineStyle::Double);
    EXPECT_EQ(shown().underlineStyle, gfx::UnderlineStyle::Double);
}

TEST_F(AttributedTextView, TheCaretIsAsTallAsThePointSizePlusTheDescender)
{
    view->setFontSize(20);
    auto caret = view->caretRect(0);
    // The descender is negative, so subtracting it adds height: a descender of -4 would give a
    // caret of 24 for size 20.
    EXPECT_NEAR(caret.size.height, 20 - view->font()->descender(), 1e-9);
    EXPECT_GT(caret.size.height, 20);
}

}
