// Tests of view animations: presentation, delay, easing and interruption.
#include "UiFixture.h"

#include "platform/ui/DisplayLink.h"
#include "platform/ui/Transaction.h"

#include <cmath>

using namespace ui;

namespace {

// Gives each test a 100 by 100 view at the window's origin, so its centre starts at (50, 50) and
// the horizontal positions below start from 50. Tests change the view, move the virtual clock with
// host.advance and compare what is presented at that moment with the model values.
class Animations : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        view = View::create({ 0, 0, 100, 100 });
        window->addSubview(view);
    }
    std::shared_ptr<View> view;
};

// Reads the position shown at the current clock time. view->center() would give the model value,
// which already holds the animation's target.
double presentedX(const View& view)
{
    return view.layer()->presentation().position.x;
}

}

TEST_F(Animations, PresentationMovesWithTheClockAndTheModelJumpsToTheEnd)
{
    std::vector<bool> completions;
    View::animate(1.0, 0, ViewAnimationOptions::CurveLinear, [&] {
        view->setCenter({ 250, 50 });
        view->setAlpha(0.5);
    }, [&](bool finished) { completions.push_back(finished); });

    EXPECT_EQ(view->center(), gfx::Point(250, 50)) << "the model takes the new value at once";
    EXPECT_DOUBLE_EQ(presentedX(*view), 50);
    host.advance(0.25);
    // A quarter of the way from 50 to 250: 50 + 0.25 × 200 = 100. The opacity has covered the same
    // share of its way from 1 to 0.5, giving 0.875.
    EXPECT_NEAR(presentedX(*view), 100, 1e-6);
    EXPECT_NEAR(view->layer()->presentation().opacity, 0.875, 1e-6);
    host.advance(0.5);
    EXPECT_NEAR(presentedX(*view), 200, 1e-6);
    // At 0.75 seconds of 1 the block is still running, so nothing may have been reported yet.
    EXPECT_TRUE(completions.empty());
    EXPECT_TRUE(RenderTracker::shared().isAnimating());
    host.advance(0.25);
    EXPECT_DOUBLE_EQ(presentedX(*view), 250);
    EXPECT_EQ(completions, std::vector<bool> { true }) << "one completion for the whole block";
    // A finished animation has to leave the layer. While one is left, the tracker would go on
    // reporting that something is animating.
    EXPECT_FALSE(view->layer()->hasAnimations());
    EXPECT_FALSE(RenderTracker::shared().isAnimating());
}

// The clock is read at 0.4, 0.75 and 1.25 seconds. With a delay of 0.5 that is before the start,
// then a quarter and three quarters into the animation.
TEST_F(Animations, DelayHoldsTheOldValueAndEaseInOutIsSymmetric)
{
    View::animate(1.0, 0.5, ViewAnimationOptions::CurveEaseInOut, [&] { view->setCenter({ 150, 50 }); });
    host.advance(0.4);
    EXPECT_DOUBLE_EQ(presentedX(*view), 50);
    host.advance(0.35);
    double quarter = presentedX(*view);
    host.advance(0.5);
    double threeQuarters = presentedX(*view);
    // Linear motion would be at 75 after a quarter of the way from 50 to 150, so a smaller value
    // shows the slow start.
    EXPECT_LT(quarter, 75) << "eases in";
    // Symmetry means that the distance covered after one quarter equals the distance left after
    // three quarters.
    EXPECT_NEAR(quarter - 50, 150 - threeQuarters, 1e-6);
}

TEST_F(Animations, InterruptedAnimationCompletesUnfinishedAndBeginFromCurrentStateContinues)
{
    std::vector<bool> first, second;
    View::animate(1.0, 0, ViewAnimationOptions::CurveLinear, [&] { view->setCenter({ 150, 50 }); },
        [&](bool finished) { first.push_back(finished); });
    host.advance(0.5);
    ASSERT_NEAR(presentedX(*view), 100, 1e-6);
    // The second animation starts from the presented 100, not from the model's 150. Without the
    // option the view would jump to 150 first.
    View::animate(1.0, 0, ViewAnimationOptions::BeginFromCurrentState | ViewAnimationOptions::CurveLinear,
        [&] { view->setCenter({ 300, 50 }); }, [&](bool finished) { second.push_back(finished); });
    EXPECT_NEAR(presentedX(*view), 100, 1e-6) << "no jump";
    // Moves no time, but gives the replaced animation's completion a chance to run. It reports
    // false because the animation never reached its end.
    host.advance(0.0);
    EXPECT_EQ(first, std::vector<bool> { false });
    host.advance(0.5);
    // Halfway from 100 to 300. A start at 150 would give 225 here.
    EXPECT_NEAR(presentedX(*view), 200, 1e-6);
    host.advance(0.5);
    EXPECT_EQ(second, std::vector<bool> { true });
}

TEST_F(Animations, SpringOvershootsWhenUnderdampedAndSettlesOnTime)
{
    bool done = false;
    View::animateWithSpring(1.0, 0, 0.3, 0, ViewAnimationOptions::None, [&] { view->setCenter({ 150, 50 }); },
        [&](bool) { done = true; });
    double highest = 0;
    // Twenty steps of 0.05 cover the whole second. The maximum is collected along the way because
    // the overshoot is gone by the end.
    for (int step = 0; step < 20; ++step) {
        host.advance(0.05);
        highest = std::max(highest, presentedX(*view));
    }
    // The view travels 100 points, so 155 asks for an overshoot of more than 5 percent.
    EXPECT_GT(highest, 155) << "an underdamped spring passes its target";
    EXPECT_DOUBLE_EQ(presentedX(*view), 150);
    EXPECT_TRUE(done);
}

TEST_F(Animations, ChangesWithoutABlockOrInsideWithoutAnimationAreImmediate)
{
    bool done = false;
    view->setCenter({ 80, 80 });
    // The completion stores its argument, so the last check needs both a call and a true result.
    View::animate(0.3, [&] { View::performWithoutAnimation([&] { view->setAlpha(0.2); }); },
        [&](bool finished) { done = finished; });
    EXPECT_FALSE(view->layer()->hasAnimations());
    EXPECT_DOUBLE_EQ(view->layer()->presentation().opacity, 0.2);
    host.advance(0);
    EXPECT_TRUE(done) << "a block that animated nothing still completes";
}

TEST_F(Animations, CrossDissolveBlendsTheOldPictureWithTheNew)
{
    view->setBackgroundColor(gfx::Color::rgb(1, 0, 0));
    bool done = false;
    View::transition(view, 1.0, ViewAnimationOptions::TransitionCrossDissolve,
        [&] { view->setBackgroundColor(gfx::Color::rgb(0, 0, 1)); }, [&](bool) { done = true; });
    // Halfway through, each colour should contribute about half of 255. The tolerance of 20 leaves
    // room for rounding and blending.
    host.advance(0.5);
    auto middle = view->snapshotImage(1);
    ASSERT_FALSE(middle.isNull());
    uint32_t pixel = middle.pixelARGB(50, 50);
    // The pixel is packed as ARGB, with red in bits 16 to 23 and blue in the lowest eight.
    int red = (pixel >> 16) & 0xFF, blue = pixel & 0xFF;
    EXPECT_NEAR(red, 128, 20);
    EXPECT_NEAR(blue, 128, 20);
    // Brings the total to 1.1 seconds, past the end of the transition, so the snapshot must show
    // pure opaque blue.
    host.advance(0.6);
    EXPECT_TRUE(done);
    EXPECT_EQ(view->snapshotImage(1).pixelARGB(50, 50), 0xFF0000FFu);
}

TEST_F(Animations, LayerKeyframesAndRemovalReportTheirEnd)
{
    auto frames = KeyframeAnimation::create("opacity");
    frames->values = { 0.0, 1.0, 0.5 };
    // Fractions of the duration, one for each value. Over 2 seconds the values are reached at 0,
    // 0.5 and 2 seconds.
    frames->keyTimes = { 0, 0.25, 1 };
    frames->duration = 2;
    std::vector<bool> stops;
    frames->didStop = [&](bool finished) { stops.push_back(finished); };
    view->layer()->addAnimation(frames, "fade");
    host.advance(0.5);
    EXPECT_NEAR(view->layer()->presentation().opacity, 1.0, 1e-9);
    host.advance(0.75);
    // At 1.25 seconds the fraction is 0.625, halfway between the keys 0.25 and 1, so the value is
    // halfway between 1.0 and 0.5.
    EXPECT_NEAR(view->layer()->presentation().opacity, 0.75, 1e-9);
    view->layer()->removeAllAnimations();
    // The keyframes never changed the model, so removing them brings back the layer's own opacity
    // of 1.
    EXPECT_DOUBLE_EQ(view->layer()->presentation().opacity, 1.0);
    host.advance(0);
    EXPECT_EQ(stops, std::vector<bool> { false });
}

TEST_F(Animations, DisplayLinkTicksEachFrameUntilInvalidated)
{
    std::vector<double> stamps;
    auto link = DisplayLink::create([&](DisplayLink& l) { stamps.push_back(l.timestamp()); });
    link->addToRunLoop();
    double start = base::Clock::current().now();
    host.advance(0.105);
    // Frames are 1/60 second apart: the sixth comes at 0.1 and the seventh would come at about
    // 0.117.
    ASSERT_EQ(stamps.size(), 6u);
    EXPECT_NEAR(stamps[0] - start, 1.0 / 60, 1e-6);
    link->setPaused(true);
    host.advance(0.1);
    EXPECT_EQ(stamps.size(), 6u);
    link->setPaused(false);
    // The link is resumed first, so the silence that follows is due to the invalidation and not to
    // the pause.
    link->invalidate();
    host.advance(0.1);
    EXPECT_EQ(stamps.size(), 6u);
    EXPECT_FALSE(RenderTracker::shared().isAnimating());
}

// What the call back below saw. Static: once the link drops its call back,
// nothing the call back captured may be touched.
namespace {

struct InvalidatingCallBack {
    static inline bool invalidating = false;
    static inline bool ownerGoneWhileInvalidating = false;
    static inline bool ownerGone = false;
    struct Owner {
        // Copies the flag at the moment of destruction, which tells a release inside invalidate()
        // from a later one.
        ~Owner()
        {
            ownerGone = true;
            ownerGoneWhileInvalidating = invalidating;
        }
    };
};

}

TEST_F(Animations, ADisplayLinkInvalidatedFromItsOwnCallBackKeepsWhatItHoldsUntilTheCallBackEnds)
{
    using Probe = InvalidatingCallBack;
    // The owner lives only in the call back, as an animator kept by its running link.
    auto link = DisplayLink::create([owner = std::make_shared<Probe::Owner>()](DisplayLink& l) {
        (void)owner;
        // Set just around invalidate(), so an owner destroyed during that call is noticed.
        Probe::invalidating = true;
        l.invalidate();
        Probe::invalidating = false;
    });
    link->addToRunLoop();
    std::weak_ptr<DisplayLink> weakLink = link;
    // From here the test holds no strong reference, so the weak pointer can show whether the link
    // was released.
    link.reset();
    // Longer than one frame of 1/60 second and shorter than two.
    host.advance(0.02);
    EXPECT_TRUE(Probe::ownerGone) << "released once the call back returned";
    EXPECT_FALSE(Probe::ownerGoneWhileInvalidating);
    EXPECT_TRUE(weakLink.expired());
}

TEST_F(Animations, TransactionCompletesWhenItsAnimationsHaveStopped)
{
    int completed = 0;
    Transaction::begin();
    Transaction::setCompletionBlock([&] { ++completed; });
    auto fade = BasicAnimation::create("opacity");
    // No end value is given, so the animation runs towards the layer's own opacity, which becomes
    // 0.3 below.
    fade->fromValue = 0.0;
    fade->duration = 0.5;
    view->layer()->addAnimation(fade, "fade");
    view->layer()->setOpacity(0.3);
    Transaction::commit();
    EXPECT_DOUBLE_EQ(view->layer()->presentation().opacity, 0.0) << "a plain property change does not animate";
    host.advance(0.25);
    // Halfway from 0 to 0.3.
    EXPECT_NEAR(view->layer()->presentation().opacity, 0.15, 1e-9);
    EXPECT_EQ(completed, 0);
    host.advance(0.25);
    EXPECT_EQ(completed, 1);

    // A transaction without animations has nothing to wait for, so its completion runs without the
    // clock moving.
    Transaction::begin();
    Transaction::setCompletionBlock([&] { ++completed; });
    Transaction::commit();
    host.runUntilIdle();
    EXPECT_EQ(completed, 2);
}

TEST_F(Animations, BeginFromCurrentStateOnAStillPropertyStartsAtTheOldValue)
{
    view->setAlpha(0);
    // Nothing is running that could be continued, so the start has to be the old model value 0.
    // Taking the new value 1 as the start would make the fade invisible.
    View::animate(1.0, 0, ViewAnimationOptions::BeginFromCurrentState | ViewAnimationOptions::CurveLinear,
        [&] { view->setAlpha(1); }, nullptr);
    EXPECT_NEAR(view->layer()->presentation().opacity, 0, 1e-6) << "the fade starts where the view was";
    host.advance(0.8);
    EXPECT_NEAR(view->layer()->presentation().opacity, 0.8, 1e-6);
    host.advance(0.2);
    EXPECT_NEAR(view->layer()->presentation().opacity, 1, 1e-6);
}
