#pragma once

#include "components/BaseTransitioning.h"
#include "platform/gfx/Rect.h"
#include "platform/ui/ViewControllerTransitioning.h"

// Brings the alert body in with a spring while the background dims.
namespace ornivel {

class CustomAlertPresentTransitioning : public BaseTransitioning, public ui::ViewControllerAnimatedTransitioning {
public:
    CustomAlertPresentTransitioning(CustomAlertAnimationType, base::TimeInterval duration);

    // The main screen's bounds when the transition was made.
    gfx::Rect originFrame;

    base::TimeInterval transitionDuration(const ui::TransitionContext&) const override { return duration; }
    void animateTransition(ui::TransitionContext&) override;
};

} // namespace ornivel
