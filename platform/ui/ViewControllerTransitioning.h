#pragma once

#include "platform/base/Clock.h"
#include "platform/gfx/Rect.h"

#include <functional>
#include <memory>

namespace ui {

class View;
class ViewController;
class TransitionContext;

// Animates a presentation or dismissal: it finds the views in the context,
// animates them and calls completeTransition when done.
class ViewControllerAnimatedTransitioning {
public:
    virtual ~ViewControllerAnimatedTransitioning() = default;
    virtual base::TimeInterval transitionDuration(const TransitionContext&) const = 0;
    virtual void animateTransition(TransitionContext&) = 0;
    virtual void animationEnded(bool /*completed*/) { }
};

// Drives a transition by hand (a gesture's progress) instead of by time.
class ViewControllerInteractiveTransitioning {
public:
    virtual ~ViewControllerInteractiveTransitioning() = default;
    virtual void startInteractiveTransition(TransitionContext&) = 0;
};

// Supplies the animators of a custom presentation.
class ViewControllerTransitioningDelegate {
public:
    virtual ~ViewControllerTransitioningDelegate() = default;
    virtual std::shared_ptr<ViewControllerAnimatedTransitioning> animationControllerForPresented(
        const std::shared_ptr<ViewController>& /*presented*/, const std::shared_ptr<ViewController>& /*presenting*/,
        const std::shared_ptr<ViewController>& /*source*/)
    {
        return nullptr;
    }
    virtual std::shared_ptr<ViewControllerAnimatedTransitioning> animationControllerForDismissed(
        const std::shared_ptr<ViewController>& /*dismissed*/)
    {
        return nullptr;
    }
    virtual std::shared_ptr<ViewControllerInteractiveTransitioning> interactionControllerForPresentation(
        const std::shared_ptr<ViewControllerAnimatedTransitioning>&)
    {
        return nullptr;
    }
    virtual std::shared_ptr<ViewControllerInteractiveTransitioning> interactionControllerForDismissal(
        const std::shared_ptr<ViewControllerAnimatedTransitioning>&)
    {
        return nullptr;
    }
};

// What an animator gets: the container view the transition happens in, the
// two controllers, their frames, and the call that ends the transition.
class TransitionContext {
public:
    enum class Key { From, To };

    TransitionContext(std::shared_ptr<View> container, std::shared_ptr<ViewController> from,
        std::shared_ptr<ViewController> to, bool animated, bool interactive, std::function<void(bool)> finish);

    std::shared_ptr<View> containerView() const { return m_container; }
    std::shared_ptr<ViewController> viewController(Key) const;
    // The controller's view, when the transition moves it (null otherwise).
    std::shared_ptr<View> view(Key) const;
    gfx::Rect initialFrame(const ViewController&) const;
    gfx::Rect finalFrame(const ViewController&) const;
    bool isAnimated() const { return m_animated; }
    bool isInteractive() const { return m_interactive; }
    bool transitionWasCancelled() const { return m_cancelled; }

    // Interactive transitions report progress and their outcome.
    void updateInteractiveTransition(double percentComplete);
    void finishInteractiveTransition();
    void cancelInteractiveTransition();

    // Ends the transition; later calls are ignored.
    void completeTransition(bool didComplete);

    // Set by the presenting controller.
    void setFrames(gfx::Rect fromInitial, gfx::Rect fromFinal, gfx::Rect toInitial, gfx::Rect toFinal);
    void setViews(std::shared_ptr<View> from, std::shared_ptr<View> to);

private:
    std::shared_ptr<View> m_container;
    std::shared_ptr<ViewController> m_from;
    std::shared_ptr<ViewController> m_to;
    std::shared_ptr<View> m_fromView;
    std::shared_ptr<View> m_toView;
    gfx::Rect m_fromInitial, m_fromFinal, m_toInitial, m_toFinal;
    bool m_animated;
    bool m_interactive;
    bool m_cancelled { false };
    bool m_completed { false };
    std::function<void(bool)> m_finish;
};

// An interactive transition driven by a percentage: the animator's view
// animations are held at the given fraction of their time until finish or
// cancel runs them to the end or back to the start.
class PercentDrivenInteractiveTransition : public ViewControllerInteractiveTransitioning {
public:
    PercentDrivenInteractiveTransition(std::shared_ptr<ViewControllerAnimatedTransitioning> animator);

    void startInteractiveTransition(TransitionContext&) override;
    void updateInteractiveTransition(double percentComplete);
    void finishInteractiveTransition();
    void cancelInteractiveTransition();
    double percentComplete() const { return m_percent; }
    base::TimeInterval duration() const { return m_duration; }
    // How long finishing or cancelling takes, as a fraction of the rest.
    double completionSpeed { 1 };

private:
    struct Held;
    void settle(bool finish);

    std::shared_ptr<ViewControllerAnimatedTransitioning> m_animator;
    TransitionContext* m_context { nullptr };
    std::shared_ptr<Held> m_held;
    double m_percent { 0 };
    base::TimeInterval m_duration { 0 };
};

}
