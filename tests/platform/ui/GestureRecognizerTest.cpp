// Tests of gesture recognisers: together, exclusive, limits and tap counts.
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Switch.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/RotationGestureRecognizer.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace ui;
using State = GestureRecognizerState;

namespace {

// Remembers what reached the view itself, to see touches delayed or cancelled.
class TouchRecordingView : public View {
public:
    // The constructor is protected, and make_shared needs one it can call. The local subclass
    // exposes a public constructor while callers still get a TouchRecordingView.
    static std::shared_ptr<TouchRecordingView> create(gfx::Rect frame)
    {
        struct Constructible : TouchRecordingView {
            explicit Constructible(gfx::Rect f)
                : TouchRecordingView(f)
            {
            }
        };
        return std::make_shared<Constructible>(frame);
    }
    void touchesBegan(const TouchSet&, const Event&) override { phases.push_back("began"); }
    void touchesMoved(const TouchSet&, const Event&) override
    {
        // Consecutive moves fold into one entry, so tests can compare whole sequences without
        // depending on how many moves the host sent.
        if (phases.empty() || phases.back() != "moved")
            phases.push_back("moved");
    }
    void touchesEnded(const TouchSet&, const Event&) override { phases.push_back("ended"); }
    void touchesCancelled(const TouchSet&, const Event&) override { phases.push_back("cancelled"); }

    std::vector<std::string> phases;

protected:
    explicit TouchRecordingView(gfx::Rect frame)
        : View(frame)
    {
    }
};

// Agrees to any pairing. Tests that need several recognisers active at once share one instance and
// keep it in a local for as long as the gestures run.
class AllowSimultaneous : public GestureRecognizerDelegate {
public:
    bool shouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) override { return true; }
};

class RefuseTouches : public GestureRecognizerDelegate {
public:
    bool shouldReceiveTouch(GestureRecognizer&, const Touch&) override { return false; }
};

// Gives the words StateLog stores and the tests compare. There is no default case, so a compiler
// can warn when an enumerator is added; the final return covers values outside the enumeration.
const char* name(State state)
{
    switch (state) {
    case State::Possible: return "possible";
    case State::Began: return "began";
    case State::Changed: return "changed";
    case State::Ended: return "ended";
    case State::Cancelled: return "cancelled";
    case State::Failed: return "failed";
    }
    return "?";
}

// The states an action heard, with repeated "changed" folded into one.
struct StateLog {
    std::vector<std::string> states;
    void attach(GestureRecognizer& recognizer)
    {
        // The action captures this log's address, so the log must not be copied or moved after
        // attaching, and must outlive the last action the recogniser sends.
        recognizer.addTarget(this, [this](GestureRecognizer& r) {
            std::string state = name(r.state());
            // Only a repeated "changed" is dropped. A second "began" or "ended" in a row is still
            // recorded, so a state reported twice by mistake shows up in the comparison.
            if (states.empty() || states.back() != state || state != "changed")
                states.push_back(state);
        });
    }
};

class Gestures : public ::testing::Test {
protected:
    // The reset comes before the window is made, so nothing left by an earlier test takes part.
    // The canvas fills the window from its origin, so host coordinates are also canvas
    // coordinates.
    void SetUp() override
    {
        Application::shared().resetForTesting();
        window = Window::create(gfx::Rect(0, 0, 400, 600));
        window->makeKeyAndVisible();
        canvas = TouchRecordingView::create(gfx::Rect(0, 0, 400, 600));
        window->addSubview(canvas);
    }
    void TearDown() override
    {
        // Hides the window while the application still knows it, then clears the shared state for
        // the next test.
        window->setHidden(true);
        Application::shared().resetForTesting();
    }

    HeadlessHost host;
    std::shared_ptr<Window> window;
    std::shared_ptr<TouchRecordingView> canvas;
};

}

TEST_F(Gestures, PanThenPinchThenRotateRecogniseTogether)
{
    auto pan = PanGestureRecognizer::create();
    auto pinch = PinchGestureRecognizer::create();
    auto rotation = RotationGestureRecognizer::create();
    auto delegate = std::make_shared<AllowSimultaneous>();
    StateLog panLog, pinchLog, rotationLog;
    // The element type is spelled out because the three pointers have different types, from which
    // a plain braced list could not deduce one.
    for (auto recognizer : std::initializer_list<std::shared_ptr<GestureRecognizer>> { pan, pinch, rotation }) {
        recognizer->setDelegate(delegate);
        canvas->addGestureRecognizer(recognizer);
    }
    panLog.attach(*pan);
    pinchLog.attach(*pinch);
    rotationLog.attach(*rotation);

    // One finger drags 30 points right.
    host.touchDown(1, { 100, 100 });
    // Six moves of 5 points, 0.01 s apart: 30 points in all, at 5 / 0.01 = 500 points a second,
    // the figures checked below.
    for (double x = 105; x <= 130; x += 5) {
        host.advance(0.01);
        host.touchMove(1, { x, 100 });
    }
    EXPECT_EQ(pan->state(), State::Changed);
    EXPECT_NEAR(pan->translation(canvas.get()).x, 30, 1e-9);
    EXPECT_NEAR(pan->velocity(canvas.get()).x, 500, 1e-6);
    // Zeroes the distance counted so far without ending the gesture: the pan is still in Changed
    // when checked further down.
    pan->setTranslation({}, canvas.get());

    // A second finger lands 70 points away and spreads to 140: the pinch joins in.
    host.touchDown(2, { 200, 100 });
    host.advance(0.01);
    host.touchMove(2, { 270, 100 });
    EXPECT_EQ(pinch->state(), State::Began);
    // Scale is the ratio of finger distances, 140 / 70. The line between the fingers is still
    // horizontal, so the rotation has nothing to recognise yet.
    EXPECT_NEAR(pinch->scale(), 2.0, 1e-9);
    EXPECT_EQ(rotation->state(), State::Possible);

    // It then swings 30° about the first finger: the rotation joins in.
    double angle = std::numbers::pi / 6;
    host.advance(0.01);
    // The new point lies on a circle of radius 140 about the first finger at (130, 100). The
    // distance is therefore unchanged and the scale stays 2, while the angle goes from 0 to 30°.
    host.touchMove(2, { 130 + 140 * std::cos(angle), 100 + 140 * std::sin(angle) });
    EXPECT_EQ(rotation->state(), State::Began);
    EXPECT_NEAR(rotation->rotation(), angle, 1e-9);
    EXPECT_EQ(pinch->state(), State::Changed);
    EXPECT_NEAR(pinch->scale(), 2.0, 1e-9);
    EXPECT_EQ(pan->state(), State::Changed);
    EXPECT_EQ(pan->numberOfTouches(), 2u);

    host.touchUp(2, { 130 + 140 * std::cos(angle), 100 + 140 * std::sin(angle) });
    host.touchUp(1, { 130, 100 });

    EXPECT_EQ(panLog.states, (std::vector<std::string> { "began", "changed", "ended" }));
    EXPECT_EQ(pinchLog.states, (std::vector<std::string> { "began", "changed", "ended" }));
    // The rotation has no "changed" because it began on the last move, and the fingers lift where
    // they already were.
    EXPECT_EQ(rotationLog.states, (std::vector<std::string> { "began", "ended" }));
    // Recognising cancelled the canvas's own touches.
    EXPECT_EQ(canvas->phases.back(), "cancelled");
    // The sequence is over: all are ready for the next one.
    EXPECT_EQ(pan->state(), State::Possible);
    EXPECT_EQ(pinch->state(), State::Possible);
    EXPECT_EQ(rotation->state(), State::Possible);
}

TEST_F(Gestures, WithoutSimultaneousRecognitionTheFirstToBeginExcludesTheOthers)
{
    auto pan = PanGestureRecognizer::create();
    auto pinch = PinchGestureRecognizer::create();
    StateLog panLog, pinchLog;
    canvas->addGestureRecognizer(pan);
    canvas->addGestureRecognizer(pinch);
    panLog.attach(*pan);
    pinchLog.attach(*pinch);

    host.touchDown(1, { 100, 100 });
    host.touchMove(1, { 120, 100 });
    EXPECT_EQ(pan->state(), State::Began);
    // The pan's beginning fails the pinch at once, although only one finger is down and no pinch
    // could have started yet.
    EXPECT_EQ(pinch->state(), State::Failed);
    host.touchDown(2, { 200, 100 });
    // The fingers go from 80 to 180 points apart, ample for a pinch. The failed recogniser stays
    // out until the sequence ends.
    host.touchMove(2, { 300, 100 });
    EXPECT_EQ(pinch->state(), State::Failed);
    host.touchesUp({ { 1, { 120, 100 } }, { 2, { 300, 100 } } });
    EXPECT_EQ(panLog.states, (std::vector<std::string> { "began", "changed", "ended" }));
    // Failing sends no action, so the log stays empty instead of holding "failed".
    EXPECT_TRUE(pinchLog.states.empty());
}

TEST_F(Gestures, PanHonoursItsTouchLimits)
{
    auto twoFingers = PanGestureRecognizer::create();
    twoFingers->setMinimumNumberOfTouches(2);
    auto oneFinger = PanGestureRecognizer::create();
    oneFinger->setMaximumNumberOfTouches(1);
    auto delegate = std::make_shared<AllowSimultaneous>();
    twoFingers->setDelegate(delegate);
    oneFinger->setDelegate(delegate);
    canvas->addGestureRecognizer(twoFingers);
    canvas->addGestureRecognizer(oneFinger);

    // Both fingers land in one event and move in one event, so neither recogniser sees a moment
    // with a single finger down.
    host.touchesDown({ { 1, { 100, 100 } }, { 2, { 150, 100 } } });
    host.touchesMove({ { 1, { 100, 130 } }, { 2, { 150, 130 } } });
    EXPECT_EQ(twoFingers->state(), State::Began);
    EXPECT_NEAR(twoFingers->translation(nullptr).y, 30, 1e-9);
    // The one-finger pan follows only the first finger and ignores the second.
    EXPECT_EQ(oneFinger->state(), State::Began);
    EXPECT_EQ(oneFinger->numberOfTouches(), 1u);
    // The midpoint of the two fingers would be x = 125, so 100 shows that the second finger does
    // not count towards the location.
    EXPECT_NEAR(oneFinger->location(nullptr).x, 100, 1e-9);

    host.touchUp(2, { 150, 130 });
    EXPECT_EQ(twoFingers->state(), State::Ended) << "below its minimum";
    EXPECT_EQ(oneFinger->state(), State::Began) << "the lifted finger was never its own";
    host.touchUp(1, { 100, 130 });
    // Ended lasted while the first finger was still down. Recognisers go back to Possible only
    // when the last finger of the sequence lifts.
    EXPECT_EQ(twoFingers->state(), State::Possible);
    EXPECT_EQ(oneFinger->state(), State::Possible);
}

// A row of the table: how many quick taps to send, and how many single and double recognitions to
// expect once the wait is over.
struct TapCase {
    const char* name;
    int taps;
    int singles;
    int doubles;
};

class TapCounts : public Gestures, public ::testing::WithParamInterface<TapCase> { };

TEST_P(TapCounts, SingleTapWaitsForTheDoubleTapToFail)
{
    auto single = TapGestureRecognizer::create();
    auto twice = TapGestureRecognizer::create();
    twice->setNumberOfTapsRequired(2);
    // Makes the single tap hold back its action until the double tap has failed. Without this it
    // could fire on the first tap of a double.
    single->require(twice);
    int singles = 0, doubles = 0;
    single->addTarget(this, [&](GestureRecognizer&) { ++singles; });
    twice->addTarget(this, [&](GestureRecognizer&) { ++doubles; });
    canvas->addGestureRecognizer(single);
    canvas->addGestureRecognizer(twice);

    host.tap({ 200, 300 }, GetParam().taps);
    EXPECT_EQ(singles, 0) << "a single tap is not known before the double tap gives up";
    // Moves the virtual clock past the time the double tap waits for another tap. With three taps,
    // the first two make the double and the third, left alone, becomes a single once this time has
    // passed.
    host.advance(1.0);
    EXPECT_EQ(singles, GetParam().singles);
    EXPECT_EQ(doubles, GetParam().doubles);
}

// The last argument names the instances after the table rows. GoogleTest requires such names to be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Table, TapCounts,
    ::testing::Values(TapCase { "OneTap", 1, 1, 0 }, TapCase { "TwoTaps", 2, 0, 1 }, TapCase { "ThreeTaps", 3, 1, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Gestures, TapFailsWhenTheFingerWandersOrTooManyFingersLand)
{
    auto tap = TapGestureRecognizer::create();
    int taps = 0;
    tap->addTarget(this, [&](GestureRecognizer&) { ++taps; });
    canvas->addGestureRecognizer(tap);

    host.touchDown(1, { 100, 100 });
    // Thirty points is more than a tap may wander, so lifting the finger gives no tap.
    host.touchMove(1, { 100, 130 });
    host.touchUp(1, { 100, 130 });
    host.touchesDown({ { 1, { 100, 100 } }, { 2, { 120, 100 } } });
    host.touchesUp({ { 1, { 100, 100 } }, { 2, { 120, 100 } } });
    EXPECT_EQ(taps, 0);

    // The same two-finger sequence that was just refused now counts, so it was the number of
    // fingers that had failed it.
    tap->setNumberOfTouchesRequired(2);
    host.touchesDown({ { 1, { 100, 100 } }, { 2, { 120, 100 } } });
    host.touchesUp({ { 1, { 100, 100 } }, { 2, { 120, 100 } } });
    EXPECT_EQ(taps, 1);
}

TEST_F(Gestures, LongPressBeginsAfterItsDurationOnTheVirtualClock)
{
    auto press = LongPressGestureRecognizer::create();
    StateLog log;
    log.attach(*press);
    canvas->addGestureRecognizer(press);

    host.touchDown(1, { 100, 100 });
    // The two advances stop at 0.45 s and 0.55 s, on either side of the default duration. No touch
    // event comes in between, so it is the clock alone that starts the press.
    host.advance(0.45);
    EXPECT_EQ(press->state(), State::Possible);
    EXPECT_EQ(canvas->phases, (std::vector<std::string> { "began" }));
    host.advance(0.1);
    EXPECT_EQ(press->state(), State::Began);
    // Recognition took the touch away from the view, between two events.
    EXPECT_EQ(canvas->phases, (std::vector<std::string> { "began", "cancelled" }));
    // A 60-point move is allowed now: the movement limit applies only until the press begins, and
    // afterwards a move just reports "changed".
    host.touchMove(1, { 160, 100 });
    host.touchUp(1, { 160, 100 });
    EXPECT_EQ(log.states, (std::vector<std::string> { "began", "changed", "ended" }));
    // Still two entries: after the cancel, neither the move nor the lift reached the view.
    EXPECT_EQ(canvas->phases.size(), 2u);

    // Moving beyond the allowable movement before the time is up fails it.
    log.states.clear();
    host.touchDown(1, { 100, 100 });
    host.advance(0.2);
    host.touchMove(1, { 100, 120 });
    // Waits well beyond the duration to show that a failed press does not begin late while the
    // finger is still down.
    host.advance(1.0);
    EXPECT_EQ(press->state(), State::Failed);
    host.touchUp(1, { 100, 120 });
    EXPECT_TRUE(log.states.empty());
}

TEST_F(Gestures, DelayedTouchesReachTheViewOnlyIfTheRecognizerFails)
{
    auto press = LongPressGestureRecognizer::create();
    press->setDelaysTouchesBegan(true);
    canvas->addGestureRecognizer(press);

    // A quick tap: the long press fails, and the view gets the whole touch late.
    host.touchDown(1, { 100, 100 });
    EXPECT_TRUE(canvas->phases.empty());
    // Lifting early fails the long press, which releases the held-back "began" and lets "ended"
    // follow it in order.
    host.touchUp(1, { 100, 100 });
    EXPECT_EQ(canvas->phases, (std::vector<std::string> { "began", "ended" }));

    // A long press: the view never hears of the touch.
    canvas->phases.clear();
    host.touchDown(1, { 100, 100 });
    // Long enough for the press to begin. As "began" was still held back, the view is not sent
    // "cancelled" either.
    host.advance(0.6);
    host.touchUp(1, { 100, 100 });
    EXPECT_TRUE(canvas->phases.empty());
}

TEST_F(Gestures, DelegateAndSwitchesKeepTouchesFromARecognizer)
{
    auto tap = TapGestureRecognizer::create();
    // With cancelling on, a recognised tap would take the touch from the view, and the phases
    // below would end in "cancelled".
    tap->setCancelsTouchesInView(false);
    int taps = 0;
    tap->addTarget(this, [&](GestureRecognizer&) { ++taps; });
    canvas->addGestureRecognizer(tap);
    host.tap({ 100, 100 });
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(canvas->phases, (std::vector<std::string> { "began", "ended" }));

    auto refuse = std::make_shared<RefuseTouches>();
    tap->setDelegate(refuse);
    host.tap({ 100, 100 });
    EXPECT_EQ(taps, 1);

    // Removes the refusing delegate first, so that the disabled switch alone accounts for the next
    // tap being missed.
    tap->setDelegate({});
    tap->setEnabled(false);
    host.tap({ 100, 100 });
    EXPECT_EQ(taps, 1);

    tap->setEnabled(true);
    host.tap({ 100, 100 });
    EXPECT_EQ(taps, 2);

    // Switched off in the middle of a sequence, it gives up that sequence only.
    host.touchDown(1, { 100, 100 });
    tap->setEnabled(false);
    // Disabling takes effect at once, before the finger lifts. Enabling again does not revive this
    // sequence, so the count goes from 2 to 3 with the fresh tap alone.
    EXPECT_EQ(tap->state(), State::Failed);
    host.touchUp(1, { 100, 100 });
    tap->setEnabled(true);
    host.tap({ 100, 100 });
    EXPECT_EQ(taps, 3);

    canvas->removeGestureRecognizer(tap);
    host.tap({ 100, 100 });
    EXPECT_EQ(taps, 3);
    EXPECT_EQ(tap->view(), nullptr);
}

TEST_F(Gestures, ShouldBeginCanRefuseAGesture)
{
    struct Refuse : GestureRecognizerDelegate {
        // Asked when the pan is ready to begin. Refusing means no action is sent, and the view
        // keeps its touch to "ended" because nothing was recognised to cancel it.
        bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return false; }
    };
    auto pan = PanGestureRecognizer::create();
    auto refuse = std::make_shared<Refuse>();
    pan->setDelegate(refuse);
    StateLog log;
    log.attach(*pan);
    canvas->addGestureRecognizer(pan);
    host.drag({ 100, 100 }, { 200, 100 });
    EXPECT_TRUE(log.states.empty());
    EXPECT_EQ(canvas->phases, (std::vector<std::string> { "began", "moved", "ended" }));
}

// The stroke runs from (200, 300) to the given point. The allowed direction may combine several
// flags, as the "LeftOrRight" row does.
struct SwipeCase {
    const char* name;
    SwipeDirection allowed;
    gfx::Point to;
    bool recognised;
};

class Swipes : public Gestures, public ::testing::WithParamInterface<SwipeCase> { };

TEST_P(Swipes, RecogniseOnlyQuickStrokesInTheirDirection)
{
    auto swipe = SwipeGestureRecognizer::create();
    swipe->setDirection(GetParam().allowed);
    int swipes = 0;
    swipe->addTarget(this, [&](GestureRecognizer&) { ++swipes; });
    canvas->addGestureRecognizer(swipe);
    host.drag({ 200, 300 }, GetParam().to, 10, 0.2);
    EXPECT_EQ(swipes, GetParam().recognised ? 1 : 0);
}

// Measured from (200, 300), "Down" drifts 5 across in 100 down and passes, "TooDiagonal" goes 80
// down for 100 across and fails, and "TooShort" covers only 30 points.
INSTANTIATE_TEST_SUITE_P(Table, Swipes,
    ::testing::Values(SwipeCase { "Down", SwipeDirection::Down, { 205, 400 }, true },
        SwipeCase { "UpWhenDownIsAsked", SwipeDirection::Down, { 200, 200 }, false },
        SwipeCase { "LeftOrRight", SwipeDirection::Left | SwipeDirection::Right, { 100, 300 }, true },
        SwipeCase { "TooDiagonal", SwipeDirection::Right, { 300, 380 }, false },
        SwipeCase { "TooShort", SwipeDirection::Right, { 230, 300 }, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Gestures, ExclusiveTouchTypeKeepsFingersOutOfAPencilGesture)
{
    auto pan = PanGestureRecognizer::create();
    canvas->addGestureRecognizer(pan);
    for (bool exclusive : { true, false }) {
        pan->setRequiresExclusiveTouchType(exclusive);
        // The order matters: the pencil lands first and sets the type, so under the exclusive rule
        // the finger after it is left out. Lifting both ends the sequence before the next pass.
        host.touchDown(1, { 100, 100 }, TouchType::Pencil);
        host.touchDown(2, { 200, 100 });
        EXPECT_EQ(pan->numberOfTouches(), exclusive ? 1u : 2u);
        host.touchUp(2, { 200, 100 });
        host.touchUp(1, { 100, 100 });
    }
}

// A control's own tap beats a single-tap recogniser on a view around it; the
// recogniser still gets taps beside the control, on a disabled control, and
// gestures other than a single one-finger tap.
TEST_F(Gestures, AControlsTapWinsOverASingleTapOnAViewAroundIt)
{
    auto tap = TapGestureRecognizer::create();
    auto doubleTap = TapGestureRecognizer::create();
    doubleTap->setNumberOfTapsRequired(2);
    int taps = 0, doubleTaps = 0, presses = 0, flips = 0;
    tap->addTarget(this, [&](GestureRecognizer&) { ++taps; });
    doubleTap->addTarget(this, [&](GestureRecognizer&) { ++doubleTaps; });
    canvas->addGestureRecognizer(tap);
    canvas->addGestureRecognizer(doubleTap);
    auto button = Button::create(ButtonType::System);
    // The button covers x 50 to 150 and y 50 to 94, and the switch x 50 to 101 and y 200 to 231.
    // The taps at (100, 70) and (70, 215) land on them, while (300, 400) misses both.
    button->setFrame({ 50, 50, 100, 44 });
    button->addTarget(this, ControlEvent::TouchUpInside, [&](Control&) { ++presses; });
    canvas->addSubview(button);
    auto toggle = Switch::create();
    toggle->setFrame({ 50, 200, 51, 31 });
    toggle->addTarget(this, ControlEvent::ValueChanged, [&](Control&) { ++flips; });
    canvas->addSubview(toggle);

    host.tap({ 100, 70 });
    // Lets a second pass after each round of taps, so that taps from separate steps are not joined
    // into a double tap.
    host.advance(1);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(taps, 0) << "the button's tap is the button's";

    host.tap({ 70, 215 });
    host.advance(1);
    EXPECT_EQ(flips, 1);
    EXPECT_EQ(taps, 0);

    host.tap({ 300, 400 });
    host.advance(1);
    EXPECT_EQ(taps, 1) << "beside the controls the view's tap is recognised";

    host.tap({ 100, 70 }, 2);
    host.advance(1);
    EXPECT_EQ(doubleTaps, 1) << "only a single tap gives way";

    button->setEnabled(false);
    // Takes the count as it stands, since the double tap above also pressed the button by an
    // amount this test leaves open.
    int pressed = presses;
    host.tap({ 100, 70 });
    host.advance(1);
    // The count was 1 before the double tap and is 2 now, so the double tap on the enabled button
    // added no single taps.
    EXPECT_EQ(taps, 2) << "a disabled button takes no tap";
    EXPECT_EQ(presses, pressed);
}

// The control wins only over recognisers on views around it. This one belongs to the button
// itself, so the same tap at (100, 70) is recognised.
TEST_F(Gestures, ATapRecognizerOnTheButtonItselfStillRecognises)
{
    auto button = Button::create(ButtonType::System);
    button->setFrame({ 50, 50, 100, 44 });
    canvas->addSubview(button);
    auto tap = TapGestureRecognizer::create();
    int taps = 0;
    tap->addTarget(this, [&](GestureRecognizer&) { ++taps; });
    button->addGestureRecognizer(tap);
    host.tap({ 100, 70 });
    host.advance(1);
    EXPECT_EQ(taps, 1);
}
