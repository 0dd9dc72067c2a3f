#pragma once

#include <functional>

namespace ui {

// Groups layer changes. Property changes never animate by themselves here
// (implicit animations are off), so a transaction's job is to say when the
// explicit animations added inside it have all stopped: the completion
// block runs then, or in the next turn when none was added.
class Transaction {
public:
    static void begin();
    static void commit();
    static void setCompletionBlock(std::function<void()>);
    // Kept for callers that turn implicit animations off; they are always off.
    static void setDisableActions(bool) { }
    static bool disableActions() { return true; }

    // For Layer::addAnimation: a callback to chain into the animation's stop,
    // or null outside a transaction.
    static std::function<void(bool)> animationAdded();
};

}
