// Tests of labels: shrinking, line limits, truncation and colour emoji.
#include "UiFixture.h"

#include "platform/gfx/TextLayout.h"
#include "platform/ui/Label.h"

#include <algorithm>

using namespace ui;

namespace {

class Labels : public UiFixture {
protected:
    std::shared_ptr<Label> makeLabel(double width, const char* text)
    {
        auto label = Label::create({ 0, 0, width, 30 });
        label->setFont(gfx::Font::systemFont(17));
        label->setText(text);
        window->addSubview(label);
        return label;
    }
    // Ink (summed alpha) in the columns [from, to) of the label's picture.
    static long ink(Label& label, int from, int to)
    {
        auto image = label.snapshotImage(1);
        long sum = 0;
        for (int y = 0; y < image.pixelHeight(); ++y)
            for (int x = from; x < to; ++x)
                sum += image.pixelARGB(x, y) >> 24;
        return sum;
    }
};

struct ShrinkCase {
    const char* name;
    bool adjusts;
    int lines;
    double minimumScale;
};

class LabelShrinking : public Labels, public ::testing::WithParamInterface<ShrinkCase> { };

TEST_P(LabelShrinking, ScalesOneLineTextDownToTheMinimum)
{
    const auto& c = GetParam();
    auto label = makeLabel(100, "A headline far too long for its label");
    label->setAdjustsFontSizeToFitWidth(c.adjusts);
    label->setNumberOfLines(c.lines);
    label->setMinimumScaleFactor(c.minimumScale);
    gfx::TextLayout full(label->attributedText());
    const double needed = 100 / full.size().width;
    ASSERT_LT(needed, 0.6);
    const double factor = label->actualScaleFactor();
    if (!c.adjusts || c.lines != 1) {
        EXPECT_EQ(factor, 1);
        return;
    }
    EXPECT_GE(factor, c.minimumScale);
    if (c.minimumScale <= needed) {
        // Shrunk just enough: the drawn line fits the width.
        gfx::TextLayout shown(label->displayedText());
        EXPECT_LE(shown.size().width, 100 + 1e-6);
        EXPECT_GT(shown.size().width, 90);
        EXPECT_EQ(shown.lineCount(), 1);
    } else {
        EXPECT_DOUBLE_EQ(factor, c.minimumScale);
    }
    EXPECT_EQ(label->font().pointSize(), 17);
}

INSTANTIATE_TEST_SUITE_P(Table, LabelShrinking,
    ::testing::Values(ShrinkCase { "Fits", true, 1, 0.2 },
        ShrinkCase { "StopsAtTheMinimum", true, 1, 0.8 },
        ShrinkCase { "NotAsked", false, 1, 0.2 },
        ShrinkCase { "OnlyOneLineLabelsShrink", true, 2, 0.2 }),
    [](const auto& info) { return std::string(info.param.name); });

// With the default truncating line break, a label of any number of lines
// still wraps; only a limited one is cut short.
TEST_F(Labels, NumberOfLinesLimitsTheHeight)
{
    auto label = makeLabel(100, "one two three four five six seven eight nine ten eleven twelve");
    ASSERT_EQ(label->lineBreakMode(), gfx::LineBreakMode::TruncatingTail);
    const double lineHeight = label->sizeThatFits({ 100, 0 }).height;   // one line
    label->setNumberOfLines(0);
    const auto all = label->sizeThatFits({ 100, 0 });
    EXPECT_GT(all.height, 3 * lineHeight - 1);
    EXPECT_LE(all.width, 100);
    label->setNumberOfLines(2);
    EXPECT_NEAR(label->sizeThatFits({ 100, 0 }).height, 2 * lineHeight, 1);
}

TEST_F(Labels, TruncationKeepsTheEndItIsToldTo)
{
    // The ellipsis carries little ink: it shows on the side that was cut.
    auto label = makeLabel(80, "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM");
    label->setLineBreakMode(gfx::LineBreakMode::TruncatingHead);
    EXPECT_GT(ink(*label, 60, 80), 2 * ink(*label, 0, 20));
    label->setLineBreakMode(gfx::LineBreakMode::TruncatingTail);
    EXPECT_GT(ink(*label, 0, 20), 2 * ink(*label, 60, 80));
}

}

namespace {

// Emoji come in their own colours (from the desktop's colour emoji font),
// not as outlines in the text colour. Each case: the emoji's own colour
// must show in the label's picture, drawn in black text.
struct EmojiCase {
    const char* text;
    const char* name;
    const char* id;
};

class EmojiLabels : public Labels, public ::testing::WithParamInterface<EmojiCase> { };

TEST_P(EmojiLabels, DrawInColour)
{
    auto label = makeLabel(120, GetParam().text);
    label->setFrame({ 0, 0, 120, 60 });
    label->setFont(gfx::Font::systemFont(40));
    label->setTextColor(gfx::Color::black());
    auto image = label->snapshotImage(2);
    int coloured = 0, inked = 0;
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = 0; x < image.pixelWidth(); ++x) {
            auto argb = image.pixelARGB(x, y);
            int a = int(argb >> 24), r = int(argb >> 16 & 0xFF), g = int(argb >> 8 & 0xFF), b = int(argb & 0xFF);
            if (a < 128)
                continue;
            ++inked;
            // Premultiplied, so compare channels with each other only.
            if (std::max({ r, g, b }) - std::min({ r, g, b }) > 60)
                ++coloured;
        }
    EXPECT_GT(inked, 200) << GetParam().name << " drew nothing";
    EXPECT_GT(coloured, inked / 4) << GetParam().name << " is drawn without its colours";
}

INSTANTIATE_TEST_SUITE_P(Emoji, EmojiLabels,
    ::testing::Values(EmojiCase { "\xF0\x9F\x8E\xA8", "palette", "Palette" },
        EmojiCase { "\xF0\x9F\x98\x80", "grinning face", "GrinningFace" },
        EmojiCase { "Hi \xF0\x9F\x91\x8B", "waving hand after text", "AfterText" }),
    [](const auto& info) { return std::string(info.param.id); });

}
