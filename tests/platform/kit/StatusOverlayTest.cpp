#include "platform/base/RunLoop.h"
#include "platform/kit/StatusOverlay.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/UiFixture.h"

#include <gtest/gtest.h>

using kit::StatusOverlay;

namespace {

class StatusOverlayTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        overlay().resetForTesting();
    }
    void TearDown() override
    {
        overlay().resetForTesting();
        UiFixture::TearDown();
    }
    static StatusOverlay& overlay() { return StatusOverlay::shared(); }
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
    overlay().showError("No");
    advance(2.9);
    EXPECT_TRUE(overlay().isVisible());
    advance(0.1 + StatusOverlay::fadeDuration + 0.01);
    EXPECT_FALSE(overlay().isVisible());
}

TEST_F(StatusOverlayTest, NewMessageCancelsThePendingDismissal)
{
    overlay().setMinimumDismissTimeInterval(0);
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
    advance(0.1 + StatusOverlay::fadeDuration / 2);
    overlay().show("Again");
    advance(1);
    EXPECT_TRUE(overlay().isVisible());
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
    overlay().show("Wait");
    EXPECT_TRUE(overlay().window()->isUserInteractionEnabled());
    EXPECT_GT(overlay().window()->windowLevel(), window->windowLevel());
}

TEST_F(StatusOverlayTest, DismissWhenHiddenStillCompletes)
{
    bool completed = false;
    overlay().dismiss([&] { completed = true; });
    EXPECT_TRUE(completed);
}

}
