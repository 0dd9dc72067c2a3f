// Tests of the animation view: documents, looping and the background.
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/kit/AnimationCache.h"
#include "platform/kit/AnimationView.h"
#include "tests/platform/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace kit;

namespace {

// One second at 30 frames: a red square that fades in.
const char* fadeInSquare = R"({"v":"5.7.0","fr":30,"ip":0,"op":30,"w":100,"h":50,"nm":"square","ddd":0,"assets":[],
"layers":[{"ty":4,"ind":1,"nm":"box","ip":0,"op":30,"st":0,"ks":{"a":{"a":0,"k":[0,0]},"p":{"a":0,"k":[50,25]},
"r":{"a":0,"k":0},"s":{"a":0,"k":[100,100]},"o":{"a":1,"k":[{"t":0,"s":[0],"i":{"x":[1],"y":[1]},"o":{"x":[0],"y":[0]}},{"t":29,"s":[100]}]}},
"shapes":[{"ty":"gr","it":[{"ty":"rc","d":1,"p":{"a":0,"k":[0,0]},"s":{"a":0,"k":[100,50]},"r":{"a":0,"k":0}},
{"ty":"fl","c":{"a":0,"k":[1,0,0,1]},"o":{"a":0,"k":100}},
{"ty":"tr","p":{"a":0,"k":[0,0]},"a":{"a":0,"k":[0,0]},"s":{"a":0,"k":[100,100]},"r":{"a":0,"k":0},"o":{"a":0,"k":100}}]}]}]})";


// Plays a one-second document in an animation view and checks progress, completion callbacks and
// drawn pixels. No real time passes: tests advance the main run loop by hand and post the
// application's background and foreground notifications themselves. The `record` callback stores
// how a play ended in `finished`, which stays empty while the play is running. The animation cache
// is shared by the whole process, so it is emptied before and after each test.
class AnimationViewTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        AnimationCache::shared().clear();
        view = AnimationView::create(gfx::Rect(0, 0, 100, 100));
        view->setAnimation(VectorAnimation::fromJson(fadeInSquare, "test-square"));
        ASSERT_TRUE(view->animation());
    }
    void TearDown() override
    {
        // Released while the UI fixture is still set up; as a field it would otherwise live on
        // past the base TearDown.
        view.reset();
        AnimationCache::shared().clear();
        UiFixture::TearDown();
    }
    static void advance(double seconds) { base::RunLoop::main().advance(seconds); }
    static void post(std::string_view name) { base::NotificationCenter::defaultCenter().post(std::string(name)); }

    std::shared_ptr<AnimationView> view;
    // Three states: empty while no callback has come, false for an interrupted play, true for a
    // completed one.
    std::optional<bool> finished;
    std::function<void(bool)> record = [this](bool f) { finished = f; };
};

TEST_F(AnimationViewTest, DocumentFramesAndSizeAreRead)
{
    EXPECT_DOUBLE_EQ(view->animation()->frameRate(), 30);
    EXPECT_EQ(view->animation()->totalFrames(), 30u);
    // 30 frames at 30 frames a second.
    EXPECT_DOUBLE_EQ(view->animation()->duration(), 1);
    EXPECT_EQ(view->animation()->size().width, 100);
    // Malformed and empty input both give an empty result.
    EXPECT_FALSE(VectorAnimation::fromJson("{ not json", "broken"));
    EXPECT_FALSE(VectorAnimation::fromJson("", "empty"));
}

struct LoopCase {
    const char* name;
    AnimationLoopMode mode;
    double endsAfter; // seconds; 0: never
};

class AnimationLoopTest : public AnimationViewTest, public testing::WithParamInterface<LoopCase> { };

TEST_P(AnimationLoopTest, PlaybackEndsAfterItsRuns)
{
    view->setLoopMode(GetParam().mode);
    view->play(record);
    double end = GetParam().endsAfter;
    // Stops 0.05 s short of the end, and the later step of 0.1 s goes 0.05 s past it: for four
    // runs that is 3.95 s, then 4.05 s. Endless modes get 10 s, ten times the document's length.
    advance(end > 0 ? end - 0.05 : 10);
    EXPECT_TRUE(view->isAnimationPlaying());
    // Tests that the optional is empty, so the callback has not run at all.
    EXPECT_FALSE(finished);
    if (end == 0) {
        view->stop();
        // An empty optional does not compare equal to false, so this also proves that the callback
        // was called.
        EXPECT_EQ(finished, false) << "stopping reports an unfinished play";
        EXPECT_DOUBLE_EQ(view->currentProgress(), 0);
        return;
    }
    advance(0.1);
    EXPECT_FALSE(view->isAnimationPlaying());
    EXPECT_EQ(finished, true);
    // A completed play stays on its last frame, while stop() above goes back to the start.
    EXPECT_DOUBLE_EQ(view->currentProgress(), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, AnimationLoopTest,
    testing::Values(LoopCase { "playOnce", AnimationLoopMode::playOnce(), 1 },
        LoopCase { "repeatFour", AnimationLoopMode::repeat(4), 4 }, LoopCase { "loop", AnimationLoopMode::loop(), 0 },
        LoopCase { "autoReverse", AnimationLoopMode::autoReverse(), 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationViewTest, PausedInTheBackgroundReportsTheInterruptionAndRestoresInTheForeground)
{
    view->setLoopMode(AnimationLoopMode::loop());
    view->setBackgroundBehavior(AnimationBackgroundBehavior::PauseAndRestore);
    view->play(record);
    advance(0.25);
    post(ui::Application::didEnterBackgroundNotification);
    // No time is advanced after the post, so the callback has to come while the notification is
    // being handled.
    EXPECT_EQ(finished, false) << "whoever waits for the play must learn it stopped";
    EXPECT_FALSE(view->isAnimationPlaying());
    double progress = view->currentProgress();
    // A quarter of the one-second document; the tolerance is smaller than one frame, which is 1/30
    // s.
    EXPECT_NEAR(progress, 0.25, 0.02);
    // Time spent in the background must not count towards progress.
    advance(5);
    EXPECT_DOUBLE_EQ(view->currentProgress(), progress);

    post(ui::Application::willEnterForegroundNotification);
    EXPECT_TRUE(view->isAnimationPlaying());
    advance(0.25);
    // Playback goes on from the stored progress to about 0.5. Starting over would give about 0.25.
    EXPECT_NEAR(view->currentProgress(), progress + 0.25, 0.02);
}

TEST_F(AnimationViewTest, ForceFinishInTheBackgroundCompletesTheRun)
{
    view->setBackgroundBehavior(AnimationBackgroundBehavior::ForceFinish);
    view->play(record);
    post(ui::Application::didEnterBackgroundNotification);
    // The run is completed without advancing the clock, and coming back to the foreground must not
    // start it again.
    EXPECT_EQ(finished, true);
    EXPECT_DOUBLE_EQ(view->currentProgress(), 1);
    post(ui::Application::willEnterForegroundNotification);
    EXPECT_FALSE(view->isAnimationPlaying());
}

TEST_F(AnimationViewTest, NewPlayReplacesTheRunningOneAndEmptyViewCompletesAtOnce)
{
    std::optional<bool> second;
    view->play(record);
    view->play([&](bool f) { second = f; });
    // Starting the second play ends the first one at once, as unfinished.
    EXPECT_EQ(finished, false);
    // Enough for one run of the one-second document. The callback writes to a local, so it has to
    // come before the test returns.
    advance(1.1);
    EXPECT_EQ(second, true);

    auto empty = AnimationView::create();
    std::optional<bool> emptyResult;
    // With no animation there is nothing to wait for: the callback comes during play() and reports
    // false.
    empty->play([&](bool f) { emptyResult = f; });
    EXPECT_EQ(emptyResult, false);
}

TEST_F(AnimationViewTest, DrawsTheCurrentFrameByItsContentMode)
{
    window->addSubview(view);
    view->setContentMode(ui::ContentMode::ScaleAspectFit);
    // The opacity reaches 100 at frame 29, so the square is fully opaque at the end.
    view->setCurrentProgress(1);
    auto fit = view->snapshotImage(1);
    // 100 × 50 fits the 100 × 100 view as a band across its middle.
    EXPECT_EQ(fit.pixelARGB(50, 50), 0xffff0000u);
    // Fitting uses the smaller of the scales 1 and 2, so the band spans y 25 to 75 and y 10 is
    // outside it.
    EXPECT_EQ(fit.pixelARGB(50, 10) >> 24, 0u);

    view->setContentMode(ui::ContentMode::ScaleAspectFill);
    auto fill = view->snapshotImage(1);
    // Filling uses the larger scale, 2: the square becomes 200 × 100 and covers the view's full
    // height.
    EXPECT_EQ(fill.pixelARGB(50, 10), 0xffff0000u);

    view->setCurrentProgress(0);
    EXPECT_EQ(view->snapshotImage(1).pixelARGB(50, 50) >> 24, 0u) << "the first frame is transparent";
}

TEST_F(AnimationViewTest, SharedCacheParsesABundleFileOnce)
{
    auto first = AnimationCache::shared().animationNamed("rotateright");
    ASSERT_TRUE(first) << "the build's resources hold the program's animations";
    EXPECT_EQ(AnimationCache::shared().animationNamed("rotateright"), first);
    EXPECT_FALSE(AnimationCache::shared().animationNamed("no such animation"));
    // The failed look-up adds no entry. The count relies on the cache having been emptied in
    // SetUp.
    EXPECT_EQ(AnimationCache::shared().count(), 1u);

    auto named = AnimationView::create();
    named->setAnimationNamed("rotateright");
    // The view gets its animation through the same cache.
    EXPECT_EQ(named->animation(), first);
}

}
