// Dismisses a custom alert by a vertical pan, finishing past 0.4 of the way.
#include "components/CustomAlertInteractiveTransition.h"

#include <algorithm>

namespace ornivel {

// Dragging 200 points down a view 800 points tall gives 0.25. An upward drag is negative and
// clamps to 0, and a drag longer than the view clamps to 1.
double CustomAlertInteractiveTransition::panProgress(const ui::PanGestureRecognizer& pan) const
{
    auto controller = viewController.lock();
    if (!controller)
        return 0;
    auto view = controller->view();
    float translation = static_cast<float>(pan.translation(view.get()).y);
    float height = static_cast<float>(view->bounds().height());
    float progress = translation / height;
    return std::clamp(progress, 0.0f, 1.0f);
}

// The gesture's states map onto the driver, which exists once bindAnimator has run; until then
// just the flags change.
void CustomAlertInteractiveTransition::handlePan(ui::PanGestureRecognizer& pan)
{
    if (viewController.expired())
        return;
    double progress = panProgress(pan);
    switch (pan.state()) {
    case ui::GestureRecognizerState::Began:
        // The presentation manager checks this flag when the dismissal asks for an interactor, so
        // the host must start the dismissal after this has run.
        hasStarted = true;
        break;
    case ui::GestureRecognizerState::Changed:
        // The decision is kept for Ended, which does not work it out again. At 320 of 800 points
        // the single-precision 0.4 widens to slightly more than the double 0.4, so it already
        // counts as past the threshold.
        shouldFinish = progress > finishThreshold;
        if (m_driver)
            m_driver->updateInteractiveTransition(progress);
        break;
    case ui::GestureRecognizerState::Ended:
        hasStarted = false;
        if (m_driver) {
            // Set before finishing or cancelling, so the speed applies to the remaining part
            // either way.
            m_driver->completionSpeed = finishingCompletionSpeed;
            if (shouldFinish)
                m_driver->finishInteractiveTransition();
            else
                m_driver->cancelInteractiveTransition();
        }
        break;
    case ui::GestureRecognizerState::Cancelled:
        hasStarted = false;
        if (m_driver)
            m_driver->cancelInteractiveTransition();
        break;
    default:
        break;
    }
}

void CustomAlertInteractiveTransition::bindAnimator(std::shared_ptr<ui::ViewControllerAnimatedTransitioning> animator)
{
    // Each dismissal gets a new driver around its own animator, so progress from an earlier pan is
    // not carried over.
    m_driver = std::make_shared<ui::PercentDrivenInteractiveTransition>(std::move(animator));
}

void CustomAlertInteractiveTransition::startInteractiveTransition(ui::TransitionContext& context)
{
    // With no animator bound there is nothing to drive, so the transition completes at once
    // instead of hanging.
    if (m_driver)
        m_driver->startInteractiveTransition(context);
    else
        context.completeTransition(true);
}

} // namespace ornivel
