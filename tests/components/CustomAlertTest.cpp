// Tests of the custom alert: its spring in, background taps, actions and dismissal.
#include "tests/platform/ui/UiFixture.h"

#include "components/CustomAlert.h"
#include "components/CustomAlertButtonView.h"
#include "platform/base/Log.h"
#include "platform/gfx/GeometryText.h"
#include "platform/ui/PanGestureRecognizer.h"

using namespace ornivel;

namespace {

// Drives a custom alert through simulated touches and time: its entrance, background taps,
// actions, keyboard moves, rotation and interactive dismissal. Setup installs a full-screen root
// controller that does the presenting; makeAlert builds an alert whose one action is recorded in
// pressed, present shows it and waits for it to settle, and bodyFrame measures where it stands.
// Tests that look at the starting state present directly and read the presentation layer before
// any time passes. The last two tests examine a CustomAlertView alone, without a window.
class CustomAlertTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        window->setFrame(ui::Screen::main().bounds());
        host_ = ui::ViewController::create();
        window->setRootViewController(host_);
        window->layoutIfNeeded();
    }
    // Only builds the alert, so a caller can still change its animation type before presenting.
    // The action's block captures the fixture, so it may run only while the fixture lives.
    std::shared_ptr<CustomAlert> makeAlert(bool tapToDismiss = true, bool dismissOnAction = true)
    {
        auto message = ui::Label::create({ 0, 0, 200, 60 });
        message->setText("Your card is saved.");
        message->heightAnchor().constraintEqualToConstant(60)->setActive(true);
        auto alert = CustomAlert::create("Saved", message, tapToDismiss, dismissOnAction);
        alert->addAction(CustomAlertAction::create("OK", [this] { pressed.push_back("OK"); }));
        return alert;
    }
    // The advance lets the entrance finish, and the layout after it makes sure that frames read
    // later are current.
    void present(const std::shared_ptr<CustomAlert>& alert)
    {
        host_->present(alert, true);
        host.advance(0.6);
        window->layoutIfNeeded();
    }
    // Converting to a null view gives window coordinates, the space that host.tap and the
    // comparisons with the window's bounds use.
    gfx::Rect bodyFrame(const std::shared_ptr<CustomAlert>& alert)
    {
        return alert->customAlertView()->convertRect(alert->customAlertView()->bounds(), nullptr);
    }
    // The presenting controller, not to be confused with the fixture's host, which supplies time
    // and touches.
    std::shared_ptr<ui::ViewController> host_;
    // One entry for each press, in order. It is not cleared between alerts within a test, so a
    // second alert's press brings the size to 2.
    std::vector<std::string> pressed;
};

}

TEST_F(CustomAlertTest, SpringsInFromBelowOverADimmedBackground)
{
    auto alert = makeAlert();
    host_->present(alert, true);
    double height = alert->view()->bounds().height();
    // Read before any time passes, so this is the first position of the entrance. Element [3][1]
    // of the transform is the vertical shift, and a shift of one full height puts the body just
    // below its resting place by the height of the view.
    EXPECT_NEAR(alert->customAlertView()->layer()->presentation().transform.m[3][1], height, 1e-6);
    host.advance(0.6);
    window->layoutIfNeeded();
    EXPECT_EQ(host_->presentedViewController(), alert);
    EXPECT_TRUE(alert->customAlertView()->transform().isIdentity());
    EXPECT_EQ(alert->view()->backgroundColor(), gfx::Color::grey(0, 0.4));
    auto frame = bodyFrame(alert);
    double width = window->bounds().width();
    EXPECT_NEAR(frame.minX(), 16, 1e-6);
    EXPECT_NEAR(frame.maxX(), width - 16, 1e-6);
    EXPECT_NEAR(frame.midY(), window->bounds().height() / 2, 1e-6);
    // The body must hold at least the 60 high message and a 44 high button; the 1 taken off is
    // slack, so anything above 103 passes.
    EXPECT_GT(frame.height(), 60 + 44 - 1);
}

TEST_F(CustomAlertTest, ABackgroundTapDismissesButATapOnTheBodyDoesNot)
{
    auto alert = makeAlert();
    present(alert);
    auto frame = bodyFrame(alert);
    // A point 10 below the top edge is on the body but far from the button at the bottom, so
    // neither the background nor the action is hit. The wait that follows is longer than the 0.4
    // seconds given to the real dismissal below.
    host.tap({ frame.midX(), frame.minY() + 10 });
    host.advance(0.5);
    EXPECT_EQ(host_->presentedViewController(), alert);
    // The capture begins after the tap on the body, so the "dismissed" message can only come from
    // the background tap.
    base::LogCapture console;
    host.tap({ 5, 5 });
    host.advance(0.4);
    EXPECT_FALSE(host_->presentedViewController());
    EXPECT_TRUE(console.contains("dismissed"));
    EXPECT_EQ(alert->view()->backgroundColor(), gfx::Color::clear());
}

TEST_F(CustomAlertTest, WithoutTapToDismissOrWithAKeyboardABackgroundTapOnlyEndsEditing)
{
    auto alert = makeAlert(false);
    present(alert);
    host.tap({ 5, 5 });
    host.advance(0.5);
    EXPECT_EQ(host_->presentedViewController(), alert);
    // The same alert now allows dismissal by tap, but a keyboard rectangle that is not empty holds
    // it back. The handler is called directly, so the result depends on these two fields and not
    // on touch delivery.
    alert->tapToDismiss = true;
    alert->keyboardRect = { 0, 500, 400, 300 };
    alert->tapOnView({ 5, 5 });
    host.advance(0.5);
    EXPECT_EQ(host_->presentedViewController(), alert);
}

TEST_F(CustomAlertTest, AnActionRunsItsBlockThenDismissesOnlyWhenAsked)
{
    auto staying = makeAlert(true, false);
    present(staying);
    auto button = staying->customAlertView()->buttonsStackView()->arrangedSubviews().front();
    // host.tap takes window points, so the button's centre is converted from the button's own
    // coordinates first.
    host.tap(button->convertRect(button->bounds(), nullptr).center());
    host.advance(0.5);
    EXPECT_EQ(pressed, std::vector<std::string> { "OK" });
    EXPECT_EQ(host_->presentedViewController(), staying);
    // The first alert has to be gone before the same controller can present the second, so it
    // leaves without animation and the host is drained.
    staying->dismiss(false);
    host.runUntilIdle();

    auto leaving = makeAlert();
    present(leaving);
    button = leaving->customAlertView()->buttonsStackView()->arrangedSubviews().front();
    host.tap(button->convertRect(button->bounds(), nullptr).center());
    // Checked before time moves on, which shows that the block runs at the tap and not after the
    // dismissal animation.
    EXPECT_EQ(pressed.size(), 2u);
    host.advance(0.5);
    EXPECT_FALSE(host_->presentedViewController());
}

TEST_F(CustomAlertTest, TheBodyRecentresAboveTheKeyboardAndBack)
{
    auto alert = makeAlert();
    present(alert);
    double fullMid = bodyFrame(alert).midY();
    double height = window->bounds().height();
    // The keyboard's end frame travels as a string in the notification and covers the bottom 300.
    // No time or layout pass follows, so the alert must move its body while handling the
    // notification. In a window 800 high the centre goes from 400 to 250.
    base::NotificationCenter::defaultCenter().post(std::string(ui::Application::keyboardWillChangeFrameNotification), nullptr,
        base::Dictionary { { std::string(ui::Application::keyboardFrameEndUserInfoKey), gfx::stringFromRect({ 0, height - 300, 400, 300 }) } });
    EXPECT_NEAR(bodyFrame(alert).midY(), (height - 300) / 2, 1e-6);
    base::NotificationCenter::defaultCenter().post(std::string(ui::Application::keyboardWillHideNotification));
    EXPECT_NEAR(bodyFrame(alert).midY(), fullMid, 1e-6);
    // Hiding must also empty the rectangle, because one that is not empty keeps background taps
    // from dismissing.
    EXPECT_EQ(alert->keyboardRect, gfx::Rect());
}

TEST_F(CustomAlertTest, InLandscapeTheBodyIsAlsoHeldFromTopAndBottom)
{
    auto alert = makeAlert();
    present(alert);
    EXPECT_EQ(alert->customAlertConstraints().size(), 4u);
    ui::Device::current().setOrientation(ui::DeviceOrientation::LandscapeLeft);
    // Calling the layout hook by hand makes the alert look at the new orientation at once.
    // Landscape brings the constraints from four to six, and the size is asserted first because
    // the next line indexes the fifth.
    alert->viewDidLayoutSubviews();
    ASSERT_EQ(alert->customAlertConstraints().size(), 6u);
    EXPECT_EQ(alert->customAlertConstraints()[4]->priority(), 900);
    // Face up is neither portrait nor landscape; it counts as not landscape, so the two extra
    // constraints go away.
    ui::Device::current().setOrientation(ui::DeviceOrientation::FaceUp);
    alert->viewDidLayoutSubviews();
    EXPECT_EQ(alert->customAlertConstraints().size(), 4u);
}

TEST_F(CustomAlertTest, ForwardedPropertiesChangeTheBodyAndTheManager)
{
    auto alert = makeAlert();
    // The alert passes its settings on: animation type and dismiss duration reach the presentation
    // manager, corner radius and text colour reach the body view. None of this needs the alert to
    // be presented.
    alert->setAnimationType(CustomAlertAnimationType::fadeIn);
    alert->setDismissDuration(0.2);
    alert->setCornerRadius(12);
    alert->setTextColor(gfx::Color::red());
    EXPECT_EQ(alert->customAlertPresentationManager()->animationType, CustomAlertAnimationType::fadeIn);
    EXPECT_EQ(alert->customAlertPresentationManager()->dismissDuration, 0.2);
    EXPECT_EQ(alert->customAlertView()->layer()->cornerRadius(), 12);
    EXPECT_EQ(alert->customAlertView()->titleLabel()->textColor(), gfx::Color::red());
}

// The expected starting state: dx and dy are shares of the alert view's width and height, and
// alpha is the opacity. So -1, 0, 1 means one full width to the left and opaque, while 0, 0, 0
// means in place and invisible.
struct HiddenCase {
    CustomAlertAnimationType type;
    double dx, dy, alpha;
};

class AlertHiddenState : public CustomAlertTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(AlertHiddenState, EachTypeEntersFromItsOwnSide)
{
    auto alert = makeAlert();
    alert->setAnimationType(GetParam().type);
    host_->present(alert, true);
    // The presentation state is taken before any advance, so it still holds the hidden start of
    // the entrance.
    auto shown = alert->customAlertView()->layer()->presentation();
    auto bounds = alert->view()->bounds();
    EXPECT_NEAR(shown.transform.m[3][0], GetParam().dx * bounds.width(), 1e-6);
    EXPECT_NEAR(shown.transform.m[3][1], GetParam().dy * bounds.height(), 1e-6);
    EXPECT_NEAR(shown.opacity, GetParam().alpha, 1e-6);
    host.advance(0.6);
}

INSTANTIATE_TEST_SUITE_P(Table, AlertHiddenState, ::testing::Values(
    HiddenCase { CustomAlertAnimationType::modalBottom, 0, 1, 1 }, HiddenCase { CustomAlertAnimationType::modalLeft, -1, 0, 1 },
    HiddenCase { CustomAlertAnimationType::modalRight, 1, 0, 1 }, HiddenCase { CustomAlertAnimationType::fadeIn, 0, 0, 0 }));

TEST_F(CustomAlertTest, PanProgressIsTheDownwardShareOfTheHeight)
{
    auto alert = makeAlert();
    present(alert);
    CustomAlertInteractiveTransition interactor;
    interactor.viewController = alert;
    auto pan = ui::PanGestureRecognizer::create();
    alert->view()->addGestureRecognizer(pan);
    double height = alert->view()->bounds().height();
    // Progress is the downward translation divided by the view's height, held between 0 and 1: an
    // upward pan of 50 gives 0, four tenths of the height gives 0.4 and twice the height gives 1.
    for (auto [dy, expected] : { std::pair { -50.0, 0.0 }, { 0.4 * height, 0.4 }, { 2 * height, 1.0 } }) {
        pan->setTranslation({ 0, dy }, alert->view().get());
        EXPECT_NEAR(interactor.panProgress(*pan), expected, 1e-6);
    }
}

// Each pair holds the share of the height to drag and whether the dismissal should then go
// through.
class InteractiveDismissal : public CustomAlertTest, public ::testing::WithParamInterface<std::pair<double, bool>> {};

// The host's side: a pan on the alert starts the dismissal and hands its progress to the interactor.
TEST_P(InteractiveDismissal, FinishesOnlyPastFourTenths)
{
    auto alert = makeAlert();
    present(alert);
    auto interactor = std::make_shared<CustomAlertInteractiveTransition>();
    interactor->viewController = alert;
    alert->customAlertPresentationManager()->interactor = interactor;
    auto pan = ui::PanGestureRecognizer::create();
    // The block is stored in a recognizer that the alert's view is given, so a strong reference
    // here could keep the alert alive through its own gesture.
    std::weak_ptr<CustomAlert> weak = alert;
    pan->addTarget(this, [interactor, weak](ui::GestureRecognizer& recognizer) {
        auto& gesture = static_cast<ui::PanGestureRecognizer&>(recognizer);
        // The interactor handles the gesture before dismiss is called, so it already knows of the
        // pan when the dismissal begins.
        interactor->handlePan(gesture);
        if (gesture.state() == ui::GestureRecognizerState::Began)
            if (auto shown = weak.lock())
                shown->dismiss(true);
    });
    alert->view()->addGestureRecognizer(pan);
    double height = alert->view()->bounds().height();
    // The recognizer's hysteresis is added to the distance because that much movement is used up
    // before the pan begins. What remains is the wanted share of the height: 0.3 falls short of
    // 0.4 and the alert stays, 0.6 passes it and the alert goes.
    host.drag({ 5, 40 }, { 5, 40 + GetParam().first * height + ui::PanGestureRecognizer::hysteresis }, 20, 0.4);
    EXPECT_EQ(interactor->shouldFinish, GetParam().second);
    EXPECT_FALSE(interactor->hasStarted);
    host.advance(1);
    EXPECT_EQ(host_->presentedViewController() == nullptr, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Table, InteractiveDismissal, ::testing::Values(std::pair { 0.3, false }, std::pair { 0.6, true }));

TEST(CustomAlertBody, ButtonsAddedWithoutSpacingGetLinesAndOnlyLaterHorizontalOnesALeadingLine)
{
    auto body = CustomAlertView::create();
    body->setButtonsAxis(ui::LayoutAxis::Horizontal);
    body->addButton(*CustomAlertAction::create("No"), {});
    body->addButton(*CustomAlertAction::create("Yes"), {});
    // The spacing is set after two buttons are in, so one body shows both cases: the first two
    // were added without spacing, the third with it.
    body->setButtonsSpace(8);
    body->addButton(*CustomAlertAction::create("Maybe"), {});
    auto host = ui::View::create({ 0, 0, 300, 200 });
    host->addSubview(body);
    // Without this the view's frame would be turned into constraints that compete with the ones
    // activated below. The bottom is left free, so the content decides the height.
    body->setTranslatesAutoresizingMaskIntoConstraints(false);
    ui::LayoutConstraint::activate({ body->leadingAnchor().constraintEqualTo(host->leadingAnchor()),
        body->trailingAnchor().constraintEqualTo(host->trailingAnchor()), body->topAnchor().constraintEqualTo(host->topAnchor()) });
    host->layoutIfNeeded();
    auto& buttons = body->buttonsStackView()->arrangedSubviews();
    auto button = [&](size_t i) { return std::static_pointer_cast<CustomAlertButtonView>(buttons[i]); };
    EXPECT_EQ(button(0)->frame().height(), 44);
    EXPECT_NEAR(button(0)->separetor()->frame().width(), button(0)->bounds().width(), 1e-9);
    EXPECT_EQ(button(0)->separetor()->frame().height(), 1);
    EXPECT_EQ(button(0)->leftSeparetor()->frame(), gfx::Rect());
    EXPECT_EQ(button(1)->leftSeparetor()->frame(), gfx::Rect(0, 0, 1, 44));
    EXPECT_FALSE(button(2)->separetor()->superview());
}

TEST(CustomAlertBody, TheCustomViewClosesTheBodyOnlyUntilTheFirstButton)
{
    auto body = CustomAlertView::create();
    auto custom = ui::View::create();
    body->setCustomView(custom);
    EXPECT_EQ(body->customViewConstraints().size(), 4u);
    body->setTitle(std::nullopt);
    body->addButton(*CustomAlertAction::create("OK"), {});
    // The custom view gives up one of its four constraints once a button exists, and the button
    // stack now has four of its own.
    EXPECT_EQ(body->customViewConstraints().size(), 3u);
    EXPECT_EQ(body->stackConstraints().size(), 4u);
    // Passing null does not remove the custom view; the earlier one stays in place.
    body->setCustomView(nullptr);
    EXPECT_EQ(body->customView(), custom);
}
