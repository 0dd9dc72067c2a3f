// Tests of the engine's message toast, unlock strip and slider, and stylus battery gauges.
#include "MiscViewTesting.h"

#include "painting/render/PXLabel.h"
#include "painting/ui/PXActionNameView.h"
#include "painting/ui/PXStylusTableCell.h"
#include "painting/ui/PXUnlockSlider.h"
#include "painting/ui/PXUnlockView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/platform/ui/UiFixture.h"

using namespace px;

namespace {

// Counts the toast's reports that its fade begins, which lets a test tell that moment from the
// later removal.
class FadeWatcher : public PXActionNameViewDelegate {
public:
    void fadingOutActionNameView(PXActionNameView&) override { ++fades; }
    int fades { 0 };
};

}

class MessageViews : public UiFixture { };

TEST_F(MessageViews, ANewMessageKeepsTheToastUpAndItFadesAfterTheLast)
{
    // The clock runs 0 s for the first message, 0.5 s for the second, then 1.1 s and 1.2 s for the
    // two checks. A wait counted from the first message alone would have ended before 1.1 s.
    auto toast = PXActionNameView::create({ 40, 100, 240, 80 });
    auto watcher = std::make_shared<FadeWatcher>();
    toast->delegate = watcher;
    window->addSubview(toast);
    toast->setUndoActionName("Brush Stroke");
    EXPECT_EQ(toast->titleLabel->text(), "Undo");
    EXPECT_EQ(toast->messageLabel->text(), "Brush Stroke");
    host.advance(0.5);
    toast->setRedoActionName("Add Layer");
    EXPECT_EQ(toast->titleLabel->text(), "Redo");
    // 0.6 s after the first message: still up, as the second restarted the wait.
    host.advance(0.6);
    EXPECT_EQ(watcher->fades, 0);
    EXPECT_EQ(toast->superview(), window);
    // Now 0.7 s after the second message, so the wait must end between 0.6 s and 0.7 s after the
    // latest one.
    host.advance(0.1);
    EXPECT_EQ(watcher->fades, 1);
    // The delegate hears of the fade at its start; the toast leaves its superview only when the
    // animation ends, hence the small margin on top of its duration.
    host.advance(PXActionNameView::fadeDuration + 0.05);
    EXPECT_FALSE(toast->superview());
    EXPECT_DOUBLE_EQ(toast->alpha(), 0);
}

TEST_F(MessageViews, TheToastLaysOutItsTwoLinesInTheUpperAndLowerHalves)
{
    auto toast = PXActionNameView::create({ 0, 0, 240, 80 });
    // Insets of 10 at the sides and 5 above and below leave 220 by 70. Each line gets 35 of that
    // height, so the second starts at 5 + 35 = 40.
    EXPECT_EQ(toast->titleLabel->frame(), (gfx::Rect { 10, 5, 220, 35 }));
    EXPECT_EQ(toast->messageLabel->frame(), (gfx::Rect { 10, 40, 220, 35 }));
    EXPECT_DOUBLE_EQ(toast->layer()->cornerRadius(), 9);
    toast->setConnectedDeviceName("Pencil");
    EXPECT_EQ(toast->titleLabel->text(), "Connected");
    toast->setDisconnectedDeviceName("Pencil");
    EXPECT_EQ(toast->titleLabel->text(), "Disconnected");
}

TEST_F(MessageViews, ASwipeOnTheStripSendsValueChanged)
{
    auto strip = PXUnlockView::unlockView();
    EXPECT_EQ(strip->frame(), (gfx::Rect { 0, 0, 288, 52 }));
    strip->setFrame({ 16, 200, 288, 52 });
    window->addSubview(strip);
    int changes = 0;
    strip->addTarget(this, ui::ControlEvent::ValueChanged, [&](ui::Control&) { ++changes; });
    EXPECT_EQ(strip->label->text(), "swipe here to paint");
    // Touches are in window points: y 226 is the middle of the strip, 200 + 26, and both ends lie
    // inside its span from 16 to 304.
    host.drag({ 250, 226 }, { 60, 226 }, 6, 0.15);
    EXPECT_EQ(changes, 1);
    // The way back counts as well, so the strip takes swipes in either direction.
    host.drag({ 60, 226 }, { 250, 226 }, 6, 0.15);
    EXPECT_EQ(changes, 2);
}

class UnlockSliders : public UiFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first because it supplies the window used below.
        UiFixture::SetUp();
        slider = PXUnlockSlider::unlockSlider();
        slider->setFrame({ 32, 300, 256, 56 });
        window->addSubview(slider);
        slider->addTarget(this, ui::ControlEvent::ValueChanged, [this](ui::Control&) { ++unlocks; });
        // Half the thumb's width is the smallest x its centre can have, and 256 - half the
        // largest. Reading it from the image keeps the tests right if the picture changes size.
        half = slider->thumb->image().size().width / 2;
    }
    // The thumb's centre is in the slider's coordinates, while the host's touches need window
    // ones.
    gfx::Point thumbCenterOnScreen() const { return slider->convertPoint(slider->thumb->center(), nullptr); }

    std::shared_ptr<PXUnlockSlider> slider;
    int unlocks { 0 };
    double half { 0 };
};

TEST_F(UnlockSliders, StartsWithTheThumbAtTheLeftAndTheLabelBesideIt)
{
    EXPECT_EQ(slider->thumb->frame().origin, (gfx::Point { 0, 0 }));
    auto thumbWidth = slider->thumb->frame().width();
    // The label begins at the thumb's right edge and ends 10 points before the track does; its
    // height of 54 is two less than the track's 56.
    EXPECT_EQ(slider->label->frame(), (gfx::Rect { thumbWidth, 0, 256 - (thumbWidth + 10), 54 }));
    EXPECT_EQ(slider->label->text(), "slide to edit");
}

TEST_F(UnlockSliders, DraggingTheThumbToTheRightEndUnlocks)
{
    auto start = thumbCenterOnScreen();
    // 400 points is more than the whole track, so this also checks that the thumb stops at the
    // end.
    host.drag(start, { start.x + 400, start.y });
    EXPECT_DOUBLE_EQ(slider->thumb->center().x, 256 - half);
    // The alpha is not clamped at zero. If half were 28, this would expect 1 - 5 * 200 / 228,
    // about -3.4.
    EXPECT_NEAR(slider->label->alpha(), 1 - 5 * (256 - 2 * half) / (256 - half), 1e-9);
    EXPECT_EQ(unlocks, 1);
}

TEST_F(UnlockSliders, LettingGoShortOfTheEndSlidesTheThumbBack)
{
    auto start = thumbCenterOnScreen();
    double travel = 256 - 2 * half;
    // One point short of the full travel must not be enough to unlock.
    host.drag(start, { start.x + travel - 1, start.y });
    EXPECT_EQ(unlocks, 0);
    host.advance(PXUnlockSlider::returnDuration + 0.05);
    EXPECT_DOUBLE_EQ(slider->thumb->center().x, half);
    EXPECT_DOUBLE_EQ(slider->label->alpha(), 1);
}

TEST_F(UnlockSliders, TheLabelFadesOverTheFirstFifthOfTheWay)
{
    auto start = thumbCenterOnScreen();
    double travel = 256 - half - half;
    // The touch is sent step by step because the label has to be read while the finger is down;
    // letting go would start the slide back.
    host.touchDown(1, start);
    host.touchMove(1, { start.x + 15, start.y });
    host.touchMove(1, { start.x + travel / 10, start.y });
    // The tolerance used below, 5 / (256 - half), is the change in alpha for one point of travel,
    // which covers the rounding.
    double x = slider->thumb->center().x;
    // x is the thumb centre after rounding to whole points; the alpha used the exact one.
    EXPECT_NEAR(slider->label->alpha(), 1 - 5 * (x - half) / (256 - half), 5 / (256 - half));
    // A tenth of the way is about half of the fade. If half were 28, the alpha would be near 1 - 5
    // * 20 / 228 = 0.56.
    EXPECT_GT(slider->label->alpha(), 0.3);
    host.touchUp(1, { start.x + travel / 10, start.y });
}

TEST_F(UnlockSliders, ATouchOnTheTrackBesideTheThumbMovesNothing)
{
    auto onTrack = slider->convertPoint({ 200, 28 }, nullptr);
    host.drag(onTrack, { onTrack.x + 40, onTrack.y });
    EXPECT_DOUBLE_EQ(slider->thumb->center().x, half);
    EXPECT_EQ(unlocks, 0);
}

// The thumb stands on the track's whole height rather than in its corner.
TEST_F(UnlockSliders, TheThumbIsAsTallAsTheTrack)
{
    EXPECT_EQ(slider->thumb->frame().origin, (gfx::Point { 0, 0 }));
    EXPECT_DOUBLE_EQ(slider->thumb->frame().height(), slider->bounds().height());
    EXPECT_DOUBLE_EQ(slider->thumb->center().y, slider->bounds().midY());
}

// Drawn over a grey screen, the swipe strip's white edges are bright in the
// middle and fade out towards both ends.
TEST(UnlockStrip, ItsEdgesShowInTheMiddleAndFadeAtTheEnds)
{
    auto backdrop = ui::View::create({ 0, 0, 288, 52 });
    backdrop->setBackgroundColor(gfx::Color::grey(0.4));
    auto strip = PXUnlockView::unlockView();
    // Hidden so that no white text can brighten the sampled pixels.
    strip->label->setHidden(true);
    backdrop->addSubview(strip);
    auto image = misctest::render(*backdrop);
    misctest::keep(image, "painting-ui-unlock-strip.png");
    // At the render's scale of 2 these fall in pixel rows 0 and 103, the outermost of 104.
    for (double y : { 0.25, 51.75 }) {
        EXPECT_GT(misctest::pixel(image, 144, y).red, 0.85) << "the edge at y " << y << " is faint in the middle";
        EXPECT_LT(misctest::pixel(image, 1, y).red, 0.5) << "the edge at y " << y << " does not fade at the end";
    }
}

// The percentage is a fraction from 0 to 1. The expected heights agree with that share of the
// 21-point well cut to whole points: 0.9 * 21 = 18.9 gives 18.
struct GaugeCase {
    float percentage;
    bool red;
    int levelPoints;
};

class BatteryGauges : public UiFixture, public ::testing::WithParamInterface<GaugeCase> { };

TEST_P(BatteryGauges, FillToTheLevelInRedAtOrBelowTenPercent)
{
    auto const& c = GetParam();
    ui::Screen::main().useProfile(*ui::DeviceProfile::named("iphone-se"));
    auto gauge = PXStylusTableCell::batteryImageWithPercentage(c.percentage);
    ASSERT_FALSE(gauge.isNull());
    EXPECT_EQ(gauge.size(), (gfx::Size { 20, 28 }));
    // The level stands on the bottom of the well (2, 5, 11, 21).
    auto inside = misctest::pixel(gauge, 7.5, 25.5);
    if (c.red) {
        EXPECT_NEAR(inside.red, 0.8, 0.02);
        EXPECT_NEAR(inside.green, 0, 0.02);
    } else {
        EXPECT_NEAR(inside.green, 0.6, 0.02);
        EXPECT_NEAR(inside.blue, 0.2, 0.02);
    }
    // The well ends at y 26, so a level of n points begins at 26 - n. The two samples lie half a
    // point either side of that edge: for 10 points, y 16.5 and 15.5.
    auto top = misctest::pixel(gauge, 7.5, 26 - c.levelPoints + 0.5);
    auto above = misctest::pixel(gauge, 7.5, 26 - c.levelPoints - 0.5);
    EXPECT_DOUBLE_EQ(top.alpha, 1);
    EXPECT_NEAR(above.red, 1, 0.02);  // the white body shows above the level
    // The body is translucent while the level is opaque, so the alpha tells them apart even where
    // the colour alone might not.
    EXPECT_LT(above.alpha, 0.7);
}

// 0.1 is the limit itself and must still be red.
INSTANTIATE_TEST_SUITE_P(Table, BatteryGauges, ::testing::Values(
    GaugeCase { 0.1f, true, 2 }, GaugeCase { 0.5f, false, 10 }, GaugeCase { 0.05f, true, 1 }, GaugeCase { 0.9f, false, 18 }));

TEST(BatteryGauge, ANegativeValueHasNoPicture)
{
    EXPECT_TRUE(PXStylusTableCell::batteryImageWithPercentage(-1).isNull());
}
