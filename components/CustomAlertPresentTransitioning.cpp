// Brings the custom alert's body in with a spring while the background dims.
#include "components/CustomAlertPresentTransitioning.h"

#include "components/CustomAlert.h"
#include "platform/ui/Screen.h"

namespace ornivel {

// The screen bounds are taken here, once, and become the root's frame when the animation starts.
CustomAlertPresentTransitioning::CustomAlertPresentTransitioning(CustomAlertAnimationType type, base::TimeInterval duration)
    : BaseTransitioning(type, duration)
    , originFrame(ui::Screen::main().bounds())
{
}

void CustomAlertPresentTransitioning::animateTransition(ui::TransitionContext& context)
{
    auto alert = std::dynamic_pointer_cast<CustomAlert>(context.viewController(ui::TransitionContext::Key::To));
    if (!alert) {
        // Another controller shows without animation.
        if (auto controller = context.viewController(ui::TransitionContext::Key::To)) {
            auto view = controller->view();
            view->setFrame(context.finalFrame(*controller));
            context.containerView()->addSubview(view);
        }
        context.completeTransition(true);
        return;
    }
    auto root = alert->view();
    auto body = alert->customAlertView();
    // The frame must be set before the hidden state is applied, because that state is worked out
    // from the root's width and height.
    root->setFrame(originFrame);
    context.containerView()->addSubview(root);
    // Applied outside the animation block, so the body jumps to its hidden state unseen and the
    // spring then has a starting point to move from.
    applyHiddenState(*body, root->bounds().width(), root->bounds().height());
    auto* transitionContext = &context;
    ui::View::animateWithSpring(transitionDuration(context), 0, 0.5, 0, ui::ViewAnimationOptions::None,
        [root, body] {
            // Alpha and transform are both restored whichever animation type is in use, so this
            // block need not know how the body was hidden.
            body->setAlpha(1);
            body->setTransform(gfx::AffineTransform::identity());
            // The dimming is black at 40 percent on the root view alone; the body, a subview with
            // its own background, is not tinted by it.
            root->setBackgroundColor(gfx::Color::grey(0, 0.4));
        },
        [transitionContext](bool finished) { transitionContext->completeTransition(finished); });
}

} // namespace ornivel
