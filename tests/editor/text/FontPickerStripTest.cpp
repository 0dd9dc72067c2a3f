// Tests of the font strip: recycled samples, swipes, wrapping and the reported choice.
#include "TextFixture.h"
#include "tests/support/TestEnvironment.h"

#include "components/HexColorText.h"
#include "editor/text/FPFontPickerView.h"
#include "platform/ui/Label.h"

#include <cmath>

using namespace ornivel;

namespace {

// Keeps the name and the size of each reported font at the same index of two lists, in order of
// arrival. Tests clear the names before a swipe, so that only reports caused by the swipe are
// counted.
class Recorder : public FPFontPickerViewDelegate {
public:
    void fontPickerViewDidSelectFont(FPFontPickerView&, const gfx::Font& font) override
    {
        names.push_back(font.fontName());
        sizes.push_back(font.pointSize());
    }
    std::vector<std::string> names;
    std::vector<double> sizes;
};

// Puts a font strip in a window and drives it with simulated touches and time, then reads the
// outcome from the recorder, the drum's selected row and its scroll offset. Each swipe ends with
// time for the snap, so tests can check the settled state straight after it.
class FontPickerStrip : public TextFixture {
protected:
    void SetUp() override
    {
        TextFixture::SetUp();
        strip = FPFontPickerView::create();
        strip->delegate = recorder;
        // The centre's y of 600 must match the y used in swipe(), or the touches would miss the
        // strip.
        strip->setCenter({ strip->center().x, 600 });
        window->addSubview(strip);
        host.runUntilIdle();
        host.advance(0.2);
    }
    FPPickerDrum& drum() { return *strip->pickerView()->drums().at(0); }
    // The window's width holds 2.75 samples, so a width of 275 would give rows of 100.
    double rowLength() { return window->bounds().size.width / 2.75; }
    // A finger swipe along the strip, then time for the snap.
    void swipe(double dx)
    {
        // The path is centred on the window: for a width of 320 and a dx of -100, the finger goes
        // from 210 to 110.
        double x = window->bounds().size.width / 2 - dx / 2, y = 600;
        // Slowly, and held still before lifting, so that no flick carries it on.
        host.touchDown(1, { x, y });
        for (int step = 1; step <= 20; ++step) {
            host.advance(0.05);
            host.touchMove(1, { x + dx * step / 20, y });
        }
        host.advance(0.3);
        // Repeats the final position after the pause, so that the last movement before lifting
        // covers no distance.
        host.touchMove(1, { x + dx, y });
        host.touchUp(1, { x + dx, y });
        host.advance(1.0);
    }
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<FPFontPickerView> strip;
};

TEST_F(FontPickerStrip, IsAScreenWideBandWithFiveRecycledSamples)
{
    EXPECT_NEAR(strip->frame().size.width, window->bounds().size.width, 1e-6);
    EXPECT_NEAR(strip->frame().size.height, 40, 1e-6);
    EXPECT_EQ(drum().viewCount(), 5);
    EXPECT_EQ(drum().rowViews().size(), 5u);
    EXPECT_GT(strip->fontList().size(), 10u);
    for (auto& font : strip->fontList())
        EXPECT_FALSE(font.fontName().starts_with("font00"));
    EXPECT_TRUE(std::is_sorted(strip->fontList().begin(), strip->fontList().end(),
        [](auto& a, auto& b) { return a.fontName() < b.fontName(); }));
    // The column is 0.8 of the thickness while the size column is not hidden.
    EXPECT_NEAR(drum().bounds().size.width, 32, 1e-6);
}

TEST_F(FontPickerStrip, SwipingLeftBySampleBringsTheNextFontAndReportsItOnce)
{
    strip->setFont(strip->fontList()[5]);
    host.runUntilIdle();
    recorder->names.clear();
    swipe(-rowLength());
    ASSERT_EQ(recorder->names.size(), 1u);
    EXPECT_EQ(recorder->names[0], strip->fontList()[6].fontName());
    EXPECT_EQ(recorder->sizes[0], 8);
    // Snapped to a whole row.
    double h = rowLength();
    // The strip is swiped sideways, but the drum measures its scrolling along its own y.
    double offset = drum().scrollView()->contentOffset().y;
    EXPECT_NEAR(std::fmod(offset, h), 0, 1e-6);
}

TEST_F(FontPickerStrip, WrapsEndlesslyPastTheLastFont)
{
    auto& fonts = strip->fontList();
    strip->setFont(fonts.back());
    host.runUntilIdle();
    EXPECT_EQ(drum().selectedRow(), static_cast<int64_t>(fonts.size()) - 1);
    recorder->names.clear();
    swipe(-rowLength());
    ASSERT_FALSE(recorder->names.empty());
    EXPECT_EQ(recorder->names.back(), fonts.front().fontName());
    // Two rows back from row 0 wraps to the second last font: with 12 fonts, row 10.
    swipe(rowLength() * 2);
    EXPECT_EQ(drum().selectedRow(), static_cast<int64_t>(fonts.size()) - 2);
}

TEST_F(FontPickerStrip, AFarSwipeRecyclesTheSameFiveViewsAndSnapsToARow)
{
    std::vector<ui::View*> before;
    for (auto& view : drum().rowViews())
        before.push_back(view.get());
    auto start = drum().selectedRow();
    // A distance of 2.3 rows ends between samples, so the strip has to snap, to row 2 or, if
    // carried on, row 3.
    swipe(-rowLength() * 2.3);
    // The release may carry the strip a little further on.
    auto moved = drum().selectedRow() - start;
    EXPECT_GE(moved, 2);
    EXPECT_LE(moved, 3);
    std::vector<ui::View*> after;
    for (auto& view : drum().rowViews())
        after.push_back(view.get());
    // Recycling may change the order of the views, so the pointers are sorted to compare which
    // views exist, not where they stand.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(before, after);
    double offset = drum().scrollView()->contentOffset().y;
    // The offset counts slots from middleSlot, not rows of the font list: a move of 2 rests two
    // row lengths past the middle slot.
    EXPECT_NEAR(offset, rowLength() * static_cast<double>(FPPickerDrum::middleSlot + moved), 1e-6);
}

TEST_F(FontPickerStrip, SettingAFontSelectsItsRowWithoutReporting)
{
    auto target = strip->fontList()[7];
    // Size 30 is passed with a listed name to show that the name finds the row.
    strip->setFont(gfx::Font::named(target.fontName(), 30));
    host.runUntilIdle();
    EXPECT_TRUE(recorder->names.empty());
    EXPECT_EQ(strip->font().fontName(), target.fontName());
}

TEST_F(FontPickerStrip, RendersTheStrip)
{
    auto background = ui::View::create(window->bounds());
    background->setBackgroundColor(gfx::Color::rgb(0.17, 0.17, 0.17));
    // Index 0 puts the background behind the strip, which is already in the window.
    window->insertSubview(background, 0);
    strip->setFont(strip->fontList()[6]);
    host.runUntilIdle();
    host.advance(0.5);
    // Passes once the picture is written; its pixels are not compared.
    EXPECT_TRUE(host.writeScreen(testsupport::artifactPath("font-picker-strip.png")));
}

TEST(FontPickerHex, ReadsHexadecimalColours)
{
    EXPECT_EQ(intFromHexString("#2DB0BB"), 0x2DB0BBu);
    EXPECT_EQ(intFromHexString("060606"), 0x060606u);
    // Text that is not hexadecimal reads as 0, the same value as black, so a caller cannot tell
    // the two apart.
    EXPECT_EQ(intFromHexString("zz"), 0u);
    EXPECT_EQ(colorFromHexString("FF0000", 1), gfx::Color::rgb(1, 0, 0));
}

}
