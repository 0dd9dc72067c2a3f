#pragma once

#include "platform/ui/AnimationValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ui {

class Layer;

// Options of view animations. The curve occupies bits 16–19 and the
// transition bits 20–23, as one value each.
enum class ViewAnimationOptions : std::uint32_t {
    None = 0,
    LayoutSubviews = 1 << 0,
    AllowUserInteraction = 1 << 1,
    BeginFromCurrentState = 1 << 2,
    Repeat = 1 << 3,
    Autoreverse = 1 << 4,
    CurveEaseInOut = 0 << 16,
    CurveEaseIn = 1 << 16,
    CurveEaseOut = 2 << 16,
    CurveLinear = 3 << 16,
    TransitionNone = 0 << 20,
    TransitionCrossDissolve = 5 << 20,
};

constexpr ViewAnimationOptions operator|(ViewAnimationOptions a, ViewAnimationOptions b)
{
    return static_cast<ViewAnimationOptions>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool hasOption(ViewAnimationOptions set, ViewAnimationOptions option)
{
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(option)) != 0;
}

// The machinery behind View::animate: while an animation block runs, view
// property changes are turned into layer animations from the old value to
// the new one, and the block's completion runs once all of them stopped.
class ViewAnimation {
public:
    struct Parameters {
        double duration { 0.2 };
        double delay { 0 };
        ViewAnimationOptions options { ViewAnimationOptions::None };
        bool spring { false };
        double dampingRatio { 1 };
        double initialVelocity { 0 };
    };

    // Runs `animations`, animating the view changes it makes; calls
    // `completion` (finished: no animation was interrupted) when done.
    static void run(const Parameters&, const std::function<void()>& animations, std::function<void(bool)> completion);
    // Runs `changes` with no animation, even inside an animation block.
    static void withoutAnimation(const std::function<void()>& changes);
    static bool isAnimating();

    // Called by view setters: the layer's `keyPath` changes from `from` to
    // its current model value.
    static void propertyChanged(Layer&, std::string_view keyPath, const AnimationValue& from);

    // Collects every layer animation a block adds, for interactive transitions.
    static void setObserver(std::function<void(Layer&, const std::string&)>);
};

}
