// Tests of toasts: fade timeline, delay and duration, three at once, cancelling, placement.
#include "tests/platform/ui/UiFixture.h"

#include "components/Delay.h"
#include "components/Toast.h"
#include "components/ToastCenter.h"
#include "components/ToastView.h"
#include "components/ToastWindow.h"
#include "platform/ui/Button.h"

using namespace ornivel;

namespace {

// The toast window and the toast centre are shared by the whole process, so they are reset before
// and after each test to keep toasts from leaking into the next one.
class ToastTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        ToastWindow::resetForTesting();
        ToastCenter::shared().resetForTesting();
    }
    void TearDown() override
    {
        // The centre lets go of its toasts first, then the run loop finishes what that left
        // queued, and then the toast window is reset. The base fixture goes last because its host
        // is still needed to drain the loop.
        ToastCenter::shared().resetForTesting();
        host.runUntilIdle();
        ToastWindow::resetForTesting();
        UiFixture::TearDown();
    }
    // Being on screen means having a superview, whatever the opacity, so a toast still waiting out
    // its delay counts too.
    static bool onScreen(const std::shared_ptr<Toast>& toast) { return toast->view()->superview() != nullptr; }
};

}

TEST_F(ToastTest, ADefaultToastFadesInHoldsAndFadesOut)
{
    auto toast = Toast::make("Qr code saved to photo library!");
    EXPECT_EQ(toast->delay(), 0);
    EXPECT_EQ(toast->duration(), 3.5);
    toast->show();
    // show() queues the toast, and it starts once the run loop has been drained.
    host.runUntilIdle();
    ASSERT_TRUE(onScreen(toast));
    EXPECT_EQ(toast->view()->superview().get(), &ToastWindow::shared());
    EXPECT_TRUE(toast->isExecuting());
    host.advance(0.5);
    EXPECT_DOUBLE_EQ(toast->view()->layer()->opacity(), 1);
    // The fade-in takes 0.5 s and the hold 3.5 s, so the toast finishes at 4.0 s. This step
    // reaches 3.99 s and the next one 4.01 s.
    host.advance(3.49);
    EXPECT_FALSE(toast->isFinished());
    host.advance(0.02);
    EXPECT_TRUE(toast->isFinished());
    // A toast counts as finished when its hold ends. Its bubble stays in the window for the 0.5 s
    // fade-out and is removed after that.
    EXPECT_TRUE(onScreen(toast));
    host.advance(0.5);
    EXPECT_FALSE(onScreen(toast));
}

TEST_F(ToastTest, DelayAndDurationMoveTheTimeline)
{
    auto toast = Toast::make("Later", 2, 1);
    toast->show();
    host.runUntilIdle();
    host.advance(1.99);
    // Reads the presentation value, the opacity at this moment of the animation, because the
    // layer's own value may already be the final one.
    EXPECT_DOUBLE_EQ(toast->view()->layer()->presentation().opacity, 0);
    // The clock goes from 1.99 to 2.25 s, halfway through the fade-in that starts at 2 s. The
    // toast finishes at 2 + 0.5 + 1 = 3.5 s, so it is unfinished at 2.51 s and finished at 3.51 s.
    host.advance(0.26);
    EXPECT_GT(toast->view()->layer()->presentation().opacity, 0);
    EXPECT_LT(toast->view()->layer()->presentation().opacity, 1);
    host.advance(0.26);
    EXPECT_FALSE(toast->isFinished());
    host.advance(1.0);
    EXPECT_TRUE(toast->isFinished());
    host.advance(0.5);
    EXPECT_FALSE(onScreen(toast));
}

TEST_F(ToastTest, ThreeShowAtOnceAndTheFourthWaitsForTheFirstToFinish)
{
    std::vector<std::shared_ptr<Toast>> toasts;
    for (int i = 0; i < 3; ++i) {
        // The holds last 3.5, 4.5 and 5.5 s, so the first toast ends alone, at 4.0 s, and frees a
        // single place.
        toasts.push_back(Toast::make("Toast " + std::to_string(i), 0, 3.5 + i));
        toasts.back()->show();
    }
    auto fourth = Toast::make("Fourth");
    fourth->show();
    host.runUntilIdle();
    for (auto& toast : toasts)
        EXPECT_TRUE(onScreen(toast));
    EXPECT_FALSE(onScreen(fourth));
    EXPECT_FALSE(fourth->isExecuting());
    // Toasts shown together share one position; they lie over each other and are not stacked.
    EXPECT_EQ(toasts[0]->view()->frame().origin.y, toasts[2]->view()->frame().origin.y);
    EXPECT_EQ(ToastCenter::shared().currentToast(), toasts[0]);
    host.advance(3.9);
    EXPECT_FALSE(onScreen(fourth));
    // Passes from 3.9 to 4.1 s, over the first toast's end. The fourth starts then, without
    // waiting for the first one's fade-out to end.
    host.advance(0.2);
    host.runUntilIdle();
    EXPECT_TRUE(toasts[0]->isFinished());
    EXPECT_TRUE(onScreen(fourth));
    EXPECT_TRUE(fourth->isExecuting());
    // With the first toast finished, the current toast is the next unfinished one in the order
    // shown, not the one that started last.
    EXPECT_EQ(ToastCenter::shared().currentToast(), toasts[1]);
}

TEST_F(ToastTest, CancellingRemovesTheBubbleAtOnceAndAWaitingToastNeverShows)
{
    auto shown = Toast::make("Shown");
    shown->show();
    host.runUntilIdle();
    host.advance(1);
    shown->cancel();
    EXPECT_FALSE(onScreen(shown));
    EXPECT_TRUE(shown->isFinished());
    auto waiting = Toast::make("Waiting");
    // Cancelled before it is shown. The cancellation has to stick, so the later show() puts
    // nothing on screen.
    waiting->cancel();
    waiting->show();
    host.advance(5);
    EXPECT_FALSE(onScreen(waiting));
    EXPECT_FALSE(ToastCenter::shared().currentToast());
}

// A toast cancelled while its wait before the fade-in, or its hold, is still
// pending goes at once: the pending step does not keep it.
TEST_F(ToastTest, ACancelledToastIsReleasedWhileItsNextStepIsPending)
{
    struct Case {
        const char* when;
        double delay;
        double shownFor;
    } cases[] = { { "waiting to fade in", 2, 1 }, { "holding", 0, 1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        auto toast = Toast::make("Saved", c.delay, 3.5);
        toast->show();
        host.runUntilIdle();
        host.advance(c.shownFor);
        // A weak pointer watches the toast without owning it, so after the reset it shows whether
        // something else still holds the toast.
        std::weak_ptr<Toast> weak = toast;
        toast->cancel();
        toast.reset();
        // Runs what is queued without moving the clock, so the next step is still in the future
        // when the release is checked. The later 5 s go past the time that step was due.
        host.runUntilIdle();
        EXPECT_TRUE(weak.expired()) << "the pending step keeps the cancelled toast";
        host.advance(5);
        EXPECT_FALSE(ToastCenter::shared().currentToast());
    }
}

TEST_F(ToastTest, TheBubbleSitsCentredAboveTheBottomAndWrapsLongText)
{
    auto toast = Toast::make("Short");
    toast->show();
    host.runUntilIdle();
    auto& view = *toast->view();
    auto windowSize = ToastWindow::shared().frame().size;
    auto labelSize = view.textLabel()->frame().size;
    // The bubble is the label with margins, 20 wider and 12 taller in total.
    EXPECT_EQ(view.frame().size, gfx::Size(labelSize.width + 20, labelSize.height + 12));
    EXPECT_DOUBLE_EQ(view.frame().midX(), windowSize.width / 2);
    EXPECT_DOUBLE_EQ(view.frame().maxY(), windowSize.height - 30);

    auto longer = Toast::make("Allow access to Photo Gallery in Settings, to be able to save to photo gallery. "
                              "Allow access to Photo Gallery in Settings, to be able to save to photo gallery.");
    longer->show();
    host.runUntilIdle();
    // The label is at most seven eighths of the window's width, so longer text wraps and makes the
    // bubble taller.
    EXPECT_LE(longer->view()->textLabel()->frame().width(), windowSize.width * 7 / 8);
    EXPECT_GT(longer->view()->frame().height(), view.frame().height());
}

// A pad's window made wider than tall and back while toasts show: each
// bubble goes to the bottom middle of the window's new shape.
class ToastTurnTest : public ToastTest, public ::testing::WithParamInterface<int> { };

TEST_P(ToastTurnTest, ShownBubblesFollowTheWindowsNewShape)
{
    // The profile is set before the bounds are read, since the window and the expected positions
    // come from the new device's size.
    ui::Screen::main().useProfile(*ui::DeviceProfile::named("ipad-pro-11"));
    auto upright = ui::Screen::main().bounds().size;
    window->setFrame({ 0, 0, upright.width, upright.height });
    std::vector<std::shared_ptr<Toast>> toasts;
    for (int i = 0; i < GetParam(); ++i) {
        toasts.push_back(Toast::make("Saved " + std::to_string(i + 1)));
        toasts.back()->show();
    }
    host.runUntilIdle();
    // Goes past the 0.5 s fade-in. The clock does not move during the turns, so the toasts are
    // still in their hold when the bubbles are measured.
    host.advance(0.6);
    for (auto size : { gfx::Size { upright.height, upright.width }, upright }) {
        host.resizeWindow(size.width, size.height);
        ASSERT_EQ(ui::Screen::main().bounds().size, size);
        for (auto& toast : toasts) {
            ASSERT_TRUE(onScreen(toast));
            auto bubble = toast->view()->frame();
            EXPECT_NEAR(bubble.midX(), size.width / 2, 0.5) << size.width << " x " << size.height;
            // The gap below the bubble is 60 on this pad, against 30 on the fixture's default
            // device.
            EXPECT_NEAR(bubble.maxY(), size.height - 60, 0.5) << size.width << " x " << size.height;
        }
    }
}

// One bubble and three at once, so every shown toast has to be moved and not just the current one.
INSTANTIATE_TEST_SUITE_P(Table, ToastTurnTest, ::testing::Values(1, 3));

TEST_F(ToastTest, TouchesOnAToastReachTheViewBelow)
{
    auto toast = Toast::make("Over a button");
    toast->show();
    host.runUntilIdle();
    host.advance(0.6);
    auto bubble = toast->view()->frame();
    int taps = 0;
    // The button takes exactly the bubble's frame in the main window, so a tap at its centre falls
    // on both. The count shows that the toast window let the touch through.
    auto button = ui::Button::create(ui::ButtonType::System, bubble);
    button->addTarget(this, ui::ControlEvent::TouchUpInside, [&](ui::Control&) { ++taps; });
    window->addSubview(button);
    host.tap(bubble.center());
    EXPECT_EQ(taps, 1);
}

TEST_F(ToastTest, TheWindowTurnsOnlyWhenItMustRotateItself)
{
    EXPECT_DOUBLE_EQ(ToastWindow::rotationAngle(ui::InterfaceOrientation::Portrait), 0);
    EXPECT_DOUBLE_EQ(ToastWindow::rotationAngle(ui::InterfaceOrientation::PortraitUpsideDown), M_PI);
    EXPECT_DOUBLE_EQ(ToastWindow::rotationAngle(ui::InterfaceOrientation::LandscapeLeft), M_PI / 2);
    EXPECT_DOUBLE_EQ(ToastWindow::rotationAngle(ui::InterfaceOrientation::LandscapeRight), -M_PI / 2);
    // The highest possible level keeps toasts above other windows. With user interaction off, that
    // window takes no touches from those below it.
    EXPECT_DOUBLE_EQ(ToastWindow::shared().windowLevel(), std::numeric_limits<double>::max());
    EXPECT_FALSE(ToastWindow::shared().isUserInteractionEnabled());
}

TEST(Delay, ShortAndLongAreBothThreeAndAHalfSeconds)
{
    EXPECT_EQ(components::Delay::Short, 3.5);
    EXPECT_EQ(components::Delay::Long, 3.5);
}
