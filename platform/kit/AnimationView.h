#pragma once

#include "platform/kit/VectorAnimation.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace kit {

// How playback goes on when it reaches the end.
struct AnimationLoopMode {
    enum class Kind { PlayOnce, Loop, AutoReverse, Repeat };
    Kind kind { Kind::PlayOnce };
    double count { 1 }; // Repeat: how many runs in all

    static AnimationLoopMode playOnce() { return {}; }
    static AnimationLoopMode loop() { return { Kind::Loop }; }
    static AnimationLoopMode autoReverse() { return { Kind::AutoReverse }; }
    static AnimationLoopMode repeat(double count) { return { Kind::Repeat, count }; }
};

// What a playing view does when the app leaves the foreground. Every kind
// but ForceFinish reports the interruption to the play completion with
// false, so that callers who clean up in the completion never leak views.
enum class AnimationBackgroundBehavior {
    Stop,            // back to the start
    Pause,           // stays where it is
    PauseAndRestore, // stays, and plays on when the app returns
    ForceFinish,     // jumps to the end, completion with true
};

// A view that plays a vector animation, laid out by its content mode.
class AnimationView : public ui::View {
public:
    static std::shared_ptr<AnimationView> create(gfx::Rect frame = {});
    ~AnimationView() override;

    std::shared_ptr<VectorAnimation> animation() const { return m_animation; }
    void setAnimation(std::shared_ptr<VectorAnimation>);
    // "<name>.json" from the main bundle, through the shared animation cache;
    // a missing file leaves the view empty.
    void setAnimationNamed(const std::string& name);

    AnimationLoopMode loopMode() const { return m_loopMode; }
    void setLoopMode(AnimationLoopMode mode) { m_loopMode = mode; }
    AnimationBackgroundBehavior backgroundBehavior() const { return m_backgroundBehavior; }
    void setBackgroundBehavior(AnimationBackgroundBehavior behavior) { m_backgroundBehavior = behavior; }
    double animationSpeed() const { return m_speed; }
    void setAnimationSpeed(double speed) { m_speed = speed > 0 ? speed : 1; }

    // Plays from where it stands; `completion` learns whether playback ran to
    // its end (true) or was stopped, replaced or interrupted (false). An empty
    // view completes at once with false.
    void play(std::function<void(bool finished)> completion = {});
    // Stays at the current frame; completion with false.
    void pause();
    // Back to the first frame; completion with false.
    void stop();
    bool isAnimationPlaying() const { return m_playing; }
    // 0 at the first frame, 1 at the last.
    double currentProgress() const;
    void setCurrentProgress(double);

    void draw(gfx::Context&, gfx::Rect) override;

protected:
    explicit AnimationView(gfx::Rect frame);

private:
    void observeApplication();
    void tick();
    void halt(bool finished);
    void enterBackground();
    void enterForeground();
    void redisplay();
    // Playback position after `elapsed` seconds of play: progress and whether it ended.
    std::pair<double, bool> positionAfter(double elapsed) const;

    std::shared_ptr<VectorAnimation> m_animation;
    AnimationLoopMode m_loopMode {};
    AnimationBackgroundBehavior m_backgroundBehavior { AnimationBackgroundBehavior::Pause };
    double m_speed { 1 };
    std::function<void(bool)> m_completion;
    std::shared_ptr<ui::DisplayLink> m_link;
    bool m_playing { false };
    bool m_restoreInForeground { false };
    double m_progress { 0 };      // when not playing, and where playing started
    double m_startTime { 0 };     // clock time playing started
    double m_shownProgress { 0 }; // what draw() shows: the position at the last display request
};

}
