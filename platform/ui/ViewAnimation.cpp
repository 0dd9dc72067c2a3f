// The machinery behind View::animate: animation blocks and their options.
#include "platform/ui/ViewAnimation.h"

#include "platform/base/RunLoop.h"
#include "platform/ui/Layer.h"

#include <limits>
#include <vector>

namespace ui {

namespace {

// Turns property changes made while a block runs into layer animations, and calls the block's
// completion after the last of them stops. ViewAnimation::run pushes a Frame, calls the block and
// pops the frame; meanwhile view setters reach propertyChanged, which takes its timing from the
// innermost frame and counts each new animation in that frame's Group. Every animation's didStop
// holds the Group, so the count outlives the frame. The frame stack and the observer are unlocked
// statics shared by all callers.
struct Group {
    int pending { 0 };
    // One interrupted animation makes this false for good, whatever the later ones report.
    bool finished { true };
    bool blockDone { false };
    std::function<void(bool)> completion;

    void oneStopped(bool didFinish)
    {
        --pending;
        if (!didFinish)
            finished = false;
        finishIfDone();
    }
    void finishIfDone()
    {
        // blockDone holds the callback back while the block still runs: an animation could stop
        // before the next one is added and bring pending to 0 too early.
        if (!blockDone || pending > 0 || !completion)
            return;
        // Taken out before the call, so a callback that leads back here can't run twice. A
        // moved-from std::function has unspecified content, hence the explicit reset.
        auto callback = std::move(completion);
        completion = nullptr;
        callback(finished);
    }
};

struct Frame {
    ViewAnimation::Parameters parameters;
    std::shared_ptr<Group> group;
    bool disabled { false };
};

// The blocks being run, innermost last. Only alive during a call, on the main thread.
std::vector<Frame>& frames()
{
    static std::vector<Frame> stack;
    return stack;
}

std::function<void(Layer&, const std::string&)>& observer()
{
    static std::function<void(Layer&, const std::string&)> callback;
    return callback;
}

bool isMoving(const Layer& layer, std::string_view keyPath)
{
    for (auto& key : layer.animationKeys())
        if (auto running = layer.animation(key); running && running->keyPath == keyPath)
            return true;
    return false;
}

TimingFunction curveFor(ViewAnimationOptions options)
{
    // CurveLinear with TransitionCrossDissolve is 0x530000: the shift gives 0x53 and the mask
    // drops the transition, leaving 3.
    switch ((static_cast<std::uint32_t>(options) >> 16) & 0xF) {
    case 1:
        return TimingFunction::easeIn();
    case 2:
        return TimingFunction::easeOut();
    case 3:
        return TimingFunction::linear();
    default:
        return TimingFunction::easeInEaseOut();
    }
}

}

void ViewAnimation::run(const Parameters& parameters, const std::function<void()>& animations,
    std::function<void(bool)> completion)
{
    auto group = std::make_shared<Group>();
    group->completion = std::move(completion);
    frames().push_back({ parameters, group, false });
    if (animations)
        animations();
    frames().pop_back();
    group->blockDone = true;
    if (group->pending == 0 && group->completion) {
        // Nothing animated: completion comes after the delay, finished.
        auto callback = std::move(group->completion);
        group->completion = nullptr;
        // The lambda holds the group so that the pointer passed as the target stays valid until
        // the delayed call.
        base::RunLoop::main().perform(group.get(), "viewAnimationCompletion", parameters.delay,
            [callback, group] { callback(true); });
    }
}

void ViewAnimation::withoutAnimation(const std::function<void()>& changes)
{
    // Only the innermost frame counts, so this one hides an outer block; a run called inside
    // changes animates again.
    frames().push_back({ {}, nullptr, true });
    changes();
    frames().pop_back();
}

bool ViewAnimation::isAnimating()
{
    return !frames().empty() && !frames().back().disabled;
}

void ViewAnimation::setObserver(std::function<void(Layer&, const std::string&)> callback)
{
    observer() = std::move(callback);
}

void ViewAnimation::propertyChanged(Layer& layer, std::string_view keyPath, const AnimationValue& oldModel)
{
    if (!isAnimating())
        return;
    auto to = layer.valueForKeyPath(keyPath);
    if (!to || *to == oldModel)
        return;
    const auto& frame = frames().back();
    const auto& p = frame.parameters;
    std::shared_ptr<BasicAnimation> animation;
    if (p.spring) {
        auto spring = SpringAnimation::create(std::string(keyPath));
        spring->dampingRatio = p.dampingRatio;
        spring->initialVelocity = p.initialVelocity;
        animation = spring;
    } else {
        animation = BasicAnimation::create(std::string(keyPath));
        animation->timingFunction = curveFor(p.options);
    }
    // From where the layer shows now when asked and something already moves
    // this property; else from the old model value. (The model already holds
    // the new value here, so a still property's presentation is the end.)
    AnimationValue from = oldModel;
    if (hasOption(p.options, ViewAnimationOptions::BeginFromCurrentState) && isMoving(layer, keyPath))
        if (auto current = layer.presentationValue(keyPath))
            from = *current;
    animation->fromValue = from;
    animation->toValue = *to;
    animation->duration = p.duration;
    animation->beginTime = base::Clock::current().now() + p.delay;
    // During the delay the layer shows fromValue. Without this it would show the new model value
    // first and jump back at the start.
    if (p.delay > 0)
        animation->fillMode = FillMode::Backwards;
    if (hasOption(p.options, ViewAnimationOptions::Repeat))
        animation->repeatCount = std::numeric_limits<double>::infinity();
    animation->autoreverses = hasOption(p.options, ViewAnimationOptions::Autoreverse);
    auto group = frame.group;
    // Counted before addAnimation, so that a stop reported from inside that call finds pending
    // above 0.
    ++group->pending;
    animation->didStop = [group](bool finished) { group->oneStopped(finished); };
    std::string key(keyPath);
    layer.addAnimation(animation, key);
    if (observer())
        observer()(layer, key);
}

}
