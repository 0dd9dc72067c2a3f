#pragma once

#include "platform/base/Clock.h"
#include "platform/gfx/Image.h"
#include "platform/ui/AnimationValue.h"
#include "platform/ui/TimingFunction.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// What an animation does with its values before it starts and after it ends.
enum class FillMode { Removed, Forwards, Backwards, Both };

// An animation of one layer property over time, read on base::Clock. A layer
// copies an animation when it is added, so changing this object afterwards
// does nothing to the running one.
class Animation {
public:
    virtual ~Animation() = default;
    virtual std::shared_ptr<Animation> clone() const = 0;

    // The animated property ("position", "opacity", "transform.rotation.z" …).
    std::string keyPath;
    base::TimeInterval duration { 0.25 };
    // Clock time at which the animation starts; 0 means when it is added.
    base::TimeInterval beginTime { 0 };
    TimingFunction timingFunction { TimingFunction::linear() };
    double repeatCount { 0 };
    bool autoreverses { false };
    FillMode fillMode { FillMode::Removed };
    bool removedOnCompletion { true };
    // Told once the animation stops: finished is false when it was removed
    // or replaced before its end.
    std::function<void(bool finished)> didStop;

    // Held at this local time (interactive transitions), or running.
    std::optional<base::TimeInterval> pausedElapsed;
    // When set, local time runs backwards from this value, starting at beginTime.
    std::optional<base::TimeInterval> reversedFrom;
    // Local time at clock time `now`.
    base::TimeInterval elapsedAt(base::TimeInterval now) const
    {
        if (pausedElapsed)
            return *pausedElapsed;
        if (reversedFrom)
            return *reversedFrom - (now - beginTime);
        return now - beginTime;
    }
    // Clock time at which the animation ends.
    base::TimeInterval endTime() const { return reversedFrom ? beginTime + *reversedFrom : beginTime + activeDuration(); }

    // Time the animation is active for, repeats and reversal included.
    base::TimeInterval activeDuration() const;
    // Progress 0…1 along the curve at local time `elapsed` since beginTime,
    // or nullopt when the animation does not apply then.
    std::optional<double> progressAt(base::TimeInterval elapsed) const;

    // The animated value at `elapsed`, given the model value the layer holds.
    virtual std::optional<AnimationValue> valueAt(base::TimeInterval elapsed, const AnimationValue& model) const = 0;

protected:
    // Maps linear time (0…1) to progress; springs override.
    virtual double curve(double time) const { return timingFunction.evaluate(time); }
};

// From one value to another. A missing fromValue starts at the model value,
// a missing toValue ends at it.
class BasicAnimation : public Animation {
public:
    static std::shared_ptr<BasicAnimation> create(std::string keyPath);
    std::shared_ptr<Animation> clone() const override { return std::make_shared<BasicAnimation>(*this); }
    std::optional<AnimationValue> valueAt(base::TimeInterval elapsed, const AnimationValue& model) const override;

    std::optional<AnimationValue> fromValue;
    std::optional<AnimationValue> toValue;
};

// A damped spring from fromValue to toValue. Given a damping ratio (1 is
// critically damped, below 1 overshoots) and the duration it should settle
// in, as view spring animations are; the curve reaches exactly 1 at the end.
class SpringAnimation : public BasicAnimation {
public:
    static std::shared_ptr<SpringAnimation> create(std::string keyPath);
    std::shared_ptr<Animation> clone() const override { return std::make_shared<SpringAnimation>(*this); }

    double dampingRatio { 1 };
    // In units of the whole change per second, as view springs take it.
    double initialVelocity { 0 };

protected:
    double curve(double time) const override;
};

// Through a list of values at key times (0…1; evenly spaced when empty).
class KeyframeAnimation : public Animation {
public:
    static std::shared_ptr<KeyframeAnimation> create(std::string keyPath);
    std::shared_ptr<Animation> clone() const override { return std::make_shared<KeyframeAnimation>(*this); }
    std::optional<AnimationValue> valueAt(base::TimeInterval elapsed, const AnimationValue& model) const override;

    std::vector<AnimationValue> values;
    std::vector<double> keyTimes;
};

// A cross-dissolve from a picture of the layer taken before a change to the
// layer as it is now. keyPath is unused.
class TransitionAnimation : public Animation {
public:
    static std::shared_ptr<TransitionAnimation> create();
    std::shared_ptr<Animation> clone() const override { return std::make_shared<TransitionAnimation>(*this); }
    std::optional<AnimationValue> valueAt(base::TimeInterval elapsed, const AnimationValue& model) const override;

    // The layer's look before the change, drawn over its bounds.
    gfx::Image fromImage;
};

}
