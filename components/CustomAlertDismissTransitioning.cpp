// The custom alert's dismissal animation.
#include "components/CustomAlertDismissTransitioning.h"

#include "components/CustomAlert.h"

namespace ornivel {

void CustomAlertDismissTransitioning::animateTransition(ui::TransitionContext& context)
{
    auto alert = std::dynamic_pointer_cast<CustomAlert>(context.viewController(ui::TransitionContext::Key::From));
    // For another kind of controller there is nothing to animate, but the transition must still be
    // completed or the dismissal would stay pending.
    if (!alert) {
        context.completeTransition(true);
        return;
    }
    auto root = alert->view();
    auto body = alert->customAlertView();
    auto* transitionContext = &context;
    ui::View::animate(transitionDuration(context),
        [this, root, body] {
            // Hiding happens inside the animation block, so the body travels from where it stands
            // to the hidden state while the dimming clears.
            applyHiddenState(*body, root->bounds().width(), root->bounds().height());
            root->setBackgroundColor(gfx::Color::clear());
        },
        [transitionContext](bool) { transitionContext->completeTransition(!transitionContext->transitionWasCancelled()); });
}

} // namespace ornivel
