// Transition contexts and the percent-driven interactive transition.
#include "platform/ui/ViewControllerTransitioning.h"

#include "platform/ui/Layer.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/ViewController.h"

#include <algorithm>

namespace ui {

// Holds strong references to the container and both controllers for as long as the context lives.
// Views stay null and frames keep their defaults until setViews and setFrames run, so the
// presenter calls those before handing the context to an animator.
TransitionContext::TransitionContext(std::shared_ptr<View> container, std::shared_ptr<ViewController> from,
    std::shared_ptr<ViewController> to, bool animated, bool interactive, std::function<void(bool)> finish)
    : m_container(std::move(container))
    , m_from(std::move(from))
    , m_to(std::move(to))
    , m_animated(animated)
    , m_interactive(interactive)
    , m_finish(std::move(finish))
{
}

std::shared_ptr<ViewController> TransitionContext::viewController(Key key) const
{
    return key == Key::From ? m_from : m_to;
}

std::shared_ptr<View> TransitionContext::view(Key key) const
{
    return key == Key::From ? m_fromView : m_toView;
}

gfx::Rect TransitionContext::initialFrame(const ViewController& controller) const
{
    // Compared by address: a controller that isn't the "from" one gets the "to" frame, even one
    // that takes no part in the transition.
    return &controller == m_from.get() ? m_fromInitial : m_toInitial;
}

gfx::Rect TransitionContext::finalFrame(const ViewController& controller) const
{
    return &controller == m_from.get() ? m_fromFinal : m_toFinal;
}

void TransitionContext::setFrames(gfx::Rect fromInitial, gfx::Rect fromFinal, gfx::Rect toInitial, gfx::Rect toFinal)
{
    m_fromInitial = fromInitial;
    m_fromFinal = fromFinal;
    m_toInitial = toInitial;
    m_toFinal = toFinal;
}

void TransitionContext::setViews(std::shared_ptr<View> from, std::shared_ptr<View> to)
{
    m_fromView = std::move(from);
    m_toView = std::move(to);
}

void TransitionContext::updateInteractiveTransition(double) { }

// Only records the outcome for transitionWasCancelled; the transition itself ends in
// completeTransition.
void TransitionContext::finishInteractiveTransition()
{
    m_cancelled = false;
}

void TransitionContext::cancelInteractiveTransition()
{
    m_cancelled = true;
}

void TransitionContext::completeTransition(bool didComplete)
{
    if (m_completed)
        return;
    m_completed = true;
    // The flag is set and the callback moved to a local first, so a nested call returns early and
    // the closure survives even if it releases this context. No member is touched after the call.
    auto finish = std::move(m_finish);
    m_finish = nullptr;
    if (finish)
        finish(didComplete);
}

// Percent-driven transitions.

struct PercentDrivenInteractiveTransition::Held {
    // Weak, so a layer removed during the gesture can die; later passes skip it.
    std::vector<std::pair<std::weak_ptr<Layer>, std::string>> animations;
};

PercentDrivenInteractiveTransition::PercentDrivenInteractiveTransition(
    std::shared_ptr<ViewControllerAnimatedTransitioning> animator)
    : m_animator(std::move(animator))
{
}

void PercentDrivenInteractiveTransition::startInteractiveTransition(TransitionContext& context)
{
    // A raw pointer: the context must stay alive until settle clears it.
    m_context = &context;
    m_percent = 0;
    m_duration = m_animator ? m_animator->transitionDuration(context) : 0;
    m_held = std::make_shared<Held>();
    auto held = m_held;
    // Collect the animations the animator starts, then hold them at the start.
    ViewAnimation::setObserver([held](Layer& layer, const std::string& key) {
        held->animations.push_back({ layer.weak_from_this(), key });
    });
    if (m_animator)
        m_animator->animateTransition(context);
    // Stop observing before anything else can start animations that would be recorded as this
    // transition's.
    ViewAnimation::setObserver(nullptr);
    for (auto& [weak, key] : m_held->animations)
        if (auto layer = weak.lock())
            layer->pauseAnimation(key, 0);
}

void PercentDrivenInteractiveTransition::updateInteractiveTransition(double percent)
{
    m_percent = std::clamp(percent, 0.0, 1.0);
    if (m_context)
        m_context->updateInteractiveTransition(m_percent);
    if (!m_held)
        return;
    // With a 0.4 s duration, 0.25 holds each recorded animation at 0.1 s.
    for (auto& [weak, key] : m_held->animations)
        if (auto layer = weak.lock())
            layer->pauseAnimation(key, m_percent * m_duration);
}

void PercentDrivenInteractiveTransition::finishInteractiveTransition()
{
    if (m_context)
        m_context->finishInteractiveTransition();
    // The outcome is recorded before animations resume, so completion code that reads
    // transitionWasCancelled sees the right answer.
    settle(true);
}

void PercentDrivenInteractiveTransition::cancelInteractiveTransition()
{
    if (m_context)
        m_context->cancelInteractiveTransition();
    settle(false);
}

void PercentDrivenInteractiveTransition::settle(bool finish)
{
    if (!m_held)
        return;
    // Emptying m_held makes a second finish or cancel return early and stops later updates from
    // pausing animations that are now running.
    auto held = std::move(m_held);
    m_held.reset();
    bool animated = !held->animations.empty();
    // Resumes from the held time; the last argument is true on cancel, to run back to the start.
    for (auto& [weak, key] : held->animations)
        if (auto layer = weak.lock())
            layer->resumeAnimation(key, m_percent * m_duration, !finish);
    // An animator that started no view animation completes through the context alone.
    if (!animated && m_context)
        m_context->completeTransition(finish);
    m_context = nullptr;
}

}
