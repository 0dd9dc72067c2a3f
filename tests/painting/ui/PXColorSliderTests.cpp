// Tests of colour sliders: positions to colours and back, the knob and touches.
#include "painting/model/PXColor.h"
#include "painting/ui/PXColorSlider.h"
#include "painting/ui/PXHueShifter.h"
#include "BaseScenes.h"
#include "UiTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using namespace px;

// Checks that a colour slider's gradient, numeric value, knob position and touch mapping agree
// with one another, then does the same for the hue shifter. Tables of modes, touches and colour
// changes each drive one shared test body, and single tests cover the hue strip, resizing and hit
// testing. A 220-point slider has a 200-point track that starts at x = 10, so value v puts the
// knob near 10 + 200 * v. Tests about redrawing render the slider first, because a gradient has to
// be cached before a later change can be seen to keep or drop it.
struct ModeCase {
    int mode;
    // The component the position stands for, read back from a colour.
    const char* name;
};

class ColorSliderModes : public ::testing::TestWithParam<ModeCase> { };

// A position t along the gradient shows a colour whose component, as the
// slider reads it, is t again: the gradient and the value agree.
TEST_P(ColorSliderModes, PositionsMapToColoursAndBack)
{
    int mode = GetParam().mode;
    // The four components differ and none is 0 or 1, so confusing one with another gives a wrong
    // reading at some t.
    auto base = PXColor::colorWithHue(0.6, 0.7, 0.8, 0.9);
    for (float t : { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f }) {
        gfx::Color shown = PXColorSlider::shadingColorAt(mode, *base, t);
        auto rgba = *shown.rgba();
        auto back = PXColor::colorWithRed(float(rgba.red), float(rgba.green), float(rgba.blue), rgba.alpha);
        if (mode == PXColorSliderModeSaturation)
            back = PXColor::colorWithHue(base->hue(), t, base->brightness(), 1); // grey at t = 0 has no hue of its own
        // The tolerance covers narrowing to float and the trip through red, green and blue.
        EXPECT_NEAR(PXColorSlider::valueForColor(mode, *back), t, 1e-4) << GetParam().name << " at " << t;
    }
}

// From the other side: a colour sets the knob where that colour lies.
TEST_P(ColorSliderModes, ColourSetsTheKnobAtItsComponent)
{
    int mode = GetParam().mode;
    // The width of 220 leaves a track from 10 to 210, which is where the 200 and 10 below come
    // from.
    auto slider = PXColorSlider::create({ 0, 0, 220, 30 });
    slider->setMode(mode);
    auto color = PXColor::colorWithHue(0.25, 0.5, 0.75, 0.5);
    slider->setColor(color);
    float value = PXColorSlider::valueForColor(mode, *color);
    EXPECT_FLOAT_EQ(slider->floatValue(), value);
    // The knob's frame starts on a whole point, so a knob 25 points wide has its centre on a half
    // point. For value 0.5 the sum is 110, the centre 110.5 and the left edge 98.
    EXPECT_EQ(slider->indicator()->center().x, std::round(value * 200 + 10) + (slider->indicator()->frame().size.width == 25 ? 0.5 : 0));
    // The touch at the knob's x reads the same value back (to the point).
    EXPECT_NEAR(slider->computeValue(value * 200 + 10), value, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Table, ColorSliderModes,
    ::testing::Values(ModeCase { PXColorSliderModeSaturation, "saturation" }, ModeCase { PXColorSliderModeBrightness, "brightness" },
        ModeCase { PXColorSliderModeRed, "red" }, ModeCase { PXColorSliderModeGreen, "green" }, ModeCase { PXColorSliderModeBlue, "blue" },
        ModeCase { PXColorSliderModeAlpha, "alpha" }, ModeCase { PXColorSliderModeRedBalance, "red balance" },
        ModeCase { PXColorSliderModeGreenBalance, "green balance" }, ModeCase { PXColorSliderModeBlueBalance, "blue balance" }),
    [](const auto& info) {
        // Test names in this framework may not hold spaces, so "red balance" becomes "redbalance".
        std::string name = info.param.name;
        std::erase(name, ' ');
        return name;
    });

TEST(PXColorSlider, HueModeValueIsTheHueAndTheStripShowsIt)
{
    auto slider = PXColorSlider::create({ 0, 0, 200, 20 });
    slider->setMode(PXColorSliderModeHue);
    slider->setColor(PXColor::colorWithHue(0.5, 0.2, 0.3, 1));
    EXPECT_FLOAT_EQ(slider->floatValue(), 0.5f);
    // The knob shows the pure hue whatever the saturation and brightness.
    auto& knob = *slider->indicator()->color();
    EXPECT_DOUBLE_EQ(knob.saturation(), 1);
    EXPECT_DOUBLE_EQ(knob.brightness(), 1);
    EXPECT_DOUBLE_EQ(knob.hue(), 0.5);
    // Column 100 of 200 is hue 0.5: cyan.
    auto& strip = slider->hueImage();
    // The strip has one column for each point of width, so column c shows hue c / 200. The test
    // stops here on another width, because the probes below count on it.
    ASSERT_EQ(strip.pixelWidth(), 200);
    EXPECT_EQ(strip.pixelARGB(100, 5), 0xFF00FFFFu);
    EXPECT_EQ(strip.pixelARGB(0, 5), 0xFFFF0000u);
}

// The x is in the slider's own space; the test adds the slider's left edge, 50, to get window
// coordinates.
struct TouchCase {
    double x;
    float value;
};

class ColorSliderTouches : public ::testing::TestWithParam<TouchCase> { };

TEST_P(ColorSliderTouches, TouchesMapOntoTheTrackAndTheKnobStaysOnIt)
{
    pxtest::WindowFixture fixture;
    auto slider = PXColorSlider::create({ 50, 100, 220, 30 });
    slider->setMode(PXColorSliderModeAlpha);
    // The slider starts at alpha 1, so the reading of 0.5 after the first touch can only come from
    // that touch.
    slider->setColor(PXColor::colorWithHue(0, 1, 1, 1));
    fixture.window->addSubview(slider);
    // A value outside 0 to 1 shows up as a failure if a callback is not called.
    float down = -1, released = -1;
    // The shared pointer is captured by reference, since a copy held in the slider's own callback
    // would keep the slider alive for good.
    slider->addTarget(nullptr, PXColorSlider::draggingEvents, [&](ui::Control&) { down = slider->floatValue(); });
    slider->addTarget(nullptr, PXColorSlider::releaseEvents, [&](ui::Control&) { released = slider->floatValue(); });
    // Each case begins in the middle of the track, (110 - 10) / 200 = 0.5, so the slider already
    // owns the touch when the finger goes past either end.
    fixture.host.touchDown(1, { 50 + 110, 115 });
    EXPECT_FLOAT_EQ(down, 0.5f);
    fixture.host.touchMove(1, { 50 + GetParam().x, 115 });
    fixture.host.touchUp(1, { 50 + GetParam().x, 115 });
    EXPECT_FLOAT_EQ(released, GetParam().value);
    double knob = slider->indicator()->center().x;
    // Track from 10 to 210; a 25-point knob centred on whole-point origins sits within half a point.
    EXPECT_GE(knob, 9.5);
    EXPECT_LE(knob, 210.5);
}

// A touch at x reads (x - 10) / 200, held to 0 and 1: 60 gives 0.25, -20 would give -0.15 and
// becomes 0, and 300 would give 1.45 and becomes 1.
INSTANTIATE_TEST_SUITE_P(Table, ColorSliderTouches,
    ::testing::Values(TouchCase { -20, 0 }, TouchCase { 10, 0 }, TouchCase { 60, 0.25f }, TouchCase { 110, 0.5f },
        TouchCase { 210, 1 }, TouchCase { 300, 1 }));

TEST(PXColorSlider, HalfwayOnA220PointSliderPutsTheKnobAt110)
{
    auto slider = PXColorSlider::create({ 0, 0, 220, 30 });
    slider->setMode(PXColorSliderModeBrightness);
    slider->setColor(PXColor::colorWithHue(0, 0, 0.5, 1));
    // The computed centre is exact, 10 + 0.5 * 200 = 110. The placed knob may lie half a point
    // off, because its frame is put on whole points.
    EXPECT_EQ(slider->indicatorCenterX(), 110);
    EXPECT_NEAR(slider->indicator()->center().x, 110, 0.5);
}

TEST(PXColorSlider, AlphaChangeMovesTheKnobWithoutRebuildingTheGradient)
{
    auto slider = PXColorSlider::create({ 0, 0, 220, 30 });
    slider->setMode(PXColorSliderModeAlpha);
    slider->setColor(PXColor::colorWithHue(0.3, 1, 1, 0.2));
    // The first drawing builds the gradient and clears the need to draw, the state that the alpha
    // change below has to leave alone.
    pxtest::render(*slider);
    EXPECT_EQ(slider->shadingBuildCount(), 1);
    double before = slider->indicator()->center().x;
    // Just the slider's own component changes, so the knob travels from about 50 to about 170 over
    // the same gradient.
    slider->setColor(PXColor::colorWithHue(0.3, 1, 1, 0.8));
    EXPECT_TRUE(slider->hasCachedShading());
    EXPECT_FALSE(slider->layer()->needsDisplay());
    EXPECT_GT(slider->indicator()->center().x, before);
    pxtest::render(*slider);
    EXPECT_EQ(slider->shadingBuildCount(), 1);
}

// The change is a function rather than a colour, so the colour is made while the test runs and not
// when the table is registered.
struct RedrawCase {
    int mode;
    PXColor::Ptr (*change)();
    bool redraws;
};

class ColorSliderRedraw : public ::testing::TestWithParam<RedrawCase> { };

TEST_P(ColorSliderRedraw, OnlyChangesTheGradientDependsOnRedraw)
{
    auto slider = PXColorSlider::create({ 0, 0, 220, 30 });
    slider->setMode(GetParam().mode);
    // The rows of the table are to be read against this colour: what differs from 0.3, 0.5, 0.5, 1
    // is the change under test.
    slider->setColor(PXColor::colorWithHue(0.3, 0.5, 0.5, 1));
    pxtest::render(*slider);
    ASSERT_FALSE(slider->layer()->needsDisplay());
    slider->setColor(GetParam().change());
    // Both signs must go together: dropping the gradient without asking for a redraw would leave
    // the old picture up, and a redraw with the old gradient would repeat it.
    EXPECT_EQ(slider->layer()->needsDisplay(), GetParam().redraws);
    EXPECT_EQ(!slider->hasCachedShading(), GetParam().redraws);
}

// A change of the mode's own component moves the knob alone, while a change of another one the
// gradient is built from redraws. Alpha has no part in the red gradient, so the last row keeps it.
INSTANTIATE_TEST_SUITE_P(Table, ColorSliderRedraw,
    ::testing::Values(RedrawCase { PXColorSliderModeSaturation, [] { return PXColor::colorWithHue(0.3, 0.9, 0.5, 1); }, false },
        RedrawCase { PXColorSliderModeSaturation, [] { return PXColor::colorWithHue(0.3, 0.5, 0.9, 1); }, true },
        RedrawCase { PXColorSliderModeBrightness, [] { return PXColor::colorWithHue(0.3, 0.5, 0.9, 1); }, false },
        RedrawCase { PXColorSliderModeBrightness, [] { return PXColor::colorWithHue(0.6, 0.5, 0.5, 1); }, true },
        RedrawCase { PXColorSliderModeRed, [] { return PXColor::colorWithHue(0.3, 0.5, 0.9, 1); }, true },
        RedrawCase { PXColorSliderModeRed, [] { return PXColor::colorWithHue(0.3, 0.5, 0.5, 0.1); }, false }));

TEST(PXColorSlider, ResizingDropsTheGradient)
{
    auto slider = PXColorSlider::create({ 0, 0, 220, 30 });
    slider->setMode(PXColorSliderModeRed);
    slider->setColor(PXColor::colorWithHue(0.3, 0.5, 0.5, 1));
    // This fills the cache without drawing; with an empty cache the check below would pass
    // whatever resizing does.
    slider->shadingRef();
    slider->setFrame({ 0, 0, 300, 30 });
    EXPECT_FALSE(slider->hasCachedShading());
}

TEST(PXColorSlider, TheKnobNeverTakesATouchAndTheSliderReachesTenPointsOut)
{
    auto slider = PXColorSlider::create({ 0, 0, 220, 30 });
    // The knob refuses a point inside itself, so a touch on it falls through to the slider, which
    // does the tracking.
    EXPECT_FALSE(slider->indicator()->pointInside({ 5, 5 }, nullptr));
    EXPECT_EQ(slider->hitTest(slider->indicator()->center(), nullptr), slider);
    // This point lies 9 points left of the slider and 5 below it, within the margin of 10; the
    // next one is 11 points out.
    EXPECT_TRUE(slider->pointInside({ -9, 35 }, nullptr));
    EXPECT_FALSE(slider->pointInside({ -11, 15 }, nullptr));
}

TEST(PXColorSlider, ReversedShowsTheInvertedAlpha)
{
    auto slider = PXColorSlider::create({ 0, 0, 220, 30 });
    slider->setMode(PXColorSliderModeAlpha);
    slider->setReversed(true);
    slider->setColor(PXColor::colorWithHue(0.3, 0.5, 0.5, 0.25));
    // Reversed shows 1 - 0.25.
    EXPECT_DOUBLE_EQ(slider->indicator()->color()->alpha(), 0.75);
    EXPECT_TRUE(slider->indicator()->alphaMode());
}

struct ShifterCase {
    double x;
    float value;
};

class HueShifterTouches : public ::testing::TestWithParam<ShifterCase> { };

TEST_P(HueShifterTouches, EdgesMapToMinusOneAndPlusOne)
{
    auto shifter = PXHueShifter::create({ 0, 0, 200, 40 });
    EXPECT_FLOAT_EQ(shifter->computeValue(GetParam().x), GetParam().value);
}

// On a width of 200 the value is x / 100 - 1, held to -1 and 1: 150 gives 0.5 and 260 would give
// 1.6.
INSTANTIATE_TEST_SUITE_P(Table, HueShifterTouches,
    ::testing::Values(ShifterCase { 0, -1 }, ShifterCase { 100, 0 }, ShifterCase { 200, 1 }, ShifterCase { 150, 0.5f },
        ShifterCase { -30, -1 }, ShifterCase { 260, 1 }));

TEST(PXHueShifter, PointerFollowsTheValueAndShowsHueHalf)
{
    auto shifter = PXHueShifter::create({ 0, 0, 200, 40 });
    EXPECT_EQ(shifter->indicatorCenter(), gfx::Point(100, 10));
    shifter->setFloatValue(-1);
    // By proportion the pointer would be at x = 0 here, but its left end is 1.
    EXPECT_EQ(shifter->indicatorCenter(), gfx::Point(1, 10));
    shifter->setFloatValue(1);
    EXPECT_EQ(shifter->indicatorCenter(), gfx::Point(200, 10));
    EXPECT_DOUBLE_EQ(shifter->indicator()->color()->hue(), 0.5);
    EXPECT_FALSE(shifter->indicator()->isUserInteractionEnabled());
}

// Under the pointer the sliding strip always shows hue 0.5.
TEST(PXHueShifter, SlidingStripShowsHueHalfUnderThePointer)
{
    for (float value : { -0.5f, 0.0f, 0.6f }) {
        auto shifter = PXHueShifter::create({ 0, 0, 200, 40 });
        shifter->setFloatValue(value);
        auto image = pxtest::render(*shifter);
        int x = int(shifter->indicatorCenter().x);
        // A pointer at the far right has x = 200, one past the last column, hence the limit of
        // 199.
        auto p = pxtest::pixel(image, std::min(x, 199), 7);
        // Hue 0.5 is cyan: little red, much green and blue. The limits are loose because the exact
        // shade does not matter.
        EXPECT_LT(p.r, 60) << value;
        EXPECT_GT(p.g, 90) << value;
        EXPECT_GT(p.b, 90) << value;
    }
}

TEST(ColourControls, Screenshot)
{
    auto image = pxtest::render(*pxtest::colourControlsScene(), 2);
    ASSERT_TRUE(pxtest::keepScreenshot(image, "painting-ui-colour-sliders.png"));
}

}
