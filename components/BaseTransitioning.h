#pragma once

#include "components/CustomAlertAnimationType.h"
#include "platform/base/Clock.h"

namespace ui {
class View;
}

// What both alert transitions share: the animation type, the duration, and
// the hidden state of the body that they animate from or to.
namespace ornivel {

class BaseTransitioning {
public:
    BaseTransitioning(CustomAlertAnimationType animationType, base::TimeInterval duration)
        : animationType(animationType)
        , duration(duration)
    {
    }
    virtual ~BaseTransitioning() = default;

    CustomAlertAnimationType animationType;
    base::TimeInterval duration;

    // Moves the view just off the screen (width and height of the alert's root view), or hides it for a fade.
    void applyHiddenState(ui::View&, double width, double height) const;
};

} // namespace ornivel
