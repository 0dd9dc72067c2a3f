// What both custom alert transitions share: type, duration and the body's hidden state.
#include "components/BaseTransitioning.h"

#include "platform/ui/View.h"

namespace ornivel {

void BaseTransitioning::applyHiddenState(ui::View& view, double width, double height) const
{
    switch (animationType) {
    case CustomAlertAnimationType::modalBottom: view.setTransform(gfx::AffineTransform::translation(0, height)); break;
    case CustomAlertAnimationType::modalLeft: view.setTransform(gfx::AffineTransform::translation(-width, 0)); break;
    case CustomAlertAnimationType::modalRight: view.setTransform(gfx::AffineTransform::translation(width, 0)); break;
    case CustomAlertAnimationType::fadeIn: view.setAlpha(0); break;
    }
}

} // namespace ornivel
