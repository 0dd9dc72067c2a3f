// Tests of the animated label's animator: fade, typewriter, shine and wave timelines.
#include "tests/platform/ui/UiFixture.h"

#include "components/LAAnimatedLabel.h"
#include "components/LAAnimator.h"
#include "components/LAHollowLabel.h"
#include "platform/base/Clock.h"
#include "platform/ui/ShapeLayer.h"

using namespace ornivel;

namespace {

// Checks the animated label's timelines against values worked out from the run's duration and the
// length of the text. makeLabel puts a configured label in the window, and playAnimation fills the
// animator's lists of delays and durations, one entry for each character. Tests then either ask
// the animator for the frame at a time counted from beginTime, or advance the host and read what
// the label holds. The remaining tests cover completions, empty text, the animator's lifetime and
// the hollow label's painting.
class LAAnimatorTest : public UiFixture {
protected:
    std::shared_ptr<LAAnimatedLabel> makeLabel(LAAnimationType type, std::string text, gfx::Rect frame = { 10, 10, 300, 40 })
    {
        auto label = LAAnimatedLabel::create(frame);
        label->setFont(gfx::Font::systemFont(17));
        label->setTextColor(gfx::Color::black());
        label->setTextAlignment(gfx::TextAlignment::Center);
        window->addSubview(label);
        label->setText(std::move(text));
        label->setAnimationType(type);
        return label;
    }
    static double now() { return base::Clock::current().now(); }
    // Reads what the label holds now, unlike frameAttributedString, which returns the frame for a
    // time the test picks.
    static gfx::TextAttributes at(const std::shared_ptr<LAAnimatedLabel>& label, size_t index)
    {
        return label->attributedText().attributesAt(index);
    }
    static void expectList(const std::vector<double>& actual, const std::vector<double>& expected)
    {
        // The sizes are asserted first, so the loop cannot read past the shorter list.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-9) << i;
    }
};

}

TEST_F(LAAnimatorTest, FadeSpreadsTheStartsAndEndsTogether)
{
    auto label = makeLabel(LAAnimationType::fade, "Hello");
    label->playAnimation(std::nullopt, 1.2);
    auto& animator = *label->animator();
    // With 5 characters over 1.2 seconds the starts are 0.24 apart, and each duration is what is
    // left of the run, so all characters end together at 1.2.
    expectList(animator.characterAnimationDelays(), { 0, 0.24, 0.48, 0.72, 0.96 });
    expectList(animator.characterAnimationDurations(), { 1.2, 0.96, 0.72, 0.48, 0.24 });
    double begin = *animator.beginTime();
    // At 0.6 the first character is halfway through its 1.2. The third began at 0.48, so it has
    // had 0.12 of its 0.72, and the fourth does not begin until 0.72.
    auto frame = animator.frameAttributedString(begin + 0.6);
    ASSERT_TRUE(frame);
    EXPECT_NEAR(frame->attributesAt(0).foregroundColor->alpha(), 0.5, 1e-9);
    EXPECT_NEAR(frame->attributesAt(2).foregroundColor->alpha(), 0.12 / 0.72, 1e-9);
    EXPECT_EQ(frame->attributesAt(3).foregroundColor->alpha(), 0);
}

TEST_F(LAAnimatorTest, TypewriterLiftsEachCharacterInTurnAndLeavesSpacesDown)
{
    auto label = makeLabel(LAAnimationType::typewriter, "ab c");
    label->playAnimation(std::nullopt, 1);
    auto& animator = *label->animator();
    // The run is divided equally, 1 / 4 = 0.25 for each character, and each one starts when the
    // one before it ends.
    expectList(animator.characterAnimationDurations(), { 0.25, 0.25, 0.25, 0.25 });
    expectList(animator.characterAnimationDelays(), { 0, 0.25, 0.5, 0.75 });
    double line = label->font().lineHeight();
    // 0.375 is the middle of the second character's slot, 0.25 to 0.5, so it is still half a line
    // down. The characters after it wait a full line down.
    auto frame = animator.frameAttributedString(*animator.beginTime() + 0.375);
    ASSERT_TRUE(frame);
    EXPECT_NEAR(*frame->attributesAt(0).baselineOffset, 0, 1e-9);
    EXPECT_NEAR(*frame->attributesAt(1).baselineOffset, -0.5 * line, 1e-9);
    EXPECT_NEAR(*frame->attributesAt(2).baselineOffset, -line, 1e-9);
    EXPECT_NEAR(*frame->attributesAt(3).baselineOffset, -line, 1e-9);
    host.advance(1.1);
    EXPECT_NEAR(*at(label, 3).baselineOffset, 0, 1e-9);
    // The space is never lifted, so its offset stays a full line down even after the run.
    EXPECT_NEAR(*at(label, 2).baselineOffset, -line, 1e-9);
}

TEST_F(LAAnimatorTest, ShineDrawsWholeSecondsWithinTheDuration)
{
    auto label = makeLabel(LAAnimationType::shine, "Business cards");
    label->playAnimation(std::nullopt, 4);
    auto& delays = label->animator()->characterAnimationDelays();
    auto& durations = label->animator()->characterAnimationDurations();
    ASSERT_EQ(delays.size(), 14u);
    for (size_t i = 0; i < delays.size(); ++i) {
        // These values vary between runs, so the test checks bounds. A delay of 0 allows up to 3
        // seconds and a delay of 1 up to 2, so every character is done by second 3 of the 4.
        EXPECT_TRUE(delays[i] == 0 || delays[i] == 1) << delays[i];
        EXPECT_EQ(durations[i], std::floor(durations[i]));
        EXPECT_LE(durations[i], delays[i] == 0 ? 3 : 2);
    }
    host.advance(4.1);
    for (size_t i = 0; i < 14; ++i) {
        if (i != 8) { // the space is never touched
            EXPECT_EQ(at(label, i).foregroundColor->alpha(), 1) << i;
        }
    }
    // A run of 1.2 seconds leaves no room for a whole second of delay or duration, so every value
    // must be 0.
    label->playAnimation(std::nullopt, 1.2);
    for (double value : label->animator()->characterAnimationDelays())
        EXPECT_EQ(value, 0);
    for (double value : label->animator()->characterAnimationDurations())
        EXPECT_EQ(value, 0);
}

TEST_F(LAAnimatorTest, WaveRisesAndBreathes)
{
    auto label = makeLabel(LAAnimationType::wave, "Wave", { 10, 10, 200, 40 });
    label->playAnimation(std::nullopt, 2);
    auto& animator = *label->animator();
    double line = label->font().lineHeight();
    ASSERT_TRUE(animator.waveHeight());
    // The wave starts midway between the line height and the label's height: with a line of 20 in
    // the 40 high label, at 30.
    EXPECT_NEAR(*animator.waveHeight(), (40 + line) / 2, 1e-9);
    EXPECT_EQ(animator.shapeLayer()->superlayer(), label->placeHolderView->layer());
    double begin = *animator.beginTime();
    std::vector<double> zooms;
    for (int frame = 1; frame <= 12; ++frame) {
        // Called for its side effects: each call also moves the wave and the zoom on by one step,
        // so the result is ignored and the number of calls matters.
        animator.frameAttributedString(begin + frame / 60.0);
        zooms.push_back(*animator.zoom());
    }
    // Each frame takes 1/60 of the height left over by the line off the wave. With a line of 20,
    // twelve frames take off 4, from 30 to 26; a smaller value is higher on the screen.
    EXPECT_NEAR(*animator.waveHeight(), (40 + line) / 2 - 12 * (40 - line) / 60, 1e-9);
    // The zoom is 1.2 at the tenth frame and then falls by 0.02 a frame.
    EXPECT_NEAR(zooms[9], 1.2, 1e-9);
    EXPECT_NEAR(zooms[10], 1.18, 1e-9);
    EXPECT_NEAR(zooms[11], 1.16, 1e-9);
}

TEST_F(LAAnimatorTest, TwoWaveRunsLeaveTwoPlaceholdersAndHollowLabels)
{
    auto label = makeLabel(LAAnimationType::wave, "Wave");
    label->playAnimation(std::nullopt, 0.5);
    // The second run starts while the first is unfinished. It adds its own placeholder and hollow
    // label and does not reuse the first pair.
    label->playAnimation(std::nullopt, 0.5);
    int placeholders = 0, hollows = 0;
    for (auto& child : label->subviews())
        std::dynamic_pointer_cast<LAHollowLabel>(child) ? ++hollows : ++placeholders;
    EXPECT_EQ(placeholders, 2);
    EXPECT_EQ(hollows, 2);
    EXPECT_EQ(label->hollowLabel()->fillColor, gfx::Color::white());
}

TEST_F(LAAnimatorTest, TheCompletionRunsAtTheEndAndAZeroRunEndsAtItsFirstFrame)
{
    int completions = 0;
    auto label = makeLabel(LAAnimationType::fade, "");
    label->playAnimation("Ready", 0.6, [&] { ++completions; });
    host.advance(0.5);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(label->animator()->isAnimating());
    // This brings the total to 0.7, past the 0.6 of the run; at 0.5 the completion must not have
    // run yet.
    host.advance(0.2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(label->animator()->isAnimating());
    EXPECT_EQ(at(label, 4).foregroundColor->alpha(), 1);

    // A zero duration still waits for a frame before it completes, and leaves the text fully
    // visible. A count of 2 also shows that the first completion is not called again.
    label->playAnimation(std::nullopt, 0, [&] { ++completions; });
    host.advance(0.05);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(at(label, 0).foregroundColor->alpha(), 1);
}

TEST_F(LAAnimatorTest, ALabelWithoutTypeOrTextDoesNothing)
{
    int completions = 0;
    auto plain = LAAnimatedLabel::create({ 0, 0, 100, 30 });
    plain->setText("Idle");
    plain->playAnimation("New", 1, [&] { ++completions; });
    // Without an animation type the call is ignored entirely: the new text is not even stored.
    EXPECT_EQ(plain->text(), "Idle");
    auto empty = makeLabel(LAAnimationType::fade, "");
    empty->playAnimation(std::nullopt, 1, [&] { ++completions; });
    host.advance(2);
    EXPECT_EQ(completions, 0);
    // With a type but no text the run never begins, so there is no begin time and the completion
    // is not called.
    EXPECT_FALSE(empty->animator()->beginTime());
}

TEST_F(LAAnimatorTest, WritingTheTextShowsItHiddenUntilTheNextRun)
{
    auto label = makeLabel(LAAnimationType::fade, "First");
    label->playAnimation(std::nullopt, 0.2);
    host.advance(0.3);
    label->setText("Second");
    // The finished run does not leave new text visible: it is written at alpha 0 and waits for the
    // next playAnimation.
    EXPECT_EQ(at(label, 0).foregroundColor->alpha(), 0);
}

TEST_F(LAAnimatorTest, AnAnimatorWhoseLabelIsGoneStops)
{
    auto label = makeLabel(LAAnimationType::fade, "Gone");
    label->playAnimation(std::nullopt, 5);
    // A weak reference, so the test does not itself keep the animator alive. Both the window's
    // hold on the label and the local one must go before the advance gives the animator a chance
    // to stop.
    std::weak_ptr<LAAnimator> animator = label->animator();
    label->removeFromSuperview();
    label.reset();
    host.advance(0.1);
    EXPECT_TRUE(animator.expired());
}

TEST_F(LAAnimatorTest, AHollowLabelPaintsAroundItsLetters)
{
    auto backdrop = ui::View::create({ 0, 100, 200, 60 });
    backdrop->setBackgroundColor(gfx::Color::red());
    auto hollow = LAHollowLabel::create({ 0, 0, 200, 60 });
    hollow->setText("IIII");
    hollow->setFont(gfx::Font::boldSystemFont(48));
    hollow->setTextAlignment(gfx::TextAlignment::Center);
    hollow->fillColor = gfx::Color::blue();
    backdrop->addSubview(hollow);
    window->addSubview(backdrop);
    auto image = backdrop->snapshotImage(1);
    // Pixels are packed as ARGB, so red is in bits 16 to 23 and blue in the lowest 8.
    auto red = [&](int x, int y) { return (image.pixelARGB(x, y) >> 16) & 0xFF; };
    auto blue = [&](int x, int y) { return image.pixelARGB(x, y) & 0xFF; };
    EXPECT_GT(blue(2, 2), 230u);
    EXPECT_LT(red(2, 2), 25u);
    int open = 0;
    // Scans the middle row across the centred letters, whose upright strokes it must cross. Only
    // nearly pure red counts as open, which leaves out blended edge pixels.
    for (int x = 40; x < 160; ++x)
        if (red(x, 30) > 230)
            ++open;
    EXPECT_GT(open, 10);
}
