// Tests of the overlay's showing and hiding: grace time and minimum show time.
#include "favrel/BarProgressView.h"
#include "favrel/HUD.h"
#include "favrel/RoundProgressView.h"
#include "platform/base/VirtualClock.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

// A count, unlike a flag, also reveals a hide that is reported twice.
class HideCounter : public favrel::HUDDelegate {
public:
    void hudDidHide(favrel::HUD&) override { ++hides; }
    int hides { 0 };
};

class HUDState : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        hostView = ui::View::create(gfx::Rect(0, 0, 320, 480));
        window->addSubview(hostView);
    }
    // Time passes for the overlay when a test moves the virtual clock, so checks just before and
    // just after a deadline are exact and need no real waiting.
    void advance(double seconds) { base::VirtualClock::current()->advance(seconds); }

    std::shared_ptr<ui::View> hostView;
    std::shared_ptr<HideCounter> counter = std::make_shared<HideCounter>();
};

TEST_F(HUDState, ShowAddsTheOverlayOnTopAndAnimatedHideRemovesIt)
{
    auto hud = favrel::HUD::show(hostView, true);
    EXPECT_TRUE(hud->removeFromSuperViewOnHide());
    EXPECT_EQ(hostView->subviews().back(), hud);
    EXPECT_EQ(hud->frame(), hostView->bounds());
    hud->hide(true);
    EXPECT_EQ(hud->superview(), hostView);   // still animating out
    // Half a second is long enough for the hiding animation to end, and its end is what takes the
    // overlay out of the host.
    advance(0.5);
    EXPECT_EQ(hud->superview(), nullptr);
    EXPECT_EQ(hud->alpha(), 0);
}

TEST_F(HUDState, GraceTimeSuppressesAQuickTask)
{
    auto hud = favrel::HUD::create(hostView);
    hostView->addSubview(hud);
    hud->setGraceTime(1);
    hud->setDelegate(counter);
    int completions = 0;
    hud->setCompletionBlock([&] { ++completions; });
    hud->show(true);
    advance(0.5);
    hud->hide(true);
    // The clock now stands at 2.5 seconds, well past the grace time of 1. If the hide had not
    // cancelled the pending show, the overlay would have appeared by now.
    advance(2);
    EXPECT_EQ(hud->alpha(), 0);
    EXPECT_EQ(hud->bezelView()->alpha(), 0);
    // The overlay was not shown, but its owner is still told that it is done, once through the
    // block and once through the delegate.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(counter->hides, 1);
    EXPECT_EQ(hud->superview(), nullptr);
}

TEST_F(HUDState, ASecondShowDuringTheGraceTimeKeepsTheFirstDeadline)
{
    auto hud = favrel::HUD::create(hostView);
    hostView->addSubview(hud);
    hud->setGraceTime(1);
    hud->show(false);
    advance(0.6);
    hud->show(false);
    advance(0.3);
    EXPECT_EQ(hud->alpha(), 0) << "still within the first grace time";
    // The clock goes from 0.9 to 1.1 seconds, past the first deadline at 1. Had the second show
    // restarted the grace time, the overlay would stay hidden until 1.6.
    advance(0.2);
    EXPECT_EQ(hud->alpha(), 1) << "shown when the first grace time ended";
}

TEST_F(HUDState, MinimumShowTimeHoldsAShownOverlay)
{
    auto hud = favrel::HUD::show(hostView, false);
    hud->setMinShowTime(2);
    advance(0.5);
    hud->hide(false);
    // At 1.9 seconds the overlay is still held, and at 2.1 it is gone. The minimum counts from the
    // show: counted from the hide at 0.5, it would last until 2.5.
    advance(1.4);
    EXPECT_EQ(hud->alpha(), 1);
    EXPECT_EQ(hud->superview(), hostView);
    advance(0.2);
    EXPECT_EQ(hud->superview(), nullptr);
}

TEST_F(HUDState, ShowDuringTheMinimumShowTimeKeepsItVisible)
{
    auto hud = favrel::HUD::show(hostView, false);
    hud->setMinShowTime(2);
    advance(0.5);
    hud->hide(false);
    // Showing again cancels the hide that was waiting for the minimum time. The clock then runs to
    // 3.5 seconds, far past the point where that hide would have taken effect.
    hud->show(false);
    advance(3);
    EXPECT_EQ(hud->alpha(), 1);
    EXPECT_EQ(hud->superview(), hostView);
}

TEST_F(HUDState, DelayedHideRemovesTheOverlayAndASecondCallReplacesTheFirst)
{
    auto hud = favrel::HUD::show(hostView, false);
    hud->setDelegate(counter);
    hud->hide(false, 1);
    advance(0.5);
    hud->hide(false, 1);
    // This brings the clock to 1.4 seconds. The first hide was due at 1 and must have been
    // dropped, while the second is due at 0.5 + 1 = 1.5.
    advance(0.9);
    EXPECT_EQ(hud->superview(), hostView);
    advance(0.2);
    EXPECT_EQ(hud->superview(), nullptr);
    EXPECT_EQ(counter->hides, 1);
    // Without animation the background stays opaque; the overlay is transparent.
    EXPECT_EQ(hud->backgroundView()->alpha(), 1);
    EXPECT_EQ(hud->alpha(), 0);
}

TEST_F(HUDState, HudForAnswersTheTopmostUnfinishedOverlay)
{
    // With no overlay in the host there is nothing to hide, and the call says so by returning
    // false.
    EXPECT_FALSE(favrel::HUD::hide(hostView, true));
    auto first = favrel::HUD::show(hostView, false);
    auto second = favrel::HUD::show(hostView, true);
    EXPECT_EQ(favrel::HUD::hud(hostView), second);
    second->hide(true);
    // The second overlay is still in the host, animating out, but it counts as finished, so the
    // search goes on to the one below it.
    EXPECT_EQ(favrel::HUD::hud(hostView), first);
}

TEST_F(HUDState, ModeSwitchesKeepOrRebuildTheIndicator)
{
    auto hud = favrel::HUD::create(hostView);
    auto spinner = hud->indicator();
    hud->setMode(favrel::HUDMode::Indeterminate);
    // Setting the mode it already has must not replace the spinner.
    EXPECT_EQ(hud->indicator(), spinner);

    hud->setMode(favrel::HUDMode::AnnularDeterminate);
    hud->setProgress(0.4);
    auto round = std::dynamic_pointer_cast<favrel::RoundProgressView>(hud->indicator());
    ASSERT_TRUE(round);
    hud->setMode(favrel::HUDMode::Determinate);
    // Both round modes share one view, so the switch keeps the object along with its progress and
    // its annular look.
    EXPECT_EQ(hud->indicator(), round);
    EXPECT_TRUE(round->isAnnular());
    EXPECT_EQ(round->progress(), 0.4);

    auto bar = favrel::BarProgressView::create();
    hud->setCustomView(bar);
    hud->setMode(favrel::HUDMode::CustomView);
    EXPECT_EQ(hud->indicator(), bar);
    hud->setMode(favrel::HUDMode::DeterminateHorizontalBar);
    // The client's view is itself a bar of the type this mode uses. The overlay must still build
    // its own and not take over the client's.
    EXPECT_NE(hud->indicator(), bar);

    hud->setMode(favrel::HUDMode::Text);
    EXPECT_EQ(hud->indicator(), nullptr);
}

TEST_F(HUDState, ContentColorRecoloursTheIndicator)
{
    auto hud = favrel::HUD::create(hostView);
    hud->setMode(favrel::HUDMode::Determinate);
    hud->setContentColor(gfx::Color::red());
    auto round = std::dynamic_pointer_cast<favrel::RoundProgressView>(hud->indicator());
    ASSERT_TRUE(round);
    EXPECT_EQ(round->progressTintColor(), gfx::Color::red());
    // The unfilled part takes the same colour at a tenth of its opacity, so one content colour
    // sets both tints.
    EXPECT_EQ(round->backgroundTintColor(), gfx::Color::red().withAlpha(0.1));
}

}
