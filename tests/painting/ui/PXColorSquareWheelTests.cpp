// Tests of the colour square and hue wheel: rendering and touches.
#include "tests/painting/ui/UiTestSupport.h"
#include "tests/platform/ui/UiFixture.h"

#include "painting/model/PXEngineFunctions.h"
#include "painting/ui/PXColorIndicator.h"
#include "painting/ui/PXColorSquare.h"
#include "painting/ui/PXColorWheel.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/GLLayer.h"

#include <cmath>
#include <numbers>

using namespace px;

namespace {

// The colour a pixel shows, as hue, saturation and brightness.
PXHSV hsvAt(const gfx::Image& image, int x, int y)
{
    // Channels are scaled from 0..255 to 0..1 first. Steps of 1/255 make the result coarse, so
    // callers compare with a tolerance.
    auto p = pxtest::pixel(image, x, y);
    return PXConvertRGBToHSV(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f);
}

// Hue is a circle, so the shorter way round counts: 0.95 and 0.05 are 0.1 apart, not 0.9. Both
// hues must lie in 0 to 1.
double hueDistance(double a, double b)
{
    double d = std::fabs(a - b);
    return std::min(d, 1 - d);
}

// Gives each test a 150-point square that has already rendered hue 0.6 in a window.
class ColorSquare : public UiFixture {
protected:
    void SetUp() override
    {
        // The base class has to go first, since the window and host used below come from it.
        UiFixture::SetUp();
        square = PXColorSquare::create({ 40, 60, 150, 150 });
        // Creation gives null without a GL context. A fatal failure here keeps the test body from
        // running, so no test has to check the pointer again.
        ASSERT_TRUE(square) << "no OpenGL ES 2 context from EGL";
        window->addSubview(square);
        square->setColor(PXColor::colorWithHue(0.6, 0.5, 0.5, 1));
        window->layoutIfNeeded();
        // Rendering waits for a turn of the run loop, so without this there would be no picture to
        // read.
        host.runUntilIdle();
    }
    // The square's rendered picture (GL content under the inset frame and the knob), at scale 1.
    gfx::Image picture() { return square->surfaceView()->layer()->contents(); }

    std::shared_ptr<PXColorSquare> square;
};

TEST_F(ColorSquare, RendersTheHueWithSaturationRightwardsAndBrightnessUpwards)
{
    auto image = picture();
    ASSERT_TRUE(image);
    // The backing store has one pixel for each point, which lets the probes below serve as both.
    EXPECT_EQ(square->backingWidth(), 150);
    EXPECT_EQ(square->backingHeight(), 150);
    struct Probe {
        int x, y;
    };
    for (auto probe : { Probe { 20, 20 }, Probe { 130, 20 }, Probe { 75, 75 }, Probe { 120, 110 }, Probe { 30, 130 } }) {
        auto hsv = hsvAt(image, probe.x, probe.y);
        // Saturation and brightness run from 0 to 1 across the knob's track,
        // the square less 5 points on every side.
        double saturation = (probe.x + 0.5 - 5) / 140;
        // Adding 0.5 takes the middle of the pixel. Brightness is turned over because y grows
        // downwards. The probe at 75, 75 expects saturation 0.504 and brightness 0.496.
        double brightness = 1 - (probe.y + 0.5 - 5) / 140;
        EXPECT_NEAR(hsv.value, brightness, 0.02) << probe.x << "," << probe.y;
        // In dark pixels the bytes are too small to give a steady saturation, and in pale ones to
        // give a steady hue. The probe at 30, 130 has brightness 0.10, so its brightness alone is
        // checked.
        if (brightness > 0.2) {
            EXPECT_NEAR(hsv.saturation, saturation, 0.03) << probe.x << "," << probe.y;
            if (saturation > 0.2) {
                EXPECT_LT(hueDistance(hsv.hue, 0.6), 0.02) << probe.x << "," << probe.y;
            }
        }
    }
}

TEST_F(ColorSquare, ATouchPicksTheColourUnderTheFinger)
{
    // Local to the square this is 110, 40, which stands for saturation (110 - 5) / 140 = 0.75 and
    // brightness 1 - 35 / 140 = 0.75.
    gfx::Point touch { 40 + 110, 60 + 40 };
    host.touchDown(1, touch);
    host.touchUp(1, touch);
    auto local = square->convertPointFrom(touch, nullptr);
    auto hsv = hsvAt(picture(), int(local.x), int(local.y));
    EXPECT_NEAR(square->saturation(), hsv.saturation, 0.01);
    EXPECT_NEAR(square->brightness(), hsv.value, 0.01);
    // The knob's centre is where the finger was.
    host.advance(0.2);
    EXPECT_NEAR(square->indicator()->center().x, local.x, 1);
    EXPECT_NEAR(square->indicator()->center().y, local.y, 1);
}

// A row checks the axis on which its touch left the track, and -1 skips the other one; the corner
// row checks both.
struct EdgeCase {
    const char* name;
    gfx::Point point;  // in the square's space
    float saturation;  // -1: not checked
    float brightness;
};
class ColorSquareEdges : public ColorSquare, public ::testing::WithParamInterface<EdgeCase> { };

TEST_P(ColorSquareEdges, TouchesBeyondTheTrackClampToIt)
{
    auto& c = GetParam();
    // The touch begins inside, so the square keeps following the finger after it has left.
    host.touchDown(1, square->convertPoint({ 75, 75 }, nullptr));
    host.touchMove(1, square->convertPoint(c.point, nullptr));
    if (c.saturation >= 0) {
        EXPECT_FLOAT_EQ(square->saturation(), c.saturation);
    }
    if (c.brightness >= 0) {
        EXPECT_FLOAT_EQ(square->brightness(), c.brightness);
    }
    host.touchUp(1, square->convertPoint(c.point, nullptr));
}

// The corner row touches 5, 5, where the track itself begins, and so reaches both limits without
// being clamped.
INSTANTIATE_TEST_SUITE_P(Table, ColorSquareEdges,
    ::testing::Values(EdgeCase { "Above", { 75, -30 }, -1, 1 }, EdgeCase { "Below", { 75, 190 }, -1, 0 },
        EdgeCase { "Left", { -40, 75 }, 0, -1 }, EdgeCase { "Right", { 400, 75 }, 1, -1 },
        EdgeCase { "TopLeftCorner", { 5, 5 }, 0, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorSquare, OnlyAHueChangeRendersAndOnceATurn)
{
    int renders = square->renderCount();
    // The hue stays 0.6 and only the knob has to move; brightness 0.2 puts it at y = 5 + 140 * 0.8
    // = 117.
    square->setColor(PXColor::colorWithHue(0.6, 0.9, 0.2, 1));
    host.runUntilIdle();
    EXPECT_EQ(square->renderCount(), renders);
    EXPECT_NEAR(square->indicator()->center().y, 5 + 140 * 0.8, 1);

    // Three hues in one turn ask for a single rendering, which happens when the loop runs and
    // shows the last of them, 0.3.
    square->setColor(PXColor::colorWithHue(0.1, 0.9, 0.2, 1));
    square->setColor(PXColor::colorWithHue(0.2, 0.9, 0.2, 1));
    square->setColor(PXColor::colorWithHue(0.3, 0.9, 0.2, 1));
    EXPECT_EQ(square->renderCount(), renders);
    host.runUntilIdle();
    EXPECT_EQ(square->renderCount(), renders + 1);
    // Pixel 140, 10 is almost fully saturated and bright, so its hue can be read closely.
    EXPECT_LT(hueDistance(hsvAt(picture(), 140, 10).hue, 0.3), 0.02);
}

TEST_F(ColorSquare, TheKnobShowsTheColourAndTouchesDoNotChangeIt)
{
    auto colour = PXColor::colorWithHue(0.6, 0.25, 0.75, 1);
    square->setColor(colour);
    EXPECT_EQ(*square->indicator()->color(), *colour);
    EXPECT_NEAR(square->indicator()->center().x, 5 + 140 * 0.25, 1);
    // The tap picks a saturation of about 0.11, yet color() still gives what setColor stored. What
    // was picked is read from saturation() and brightness().
    host.tap(square->convertPoint({ 20, 20 }, nullptr));
    EXPECT_EQ(*square->color(), *colour);
}

class ColorWheel : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        wheel = PXColorWheel::create({ 10, 80, 300, 300 });
        window->addSubview(wheel);
        // Counts presses and drags but not releases, so a press followed by one move gives two
        // events.
        wheel->addTarget(this, ui::ControlEvent::TouchDown | ui::ControlEvent::TouchDragInside | ui::ControlEvent::TouchDragOutside,
            [this](ui::Control&) { ++events; });
    }
    gfx::Point centreInWindow() const { return wheel->convertPoint({ 150, 150 }, nullptr); }
    // How far the knob is from the wheel's centre; 131.5 means it is on the middle of the ring.
    double knobDistance() const
    {
        auto knob = wheel->indicator()->center();
        return std::hypot(knob.x - 150, knob.y - 150);
    }

    std::shared_ptr<PXColorWheel> wheel;
    int events { 0 };
};

TEST_F(ColorWheel, SizesItsRadiusFromTheFrameAndStartsTowardsTheTopLeftCorner)
{
    EXPECT_EQ(wheel->radius(), 150);
    // The knob starts on the ring towards the point (0, 1), up and left.
    EXPECT_NEAR(knobDistance(), 131.5, 1);
    // From the centre, the point (0, 1) is 150 to the left and 149 up. The angle is pi less
    // atan2(149, 150), about 2.36, which makes a hue of about 0.3755.
    EXPECT_NEAR(wheel->hue(), (std::numbers::pi - std::atan2(149.0, 150.0)) / (2 * std::numbers::pi), 1e-4);
    EXPECT_FALSE(wheel->indicator()->color());
}

TEST_F(ColorWheel, AQuarterHueSitsStraightAboveTheCentre)
{
    // Hue runs counter-clockwise from the right, so a quarter turn is straight up, where y is
    // smaller. The alpha of 0.3 is not kept: the wheel's colour is opaque.
    wheel->setColor(PXColor::colorWithHue(0.25, 0.5, 0.5, 0.3));
    auto knob = wheel->value();
    EXPECT_NEAR(knob.x, 150, 1e-6);
    EXPECT_NEAR(knob.y, 150 - 131.5, 1e-6);
    EXPECT_NEAR(wheel->hue(), 0.25, 1e-6);
    EXPECT_DOUBLE_EQ(wheel->color()->alpha(), 1);
    EXPECT_NEAR(wheel->color()->saturation(), 0.5, 1e-6);
}

TEST_F(ColorWheel, ATouchOutsideTheCircleIsRefused)
{
    wheel->setColor(PXColor::colorWithHue(0.5, 1, 1, 1));
    auto before = wheel->value();
    // Inside the frame's corner but outside the circle.
    host.touchDown(1, wheel->convertPoint({ 5, 5 }, nullptr));
    // This point is inside the circle, but the press at 5, 5 was refused about 205 points from the
    // centre, and a refused touch stays refused for its whole life.
    host.touchMove(1, wheel->convertPoint({ 250, 150 }, nullptr));
    host.touchUp(1, wheel->convertPoint({ 250, 150 }, nullptr));
    EXPECT_EQ(wheel->value(), before);
}

TEST_F(ColorWheel, ATouchInTheHoleJumpsTheKnobOntoTheRing)
{
    // The finger is 50 points above the centre, in the hole. Its direction alone counts, so the
    // knob goes out to the ring straight above.
    host.touchDown(1, wheel->convertPoint({ 150, 100 }, nullptr));
    EXPECT_NEAR(knobDistance(), 131.5, 1);
    EXPECT_NEAR(wheel->hue(), 0.25, 1e-3);
    host.touchMove(1, wheel->convertPoint({ 100, 150 }, nullptr));
    EXPECT_NEAR(wheel->hue(), 0.5, 1e-3);
    host.touchUp(1, wheel->convertPoint({ 100, 150 }, nullptr));
    EXPECT_GE(events, 2);
}

TEST_F(ColorWheel, ATouchAtTheCentreReadsHueZero)
{
    host.touchDown(1, centreInWindow());
    // The centre has no direction to follow, so the knob stays there instead of going out to the
    // ring, and the hue is 0.
    EXPECT_NEAR(knobDistance(), 0, 1);
    EXPECT_FLOAT_EQ(wheel->hue(), 0);
    host.touchUp(1, centreInWindow());
}

TEST_F(ColorWheel, PicksTheHueItShowsUnderTheFinger)
{
    // Drawn before the touches, so that the knob, which moves to each probed point, does not cover
    // the colour read there.
    auto image = pxtest::render(*wheel);
    for (double angle : { 0.3, 1.2, 2.5, 3.6, 4.4, 5.9 }) {
        // On the middle of the ring, counter-clockwise on screen from the right.
        gfx::Point point { 150 + 131.5 * std::cos(angle), 150 - 131.5 * std::sin(angle) };
        host.touchDown(1, wheel->convertPoint(point, nullptr));
        host.touchUp(1, wheel->convertPoint(point, nullptr));
        EXPECT_NEAR(wheel->hue(), angle / (2 * std::numbers::pi), 1e-3);
        auto shown = hsvAt(image, int(point.x), int(point.y));
        EXPECT_LT(hueDistance(shown.hue, wheel->hue()), 0.03) << "angle " << angle;
    }
}

TEST_F(ColorWheel, IsKeptAsAPicture)
{
    window->setFrame(ui::Screen::main().bounds());
    window->setBackgroundColor(gfx::Color::grey(0.95));
    // The square's centre, 160, 230 in the window, is also the wheel's, so it sits in the hole of
    // the ring.
    auto square = PXColorSquare::create({ 85, 155, 150, 150 });
    ASSERT_TRUE(square);
    window->addSubview(square);
    auto colour = PXColor::colorWithHue(0.58, 0.7, 0.8, 1);
    wheel->setColor(colour);
    square->setColor(colour);
    window->layoutIfNeeded();
    host.runUntilIdle();
    EXPECT_TRUE(host.writeScreen(testsupport::artifactPath("painting-ui-colour-wheel-square.png")));
}

}
