#pragma once

#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewControllerTransitioning.h"

#include <memory>

// Drives an alert's dismissal from a vertical pan: the pan's progress down
// its controller's view; released past 0.4 the dismissal finishes, else the
// alert comes back. A host that wants this makes one, sets viewController,
// attaches a pan with handlePan, stores it as the manager's interactor and
// starts the dismissal when the pan begins.
namespace ornivel {

class CustomAlertInteractiveTransition : public ui::ViewControllerInteractiveTransitioning {
public:
    static constexpr double finishThreshold = 0.4;
    static constexpr double finishingCompletionSpeed = 0.55;

    bool hasStarted { false };
    bool shouldFinish { false };
    std::weak_ptr<ui::ViewController> viewController;

    // The pan's vertical translation over the view's height, in single precision, within 0…1.
    double panProgress(const ui::PanGestureRecognizer&) const;
    void handlePan(ui::PanGestureRecognizer&);

    // The dismissal's animator, handed over when the dismissal asks for this driver.
    void bindAnimator(std::shared_ptr<ui::ViewControllerAnimatedTransitioning>);
    void startInteractiveTransition(ui::TransitionContext&) override;
    double percentComplete() const { return m_driver ? m_driver->percentComplete() : 0; }

private:
    std::shared_ptr<ui::PercentDrivenInteractiveTransition> m_driver;
};

} // namespace ornivel
