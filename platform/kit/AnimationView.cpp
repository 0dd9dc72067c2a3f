// A view that plays a vector animation, with looping and what happens in the background.
#include "platform/kit/AnimationView.h"

#include "platform/base/Clock.h"
#include "platform/base/NotificationCenter.h"
#include "platform/gfx/Context.h"
#include "platform/kit/AnimationCache.h"
#include "platform/ui/Application.h"
#include "platform/ui/DisplayLink.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kit {

// Plays a vector animation by turning clock time into a progress value from 0 to 1. While playing,
// m_progress is the position where the run began and m_startTime its clock time; positionAfter()
// derives the current position from both. A display link calls tick(), which asks for a redraw and
// ends the run through halt(), the one place that pauses the link and reports to a stored
// completion. draw() renders the position saved by redisplay() and does not read the clock.
// Application notifications lead to enterBackground() and enterForeground().
std::shared_ptr<AnimationView> AnimationView::create(gfx::Rect frame)
{
    // The constructor is protected and out of reach of make_shared, so this local subclass offers
    // a public one.
    struct Made : AnimationView {
        explicit Made(gfx::Rect f) : AnimationView(f) { }
    };
    auto view = std::make_shared<Made>(frame);
    // Observing needs a weak pointer to the view, which exists only once a shared_ptr owns it, so
    // the constructor cannot do this.
    view->observeApplication();
    return view;
}

AnimationView::AnimationView(gfx::Rect frame)
    : ui::View(frame)
{
    setDrawsContent(true);
    setContentMode(ui::ContentMode::ScaleAspectFit);
}

AnimationView::~AnimationView()
{
    // The observers were added under this same pointer as their key, so one call names them both.
    base::NotificationCenter::defaultCenter().removeObserver(static_cast<const void*>(this));
    if (m_link)
        m_link->invalidate();
}

void AnimationView::observeApplication()
{
    auto& center = base::NotificationCenter::defaultCenter();
    // The callbacks hold the view weakly, so being registered does not keep it alive, and a
    // callback that comes too late does nothing.
    std::weak_ptr<AnimationView> weak = std::static_pointer_cast<AnimationView>(sharedView());
    center.addObserver(static_cast<const void*>(this), std::string(ui::Application::didEnterBackgroundNotification),
        nullptr, [weak](const base::Notification&) {
            if (auto self = weak.lock())
                self->enterBackground();
        });
    center.addObserver(static_cast<const void*>(this), std::string(ui::Application::willEnterForegroundNotification),
        nullptr, [weak](const base::Notification&) {
            if (auto self = weak.lock())
                self->enterForeground();
        });
}

void AnimationView::setAnimation(std::shared_ptr<VectorAnimation> animation)
{
    // Halting comes before the swap because halt() measures the position with the old animation's
    // duration. It also writes m_progress, so the reset to 0 has to follow it.
    if (m_playing)
        halt(false);
    m_animation = std::move(animation);
    m_progress = 0;
    redisplay();
}

void AnimationView::setAnimationNamed(const std::string& name) { setAnimation(AnimationCache::shared().animationNamed(name)); }

void AnimationView::play(std::function<void(bool)> completion)
{
    // A new play replaces the one running; its caller learns it did not finish.
    if (m_playing)
        halt(false);
    // An explicit play overrides a restart still waiting for the foreground.
    m_restoreInForeground = false;
    // Without a positive duration there is no position to compute, so the completion is called
    // directly and the link is not started.
    if (!m_animation || m_animation->duration() <= 0) {
        if (completion)
            completion(false);
        return;
    }
    // A finished single run stands at 1 and would end on its first tick; going back to 0 lets it
    // play again.
    if (m_loopMode.kind == AnimationLoopMode::Kind::PlayOnce && m_progress >= 1)
        m_progress = 0;
    m_completion = std::move(completion);
    m_playing = true;
    m_startTime = base::Clock::current().now();
    if (!m_link) {
        // The view owns the link, so a strong reference in the link's callback would tie the two
        // in a cycle. The link is made on the first play, then paused and resumed for later ones.
        std::weak_ptr<AnimationView> weak = std::static_pointer_cast<AnimationView>(sharedView());
        m_link = ui::DisplayLink::create([weak](ui::DisplayLink&) {
            if (auto self = weak.lock())
                self->tick();
        });
        m_link->addToRunLoop();
    }
    // No faster than the animation has frames: a 30-frame animation redrawn
    // at 60 draws every frame twice.
    if (m_animation && m_animation->frameRate() > 0)
        m_link->setPreferredFramesPerSecond(static_cast<int>(std::ceil(m_animation->frameRate())));
    m_link->setPaused(false);
}

void AnimationView::pause()
{
    if (m_playing)
        halt(false);
}

void AnimationView::stop()
{
    bool wasPlaying = m_playing;
    m_restoreInForeground = false;
    m_progress = 0;
    if (wasPlaying)
        halt(false);
    redisplay();
}

double AnimationView::currentProgress() const
{
    if (!m_playing)
        return m_progress;
    return positionAfter(base::Clock::current().now() - m_startTime).first;
}

void AnimationView::setCurrentProgress(double progress)
{
    m_progress = std::clamp(progress, 0.0, 1.0);
    // Elapsed time counts from m_progress, so the clock restarts with the new position. Otherwise
    // the time already played would be added on top of it.
    if (m_playing)
        m_startTime = base::Clock::current().now();
    redisplay();
}

std::pair<double, bool> AnimationView::positionAfter(double elapsed) const
{
    double duration = m_animation ? m_animation->duration() : 0;
    if (duration <= 0)
        return { m_progress, true };
    // Runs played so far, counted from the first frame.
    double runs = m_progress + elapsed * m_speed / duration;
    switch (m_loopMode.kind) {
    case AnimationLoopMode::Kind::PlayOnce:
        return runs >= 1 ? std::pair { 1.0, true } : std::pair { runs, false };
    case AnimationLoopMode::Kind::Repeat: {
        // A count below 1 still plays one whole run.
        double total = std::max(1.0, m_loopMode.count);
        if (runs >= total)
            return { 1.0, true };
        return { runs - std::floor(runs), false };
    }
    case AnimationLoopMode::Kind::Loop:
        return { runs - std::floor(runs), false };
    case AnimationLoopMode::Kind::AutoReverse: {
        // A forward and a backward pass make a cycle of 2 runs; the second half is mirrored, so
        // 1.3 becomes 0.7.
        double phase = std::fmod(runs, 2.0);
        return { phase <= 1 ? phase : 2 - phase, false };
    }
    }
    return { 0, true };
}

void AnimationView::tick()
{
    if (!m_playing)
        return;
    auto [progress, ended] = positionAfter(base::Clock::current().now() - m_startTime);
    redisplay();
    if (ended) {
        // halt(true) leaves m_progress alone, so the end position is stored first and is what the
        // last redraw shows.
        m_progress = progress;
        halt(true);
    }
}

void AnimationView::halt(bool finished)
{
    // This must run while m_playing is still true, since currentProgress() reads the clock only
    // then. A finished run keeps the end position its caller stored.
    if (m_playing && !finished)
        m_progress = currentProgress();
    m_playing = false;
    if (m_link)
        m_link->setPaused(true);
    redisplay();
    // Taken out first: the completion may start a new play.
    if (auto completion = std::exchange(m_completion, {}))
        completion(finished);
}

void AnimationView::enterBackground()
{
    if (!m_playing)
        return;
    switch (m_backgroundBehavior) {
    case AnimationBackgroundBehavior::Stop:
        stop();
        break;
    case AnimationBackgroundBehavior::Pause:
        pause();
        break;
    case AnimationBackgroundBehavior::PauseAndRestore:
        pause();
        // Set after pause() so that only a view that was playing is marked. The completion has
        // already received false, and the later restart plays without one.
        m_restoreInForeground = true;
        break;
    case AnimationBackgroundBehavior::ForceFinish:
        m_progress = 1;
        halt(true);
        break;
    }
}

void AnimationView::enterForeground()
{
    // The mark is cleared as it is read, so one trip to the background restarts playback once at
    // most.
    if (!std::exchange(m_restoreInForeground, false))
        return;
    play();
}

// The picture drawn is the position at the last request for display (a tick
// of the display link, a change of progress), not the clock's at drawing: a
// frame drawn between ticks for another change leaves the animation as it was
// shown, as a frame that repaints only what changed does.
void AnimationView::redisplay()
{
    m_shownProgress = currentProgress();
    setNeedsDisplay();
}

void AnimationView::draw(gfx::Context& context, gfx::Rect)
{
    if (!m_animation)
        return;
    gfx::Size natural = m_animation->size();
    gfx::Rect box = bounds();
    if (natural.width <= 0 || natural.height <= 0 || box.width() <= 0 || box.height() <= 0)
        return;
    // For a 100 × 50 animation in a 200 × 200 box the factors are 2 and 4: fit takes the smaller
    // and draws 200 × 100, fill takes the larger and draws 400 × 200. Modes not listed keep the
    // natural size.
    double sx = box.width() / natural.width, sy = box.height() / natural.height;
    gfx::Size drawn = natural;
    switch (contentMode()) {
    case ui::ContentMode::ScaleAspectFit:
        drawn = { natural.width * std::min(sx, sy), natural.height * std::min(sx, sy) };
        break;
    case ui::ContentMode::ScaleAspectFill:
        drawn = { natural.width * std::max(sx, sy), natural.height * std::max(sx, sy) };
        break;
    case ui::ContentMode::ScaleToFill:
    case ui::ContentMode::Redraw:
        drawn = box.size;
        break;
    default:
        break;
    }
    // The target is centred in the bounds for every content mode.
    gfx::Rect target(box.midX() - drawn.width / 2, box.midY() - drawn.height / 2, drawn.width, drawn.height);
    double scale = contentScaleFactor() > 0 ? contentScaleFactor() : 1;
    // Pixel sizes round up, so a width of 33.4 points at scale 2 renders 67 pixels, not 66.
    int w = static_cast<int>(std::ceil(drawn.width * scale)), h = static_cast<int>(std::ceil(drawn.height * scale));
    // Never more pixels than the screen could show of it.
    w = std::min(w, 4096);
    h = std::min(h, 4096);
    context.drawImage(m_animation->render(m_shownProgress, w, h, scale), target);
}

}
