#pragma once

#include "components/BaseTransitioning.h"
#include "platform/ui/ViewControllerTransitioning.h"

// Sends the alert body back to its hidden state while the background clears.
// Formerly CustomAlertDimissTransitioning.
namespace ornivel {

class CustomAlertDismissTransitioning : public BaseTransitioning, public ui::ViewControllerAnimatedTransitioning {
public:
    using BaseTransitioning::BaseTransitioning;

    base::TimeInterval transitionDuration(const ui::TransitionContext&) const override { return duration; }
    void animateTransition(ui::TransitionContext&) override;
};

} // namespace ornivel
