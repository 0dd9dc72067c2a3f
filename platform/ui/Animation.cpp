// An animation of one layer property over time, read on base::Clock.
#include "platform/ui/Animation.h"

#include <algorithm>
#include <cmath>

namespace ui {

base::TimeInterval Animation::activeDuration() const
{
    // A repeat count of zero still plays once. A duration of 0.25 with two repeats and autoreverse
    // is active for 0.25 * 2 * 2 = 1 second.
    double repeats = repeatCount > 0 ? repeatCount : 1;
    return duration * repeats * (autoreverses ? 2 : 1);
}

std::optional<double> Animation::progressAt(base::TimeInterval elapsed) const
{
    double active = activeDuration();
    if (elapsed < 0) {
        if (fillMode == FillMode::Backwards || fillMode == FillMode::Both)
            return curve(0);
        return std::nullopt;
    }
    if (elapsed >= active) {
        // An animation that is not removed on completion holds its end value whatever its fill
        // mode. With autoreverse that end is the starting point.
        if (fillMode == FillMode::Forwards || fillMode == FillMode::Both || !removedOnCompletion) {
            if (autoreverses)
                return curve(0);
            return curve(1);
        }
        return std::nullopt;
    }
    if (duration <= 0)
        return curve(1);
    double cycle = elapsed / duration;
    double whole = std::floor(cycle);
    // Only the part within the current repeat counts: a duration of 2 at elapsed 5 gives cycle 2.5
    // and time 0.5.
    double time = cycle - whole;
    if (autoreverses) {
        // Even half-cycles run forward, odd ones back.
        double half = std::floor(elapsed / duration);
        time = elapsed / duration - half;
        // With a duration of 1, elapsed 1.25 lies in half-cycle 1, so 0.25 turns into 0.75 on the
        // way back.
        if (static_cast<long long>(half) % 2 == 1)
            time = 1 - time;
    }
    return curve(time);
}

std::shared_ptr<BasicAnimation> BasicAnimation::create(std::string keyPath)
{
    auto animation = std::make_shared<BasicAnimation>();
    animation->keyPath = std::move(keyPath);
    return animation;
}

std::optional<AnimationValue> BasicAnimation::valueAt(base::TimeInterval elapsed, const AnimationValue& model) const
{
    auto progress = progressAt(elapsed);
    if (!progress)
        return std::nullopt;
    return interpolate(fromValue.value_or(model), toValue.value_or(model), *progress);
}

std::shared_ptr<SpringAnimation> SpringAnimation::create(std::string keyPath)
{
    auto animation = std::make_shared<SpringAnimation>();
    animation->keyPath = std::move(keyPath);
    return animation;
}

double SpringAnimation::curve(double time) const
{
    // The formula below still leaves a small remainder at the end; returning 1 here makes the
    // spring land exactly on its target.
    if (time >= 1 || duration <= 0)
        return 1;
    if (time <= 0)
        return 0;
    // Displacement from the target, starting at -1 with the given velocity,
    // with a stiffness chosen so that it has settled to 0.1 % at the end.
    double seconds = time * duration;
    // The lower bound keeps the division below finite; ratios above 1 are treated as critical
    // damping.
    double zeta = std::clamp(dampingRatio, 0.05, 1.0);
    // The decay exp(-zeta * omega * t) is then exactly 1/1000 at t = duration.
    double omega = std::log(1000.0) / (zeta * duration);
    double displacement;
    if (zeta < 1) {
        double damped = omega * std::sqrt(1 - zeta * zeta);
        // Chosen so that the slope at time zero equals initialVelocity.
        double b = (initialVelocity - zeta * omega) / damped;
        displacement = std::exp(-zeta * omega * seconds) * (-std::cos(damped * seconds) + b * std::sin(damped * seconds));
    } else {
        // Critical damping has an extra linear term, so it needs a larger constant: with no
        // initial velocity, (1 + 9.23) * exp(-9.23) is about 0.001.
        omega = 9.23 / duration;
        displacement = std::exp(-omega * seconds) * (-1 + (initialVelocity - omega) * seconds);
    }
    return 1 + displacement;
}

std::shared_ptr<KeyframeAnimation> KeyframeAnimation::create(std::string keyPath)
{
    auto animation = std::make_shared<KeyframeAnimation>();
    animation->keyPath = std::move(keyPath);
    return animation;
}

std::optional<AnimationValue> KeyframeAnimation::valueAt(base::TimeInterval elapsed, const AnimationValue&) const
{
    auto progress = progressAt(elapsed);
    if (!progress || values.empty())
        return std::nullopt;
    // Returning here also keeps the even spacing below from dividing by zero.
    if (values.size() == 1)
        return values.front();
    std::vector<double> times = keyTimes;
    // Key times count only when there is one for each value. Otherwise three values fall at 0, 0.5
    // and 1.
    if (times.size() != values.size()) {
        times.clear();
        for (size_t i = 0; i < values.size(); ++i)
            times.push_back(static_cast<double>(i) / static_cast<double>(values.size() - 1));
    }
    double p = *progress;
    if (p <= times.front())
        return values.front();
    for (size_t i = 1; i < values.size(); ++i) {
        if (p <= times[i]) {
            double span = times[i] - times[i - 1];
            // Progress within this segment: with times 0, 0.5 and 1, p = 0.75 lies halfway between
            // the second and third values.
            double local = span > 0 ? (p - times[i - 1]) / span : 1;
            return interpolate(values[i - 1], values[i], local);
        }
    }
    // Reached when progress lies beyond the last key time.
    return values.back();
}

std::shared_ptr<TransitionAnimation> TransitionAnimation::create()
{
    return std::make_shared<TransitionAnimation>();
}

std::optional<AnimationValue> TransitionAnimation::valueAt(base::TimeInterval elapsed, const AnimationValue&) const
{
    auto progress = progressAt(elapsed);
    if (!progress)
        return std::nullopt;
    // The value is the dissolve's own progress, so the layer's model value plays no part.
    return *progress;
}

}
