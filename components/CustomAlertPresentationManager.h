#pragma once

#include "components/CustomAlertAnimationType.h"
#include "components/CustomAlertInteractiveTransition.h"
#include "platform/base/Clock.h"
#include "platform/ui/ViewControllerTransitioning.h"

#include <memory>

// The alert's transitioning delegate: a fresh appearance or disappearance
// transition for each presentation, with the current type and durations.
namespace ornivel {

class CustomAlertPresentationManager : public ui::ViewControllerTransitioningDelegate {
public:
    CustomAlertAnimationType animationType { CustomAlertAnimationType::modalBottom };
    base::TimeInterval presentDuration { 0.5 };
    base::TimeInterval dismissDuration { 0.3 };
    std::shared_ptr<CustomAlertInteractiveTransition> interactor;

    std::shared_ptr<ui::ViewControllerAnimatedTransitioning> animationControllerForPresented(
        const std::shared_ptr<ui::ViewController>&, const std::shared_ptr<ui::ViewController>&,
        const std::shared_ptr<ui::ViewController>&) override;
    std::shared_ptr<ui::ViewControllerAnimatedTransitioning> animationControllerForDismissed(
        const std::shared_ptr<ui::ViewController>&) override;
    // The interactor, only while its pan is in progress.
    std::shared_ptr<ui::ViewControllerInteractiveTransitioning> interactionControllerForDismissal(
        const std::shared_ptr<ui::ViewControllerAnimatedTransitioning>&) override;
};

} // namespace ornivel
