// Tests of popovers: placement, arrows and touches outside.
#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/PopoverController.h"

using namespace ui;

namespace {

// Logs its appearance call-backs in the order they arrive, leaving out whether they were animated.
class Content : public ViewController {
public:
    void viewWillAppear(bool) override { log.push_back("willAppear"); }
    void viewDidAppear(bool) override { log.push_back("didAppear"); }
    void viewWillDisappear(bool) override { log.push_back("willDisappear"); }
    void viewDidDisappear(bool) override { log.push_back("didDisappear"); }
    std::vector<std::string> log;
};

// Answers the question whether a touch may close the popover with `allow`, and counts questions
// and reports apart, so a refused dismissal shows as asked 1, dismissed 0.
class Delegate : public PopoverControllerDelegate {
public:
    bool popoverControllerShouldDismissPopover(PopoverController&) override
    {
        ++asked;
        return allow;
    }
    void popoverControllerDidDismissPopover(PopoverController&) override { ++dismissed; }
    bool allow { true };
    int asked { 0 };
    int dismissed { 0 };
};

// Each test gets a popover not yet shown and a button in the window behind it. The fixture holds
// the delegate itself, so its counts can still be read once the popover is gone.
class Popovers : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        content = std::make_shared<Content>();
        content->setPreferredContentSize({ 200, 120 });
        popover = PopoverController::create(content);
        delegate = std::make_shared<Delegate>();
        popover->setDelegate(delegate);
        // Covers x 20 to 120 and y 400 to 440, so the taps at (70, 420) in the tests land on its
        // centre.
        behind = Button::create(ButtonType::System, { 20, 400, 100, 40 });
        behind->addTarget(this, ControlEvent::TouchUpInside, [this](Control&) { ++behindTaps; });
        window->addSubview(behind);
    }

    std::shared_ptr<Content> content;
    std::shared_ptr<PopoverController> popover;
    std::shared_ptr<Delegate> delegate;
    std::shared_ptr<Button> behind;
    int behindTaps { 0 };
};

TEST_F(Popovers, HangsBelowTheRectAtTheContentSizeWithTheArrowUp)
{
    popover->presentPopoverFromRect({ 100, 50, 40, 30 }, window, PopoverArrowDirection::Any, false);
    ASSERT_TRUE(popover->isPopoverVisible());
    EXPECT_EQ(popover->popoverArrowDirection(), PopoverArrowDirection::Up);
    auto frame = popover->contentFrameInWindow();
    EXPECT_DOUBLE_EQ(frame.width(), 200);
    EXPECT_DOUBLE_EQ(frame.height(), 120);
    // The rect ends at y 50 + 30 = 80, so content hanging below it starts there or lower, the
    // arrow taking some of the room.
    EXPECT_GE(frame.minY(), 80);
    EXPECT_EQ(content->log, (std::vector<std::string> { "willAppear", "didAppear" }));
}

TEST_F(Popovers, GoesAboveARectNearTheBottomWithTheArrowDown)
{
    // The rect spans y 440 to 470. Content 120 high hung below it would reach at least 590, so it
    // has to end above 440 instead.
    popover->presentPopoverFromRect({ 100, 440, 40, 30 }, window, PopoverArrowDirection::Any, false);
    EXPECT_EQ(popover->popoverArrowDirection(), PopoverArrowDirection::Down);
    EXPECT_LE(popover->contentFrameInWindow().maxY(), 440);
}

TEST_F(Popovers, ATouchOutsideClosesItTellsTheDelegateAndReachesNothingBehind)
{
    popover->presentPopoverFromRect({ 100, 50, 40, 30 }, window, PopoverArrowDirection::Any, true);
    // Gives the animated showing time to finish before the touch comes.
    host.advance(0.5);
    host.tap({ 70, 420 });
    // The popover counts as closed as soon as the tap is handled, while its view is checked for
    // removal half a second later, after the animation.
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_EQ(delegate->asked, 1);
    EXPECT_EQ(delegate->dismissed, 1);
    EXPECT_EQ(behindTaps, 0);
    host.advance(0.5);
    EXPECT_FALSE(content->view()->superview());
    EXPECT_EQ(content->log.back(), "didDisappear");
    // With the popover gone, the button works again.
    host.tap({ 70, 420 });
    EXPECT_EQ(behindTaps, 1);
}

TEST_F(Popovers, TheDelegateCanKeepItUp)
{
    // Set before the touch, since the delegate is asked while the tap is being handled.
    delegate->allow = false;
    popover->presentPopoverFromRect({ 100, 50, 40, 30 }, window, PopoverArrowDirection::Any, false);
    host.tap({ 70, 420 });
    EXPECT_TRUE(popover->isPopoverVisible());
    EXPECT_EQ(delegate->asked, 1);
    EXPECT_EQ(delegate->dismissed, 0);
}

TEST_F(Popovers, DismissingInCodeDoesNotReportToTheDelegate)
{
    popover->presentPopoverFromRect({ 100, 50, 40, 30 }, window, PopoverArrowDirection::Any, false);
    // The delegate hears of dismissals that a touch brings about, not of those the program makes
    // itself. Without animation the content has left its superview by the time the call returns.
    popover->dismissPopoverAnimated(false);
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_FALSE(content->view()->superview());
    EXPECT_EQ(delegate->dismissed, 0);
}

TEST_F(Popovers, PassthroughViewsKeepWorkingWhileItIsUp)
{
    // The same tap that closes the popover in the tests above now presses the button and leaves
    // the popover up.
    popover->setPassthroughViews({ behind });
    popover->presentPopoverFromRect({ 100, 50, 40, 30 }, window, PopoverArrowDirection::Any, false);
    host.tap({ 70, 420 });
    EXPECT_EQ(behindTaps, 1);
    EXPECT_TRUE(popover->isPopoverVisible());
}

TEST_F(Popovers, TouchesOnTheContentGoToTheContent)
{
    auto button = Button::create(ButtonType::System, { 10, 10, 80, 40 });
    int taps = 0;
    button->addTarget(this, ControlEvent::TouchUpInside, [&](Control&) { ++taps; });
    content->view()->addSubview(button);
    popover->presentPopoverFromRect({ 100, 50, 40, 30 }, window, PopoverArrowDirection::Any, false);
    auto frame = popover->contentFrameInWindow();
    // The button covers 10 to 90 across and 10 to 50 down in the content, so an offset of (50, 30)
    // from the content's corner is its centre.
    host.tap({ frame.minX() + 50, frame.minY() + 30 });
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(popover->isPopoverVisible());
}

TEST_F(Popovers, AShownPopoverOutlivesItsOwnerUntilClosed)
{
    std::weak_ptr<PopoverController> weak = popover;
    popover->presentPopoverFromRect({ 100, 50, 40, 30 }, window, PopoverArrowDirection::Any, false);
    // Drops the fixture's own reference; what keeps the controller alive from here is its being
    // shown. The member is null afterwards, so the checks go through `weak`.
    popover.reset();
    ASSERT_FALSE(weak.expired());
    host.tap({ 70, 420 });
    host.advance(0.5);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(delegate->dismissed, 1);
}

TEST_F(Popovers, ShowingAgainWhileItFadesOutLeavesOneBubble)
{
    popover->presentPopoverFromRect({ 100, 50, 40, 30 }, window, PopoverArrowDirection::Any, false);
    // Counted with one popover up. A bubble left over from the fade would raise the count at the
    // end, and a late end of the fade that took the new bubble away would lower it.
    auto before = window->subviews().size();
    popover->dismissPopoverAnimated(true);
    popover->presentPopoverFromRect({ 100, 50, 40, 30 }, window, PopoverArrowDirection::Any, false);
    host.advance(0.5);
    EXPECT_TRUE(popover->isPopoverVisible());
    EXPECT_EQ(window->subviews().size(), before);
    EXPECT_TRUE(content->view()->window());
}

}
