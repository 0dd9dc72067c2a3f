// The custom alert's transitioning delegate: a fresh transition per presentation.
#include "components/CustomAlertPresentationManager.h"

#include "components/CustomAlertDismissTransitioning.h"
#include "components/CustomAlertPresentTransitioning.h"

namespace ornivel {

// The type and duration are copied into the new transition, so later changes to the manager do not
// disturb an animation under way.
std::shared_ptr<ui::ViewControllerAnimatedTransitioning> CustomAlertPresentationManager::animationControllerForPresented(
    const std::shared_ptr<ui::ViewController>&, const std::shared_ptr<ui::ViewController>&, const std::shared_ptr<ui::ViewController>&)
{
    return std::make_shared<CustomAlertPresentTransitioning>(animationType, presentDuration);
}

// Reads the type again instead of remembering the one used to present, so the alert can leave by
// another way than it came.
std::shared_ptr<ui::ViewControllerAnimatedTransitioning> CustomAlertPresentationManager::animationControllerForDismissed(
    const std::shared_ptr<ui::ViewController>&)
{
    return std::make_shared<CustomAlertDismissTransitioning>(animationType, dismissDuration);
}

std::shared_ptr<ui::ViewControllerInteractiveTransitioning> CustomAlertPresentationManager::interactionControllerForDismissal(
    const std::shared_ptr<ui::ViewControllerAnimatedTransitioning>& animator)
{
    // Returning null makes the dismissal run by itself for its full duration. This is the usual
    // case, when a tap or an action closes the alert and no pan has begun.
    if (!interactor || !interactor->hasStarted)
        return nullptr;
    // Binding must come before the return: startInteractiveTransition needs the driver made here
    // and would otherwise complete immediately.
    interactor->bindAnimator(animator);
    return interactor;
}

} // namespace ornivel
