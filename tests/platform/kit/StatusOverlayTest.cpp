// Tests of the status overlay's showing and dismissal.
#include "platform/base/RunLoop.h"
#include "platform/kit/StatusOverlay.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/UiFixture.h"

#include <gtest/gtest.h>

using kit::StatusOverlay;

namespace {

// The overlay is one shared object that outlives each test, so it is reset on both sides: before,
// to start from known settings, and after, so that no message or timer reaches the next test.
class StatusOverlayTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        overlay().resetForTesting();
    }
    void TearDown() override
    {
        // Comes before the fixture's own clean-up, so the overlay is taken down while the rest of
        // the test's UI is still there.
        overlay().resetForTesting();
        UiFixture::TearDown();
    }
    static StatusOverlay& overlay() { return StatusOverlay::shared(); }
    // Moves the main loop on by the given seconds, so that pending timers and fades run inside the
    // call.
    static void advance(double seconds) { base::RunLoop::main().advance(seconds); }
};

TEST_F(StatusOverlayTest, ProgressStaysUntilDismissedAndThenFadesOut)
{
    overlay().show();
    advance(60);
    ASSERT_TRUE(overlay().isVisible());
    EXPECT_DOUBLE_EQ(overlay().bezel()->alpha(), 1);

    bool completed = false;
    overlay().dismiss([&] { completed = true; });
    // Half a fade shows the overlay still up. The full one after it goes past the end, so the
    // check does not hang on the exact last moment.
    advance(StatusOverlay::fadeDuration / 2);
    EXPECT_TRUE(overlay().isVisible()) << "still fading out";
    advance(StatusOverlay::fadeDuration);
    EXPECT_FALSE(overlay().isVisible());
    EXPECT_TRUE(completed);
}

TEST_F(StatusOverlayTest, StatusDismissesItselfAfterItsDisplayTime)
{
    overlay().setMinimumDismissTimeInterval(0);
    overlay().showSuccess("Image Exported");
    double duration = overlay().displayDuration("Image Exported");
    // The text has 14 characters, so the time is 0.5 + 0.06 * 14 = 1.34 seconds. The minimum was
    // set to 0 above, so it cannot hide this sum.
    EXPECT_NEAR(duration, 0.5 + 0.06 * 14, 1e-9);
    EXPECT_EQ(overlay().kind(), kit::StatusOverlayKind::Success);

    advance(duration - 0.01);
    EXPECT_TRUE(overlay().isVisible());
    advance(0.01 + StatusOverlay::fadeDuration + 0.01);
    EXPECT_FALSE(overlay().isVisible());
}

TEST_F(StatusOverlayTest, MinimumDismissTimeHoldsShortMessages)
{
    overlay().setMinimumDismissTimeInterval(3);
    // Two characters alone would ask for 0.5 + 0.06 * 2 = 0.62 seconds, so being visible at 2.9 is
    // owed to the minimum of 3.
    overlay().showError("No");
    advance(2.9);
    EXPECT_TRUE(overlay().isVisible());
    advance(0.1 + StatusOverlay::fadeDuration + 0.01);
    EXPECT_FALSE(overlay().isVisible());
}

TEST_F(StatusOverlayTest, NewMessageCancelsThePendingDismissal)
{
    overlay().setMinimumDismissTimeInterval(0);
    // 16 characters would dismiss after 1.46 seconds. The new message comes at 0.5, and the 30
    // seconds that follow run well past the old time.
    overlay().showInfo("Name is too long");
    advance(0.5);
    overlay().show("Saving");
    advance(30);
    EXPECT_TRUE(overlay().isVisible()) << "a progress message waits for its own dismiss";
    EXPECT_EQ(overlay().status(), "Saving");
}

TEST_F(StatusOverlayTest, DelayedDismissWaitsAndShowDuringTheFadeKeepsItUp)
{
    overlay().show();
    overlay().dismiss(1.0);
    advance(0.9);
    EXPECT_TRUE(overlay().isVisible());
    // Ends the delay of one second and stops in the middle of the fade, so the next show() meets a
    // bezel that is already partly transparent.
    advance(0.1 + StatusOverlay::fadeDuration / 2);
    overlay().show("Again");
    advance(1);
    EXPECT_TRUE(overlay().isVisible());
    // Being visible is not enough: the fade cut short must not leave the bezel half transparent.
    EXPECT_DOUBLE_EQ(overlay().bezel()->alpha(), 1);
}

TEST_F(StatusOverlayTest, OffsetMovesTheBezelAndTheMaskDecidesWhoGetsTouches)
{
    overlay().setOffsetFromCenter({ 0, 120 });
    overlay().show();
    gfx::Rect screen = overlay().window()->bounds();
    EXPECT_DOUBLE_EQ(overlay().bezel()->center().x, screen.midX());
    EXPECT_DOUBLE_EQ(overlay().bezel()->center().y, screen.midY() + 120);
    EXPECT_FALSE(overlay().window()->isUserInteractionEnabled()) << "no mask: touches reach the app";

    overlay().setDefaultMaskType(kit::StatusOverlayMaskType::Clear);
    // The mask type is set first and checked after a new show(), on an overlay that is already up.
    overlay().show("Wait");
    EXPECT_TRUE(overlay().window()->isUserInteractionEnabled());
    EXPECT_GT(overlay().window()->windowLevel(), window->windowLevel());
}

TEST_F(StatusOverlayTest, DismissWhenHiddenStillCompletes)
{
    // No time is advanced here, so with nothing to fade the completion has to run within dismiss()
    // itself.
    bool completed = false;
    overlay().dismiss([&] { completed = true; });
    EXPECT_TRUE(completed);
}

}

namespace {

struct ColourCase {
    kit::StatusOverlayStyle style;
    gfx::Color bezel;
    gfx::Color text;
};

class StatusOverlayColours : public StatusOverlayTest, public testing::WithParamInterface<ColourCase> { };

// The style decides: Light and Dark keep their own pair whatever colours were
// set, Custom uses the set ones. Every case sets a clear bezel and red text.
TEST_P(StatusOverlayColours, TheStyleDecidesWhetherTheSetColoursApply)
{
    overlay().setBackgroundColor(gfx::Color::clear());
    overlay().setTextColor(gfx::Color::red());
    // The style has to be set after the colours, because setting a colour switches the overlay to
    // Custom. In the other order the Light and Dark cases would test Custom.
    overlay().setDefaultStyle(GetParam().style);
    overlay().showError("Image cannot be saved.");
    EXPECT_EQ(overlay().bezel()->backgroundColor(), GetParam().bezel);
    std::shared_ptr<ui::Label> label;
    // Takes the last label among the bezel's direct children. The assertion below guards its use
    // if the bezel has none.
    for (auto& subview : overlay().bezel()->subviews())
        if (auto found = std::dynamic_pointer_cast<ui::Label>(subview))
            label = found;
    ASSERT_TRUE(label);
    EXPECT_EQ(label->textColor(), GetParam().text);
}

TEST_F(StatusOverlayTest, AColourSetAfterAStyleSwitchesToTheCustomStyle)
{
    // The reverse order of the test above: here the colour comes last and so takes the style with
    // it.
    overlay().setDefaultStyle(kit::StatusOverlayStyle::Light);
    overlay().setBackgroundColor(gfx::Color::blue());
    EXPECT_EQ(overlay().defaultStyle(), kit::StatusOverlayStyle::Custom);
    overlay().show();
    EXPECT_EQ(overlay().bezel()->backgroundColor(), gfx::Color::blue());
}

INSTANTIATE_TEST_SUITE_P(Styles, StatusOverlayColours,
    testing::Values(ColourCase { kit::StatusOverlayStyle::Dark, gfx::Color::grey(0, 0.8), gfx::Color::white() },
        ColourCase { kit::StatusOverlayStyle::Light, gfx::Color::grey(1, 0.95), gfx::Color::black() },
        ColourCase { kit::StatusOverlayStyle::Custom, gfx::Color::clear(), gfx::Color::red() }));

}
