// The layer tree: geometry, contents, animatable state and its presentation, and hit testing.
#include "platform/ui/Layer.h"

#include "platform/ui/RenderTracker.h"
#include "platform/ui/Transaction.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Keeps a tree of layers whose model state changes at once, while animations alter only what is
// computed from it for a given instant. Setters store a value, mark the path up to the root as
// changed and ask RenderTracker for a render; propertyChanged serves what the layer paints,
// geometryChanged how it is placed. Added animations are copied, counted with RenderTracker and
// given a run-loop timer for their end, and presentation applies them to a copy of the state.
// Links upwards are weak, so a layer must be held by a shared_ptr, as create makes it.
template<typename T>
std::optional<T> as(const AnimationValue& value)
{
    if (auto* held = std::get_if<T>(&value))
        return *held;
    return std::nullopt;
}

}

// With bounds 100 by 50 at the origin, anchor (0.5, 0.5), no transform and position (200, 100),
// the corner (0, 0) goes to (-50, -25) and then to (150, 75).
gfx::AffineTransform geometryTransform(const LayerState& state)
{
    // Bounds origin to the anchor, then the layer transform, then to the position.
    const auto& b = state.bounds;
    auto toAnchor = gfx::AffineTransform::translation(-b.origin.x - state.anchorPoint.x * b.size.width,
        -b.origin.y - state.anchorPoint.y * b.size.height);
    gfx::AffineTransform transform;
    if (state.transform.isAffine()) {
        transform = state.transform.toAffine();
    } else {
        // Flattened onto the screen plane: depth is dropped.
        const auto& m = state.transform.m;
        transform = { m[0][0], m[0][1], m[1][0], m[1][1], m[3][0], m[3][1] };
    }
    return gfx::AffineTransform::concat(gfx::AffineTransform::concat(toAnchor, transform),
        gfx::AffineTransform::translation(state.position.x, state.position.y));
}

std::shared_ptr<Layer> Layer::create()
{
    return std::shared_ptr<Layer>(new Layer());
}

Layer::Layer() = default;

Layer::~Layer()
{
    // Timers are cancelled and the tracker's count is brought back down for animations still
    // running; their didStop callbacks are not called.
    for (auto& running : m_animations) {
        if (running.completion)
            base::RunLoop::main().cancelScheduled(running.completion);
        if (running.counted)
            RenderTracker::shared().animationStopped();
    }
}

// The superlayer comes first; a layer without one may be a mask, whose changes then travel up
// through the layer it masks.
std::shared_ptr<Layer> Layer::drawnInto() const
{
    if (auto super = m_superlayer.lock())
        return super;
    return m_maskedLayer.lock();
}

// The walk stops at the first layer already marked, which relies on a rule: a marked layer has the
// layers above it marked too. Clearing the flag on a layer while one below stays marked would stop
// later changes there from reaching the root.
void Layer::markChanged(Layer* layer)
{
    if (!layer || layer->m_subtreeChanged)
        return;
    layer->m_subtreeChanged = true;
    for (auto above = layer->drawnInto(); above && !above->m_subtreeChanged; above = above->drawnInto())
        above->m_subtreeChanged = true;
}

void Layer::propertyChanged()
{
    ++m_ownVersion;
    markChanged(this);
    RenderTracker::shared().setNeedsRender();
}

// Moving, fading or hiding a layer leaves its own painting as it was, so the mark starts at the
// layer it is drawn into and m_ownVersion stays. A root has nothing to mark but still asks for a
// render.
void Layer::geometryChanged()
{
    markChanged(drawnInto().get());
    RenderTracker::shared().setNeedsRender();
}

void Layer::setBounds(const gfx::Rect& bounds)
{
    if (m_state.bounds == bounds)
        return;
    // Taken before the new bounds are stored. A change of origin alone, as in scrolling, repaints
    // without asking for layout.
    bool resized = m_state.bounds.size != bounds.size;
    m_state.bounds = bounds;
    if (resized)
        setNeedsLayout();
    propertyChanged();
}

void Layer::setPosition(gfx::Point position)
{
    if (m_state.position == position)
        return;
    m_state.position = position;
    geometryChanged();
}

void Layer::setAnchorPoint(gfx::Point anchor)
{
    if (m_state.anchorPoint == anchor)
        return;
    m_state.anchorPoint = anchor;
    geometryChanged();
}

void Layer::setZPosition(double z)
{
    if (m_state.zPosition == z)
        return;
    m_state.zPosition = z;
    geometryChanged();
}

void Layer::setTransform(const gfx::Transform3D& transform)
{
    if (m_state.transform == transform)
        return;
    m_state.transform = transform;
    geometryChanged();
}

gfx::AffineTransform Layer::affineTransform() const
{
    return m_state.transform.toAffine();
}

void Layer::setAffineTransform(const gfx::AffineTransform& transform)
{
    setTransform(gfx::Transform3D::fromAffine(transform));
}

gfx::Rect Layer::frame() const
{
    return transformToSuperlayer().apply(m_state.bounds);
}

// Solves for bounds and position. With a plain scale of 2, anchor (0.5, 0.5) and frame (10, 20,
// 100, 40), the bounds become 50 by 20 and the position (60, 40). A rotated, skewed or zero-scaled
// layer keeps its bounds' size and only moves.
void Layer::setFrame(const gfx::Rect& frameRect)
{
    auto frame = frameRect.standardized();
    gfx::Size size = frame.size;
    if (!m_state.transform.isIdentity()) {
        // A scale keeps the frame's size once applied; other transforms keep the bounds' size.
        auto t = m_state.transform.toAffine();
        if (m_state.transform.isAffine() && t.b == 0 && t.c == 0 && t.a != 0 && t.d != 0) {
            // A side the frame keeps keeps its bounds: dividing by the scale
            // again would move them by a rounding step each time.
            auto had = m_state.bounds.size;
            auto shown = this->frame().size;
            size = { size.width == shown.width ? had.width : size.width / std::abs(t.a),
                size.height == shown.height ? had.height : size.height / std::abs(t.d) };
        } else
            size = m_state.bounds.size;
    }
    // The bounds' origin is kept, so setting the frame does not scroll the content.
    setBounds({ m_state.bounds.origin, size });
    setPosition({ frame.origin.x + m_state.anchorPoint.x * frame.size.width,
        frame.origin.y + m_state.anchorPoint.y * frame.size.height });
}

void Layer::setOpacity(double opacity)
{
    if (m_state.opacity == opacity)
        return;
    m_state.opacity = opacity;
    geometryChanged();
}

void Layer::setHidden(bool hidden)
{
    if (m_state.hidden == hidden)
        return;
    m_state.hidden = hidden;
    geometryChanged();
}

void Layer::setBackgroundColor(std::optional<gfx::Color> color)
{
    if (m_state.backgroundColor == color)
        return;
    m_state.backgroundColor = std::move(color);
    propertyChanged();
}

void Layer::setBorderWidth(double width)
{
    if (m_state.borderWidth == width)
        return;
    m_state.borderWidth = width;
    propertyChanged();
}

void Layer::setBorderColor(const gfx::Color& color)
{
    if (m_state.borderColor == color)
        return;
    m_state.borderColor = color;
    propertyChanged();
}

void Layer::setCornerRadius(double radius)
{
    if (m_state.cornerRadius == radius)
        return;
    m_state.cornerRadius = radius;
    propertyChanged();
}

void Layer::setMasksToBounds(bool masks)
{
    if (m_state.masksToBounds == masks)
        return;
    m_state.masksToBounds = masks;
    propertyChanged();
}

void Layer::setShadowColor(const gfx::Color& color)
{
    if (m_state.shadowColor == color)
        return;
    m_state.shadowColor = color;
    propertyChanged();
}

void Layer::setShadowOpacity(double opacity)
{
    if (m_state.shadowOpacity == opacity)
        return;
    m_state.shadowOpacity = opacity;
    propertyChanged();
}

void Layer::setShadowOffset(gfx::Size offset)
{
    if (m_state.shadowOffset == offset)
        return;
    m_state.shadowOffset = offset;
    propertyChanged();
}

void Layer::setShadowRadius(double radius)
{
    if (m_state.shadowRadius == radius)
        return;
    m_state.shadowRadius = radius;
    propertyChanged();
}

void Layer::setShadowPath(std::optional<gfx::Path> path)
{
    m_state.shadowPath = std::move(path);
    propertyChanged();
}

void Layer::setContents(gfx::Image image)
{
    // Images never change their pixels, so the same image draws the same.
    if (m_contents == image && m_contents.capInsets() == image.capInsets()
        && m_contents.renderingMode() == image.renderingMode())
        return;
    m_contents = std::move(image);
    propertyChanged();
}

void Layer::setContentsGravity(ContentsGravity gravity)
{
    if (m_contentsGravity == gravity)
        return;
    m_contentsGravity = gravity;
    propertyChanged();
}

void Layer::setContentsScale(double scale)
{
    if (m_contentsScale == scale)
        return;
    m_contentsScale = scale;
    propertyChanged();
}

void Layer::setMask(std::shared_ptr<Layer> mask)
{
    if (m_mask == mask)
        return;
    // The old mask must lose its back link, or its later changes would still mark this layer.
    if (m_mask && m_mask != mask)
        m_mask->m_maskedLayer.reset();
    m_mask = std::move(mask);
    if (m_mask)
        m_mask->m_maskedLayer = weak_from_this();
    propertyChanged();
}

void Layer::addSublayer(std::shared_ptr<Layer> layer)
{
    insertSublayer(std::move(layer), m_sublayers.size());
}

void Layer::insertSublayer(std::shared_ptr<Layer> layer, size_t index)
{
    if (!layer || layer.get() == this)
        return;
    // Re-inserting into the same superlayer moves it; the index counts without it.
    layer->removeFromSuperlayer();
    // Clamped after the removal, which may have shortened the list: moving A to index 2 in [A, B,
    // C] leaves [B, C] and then gives [B, C, A].
    index = std::min(index, m_sublayers.size());
    layer->m_superlayer = weak_from_this();
    m_sublayers.insert(m_sublayers.begin() + static_cast<std::ptrdiff_t>(index), std::move(layer));
    setNeedsLayout();
    propertyChanged();
}

void Layer::insertSublayer(std::shared_ptr<Layer> layer, const std::shared_ptr<Layer>& sibling, bool above)
{
    if (!layer)
        return;
    if (layer == sibling)
        return;
    // Removed before the search so that the sibling's index is already counted without the layer,
    // as the index overload expects.
    layer->removeFromSuperlayer();
    auto it = std::find(m_sublayers.begin(), m_sublayers.end(), sibling);
    if (it == m_sublayers.end()) {
        insertSublayer(std::move(layer), above ? m_sublayers.size() : 0);
        return;
    }
    auto index = static_cast<size_t>(it - m_sublayers.begin()) + (above ? 1 : 0);
    insertSublayer(std::move(layer), index);
}

void Layer::replaceSublayer(const std::shared_ptr<Layer>& old, std::shared_ptr<Layer> replacement)
{
    auto it = std::find(m_sublayers.begin(), m_sublayers.end(), old);
    if (it == m_sublayers.end())
        return;
    auto index = static_cast<size_t>(it - m_sublayers.begin());
    old->removeFromSuperlayer();
    insertSublayer(std::move(replacement), index);
}

void Layer::removeFromSuperlayer()
{
    if (auto super = m_superlayer.lock())
        super->detachSublayer(*this);
    m_superlayer.reset();
}

void Layer::detachSublayer(Layer& layer)
{
    auto it = std::find_if(m_sublayers.begin(), m_sublayers.end(), [&](auto& l) { return l.get() == &layer; });
    if (it == m_sublayers.end())
        return;
    // Keep the layer alive until it is unlinked.
    auto keep = *it;
    m_sublayers.erase(it);
    keep->m_superlayer.reset();
    propertyChanged();
}

void Layer::removeAllSublayers()
{
    // A copy, because each removal edits m_sublayers through detachSublayer; it also keeps the
    // layers alive through the loop.
    auto sublayers = m_sublayers;
    for (auto& layer : sublayers)
        layer->removeFromSuperlayer();
}

bool Layer::isDescendant(const Layer& ancestor) const
{
    for (auto layer = m_superlayer.lock(); layer; layer = layer->m_superlayer.lock())
        if (layer.get() == &ancestor)
            return true;
    return false;
}

void Layer::setNeedsDisplay()
{
    m_needsDisplay = true;
    propertyChanged();
}

void Layer::displayIfNeeded()
{
    if (!m_needsDisplay)
        return;
    // Cleared before display so that a request made while drawing stays set for the next pass.
    m_needsDisplay = false;
    display();
}

void Layer::display() { }

void Layer::drawInContext(gfx::Context&) { }

void Layer::setNeedsLayout()
{
    m_needsLayout = true;
    // A layout moves sublayers, which mark themselves; what the layer paints
    // itself changes only if it draws in its own space.
    ++m_layoutRequests;
    markChanged(this);
    RenderTracker::shared().setNeedsRender();
}

void Layer::layoutIfNeeded()
{
    if (m_needsLayout) {
        m_needsLayout = false;
        layoutSublayers();
    }
    // Copied after the layer's own layout, so sublayers it added are laid out in this pass, and so
    // a sublayer's layout can change the list without breaking the loop.
    auto sublayers = m_sublayers;
    for (auto& layer : sublayers)
        layer->layoutIfNeeded();
}

void Layer::layoutSublayers()
{
    if (m_delegate)
        m_delegate->layoutSublayers(*this);
}

gfx::AffineTransform Layer::transformToSuperlayer() const
{
    return geometryTransform(m_state);
}

gfx::AffineTransform Layer::transformToRoot() const
{
    // Goes child first, then through the superlayers, and takes in the root's own transform, so
    // the result is in the space the root is placed in. Model values are used, not animated ones.
    auto transform = transformToSuperlayer();
    for (auto layer = m_superlayer.lock(); layer; layer = layer->m_superlayer.lock())
        transform = gfx::AffineTransform::concat(transform, layer->transformToSuperlayer());
    return transform;
}

// Both layers go by way of the space outside their root, so a null target asks for that space
// itself.
gfx::Point Layer::convertPoint(gfx::Point point, const Layer* to) const
{
    auto screen = transformToRoot().apply(point);
    if (!to)
        return screen;
    return to->transformToRoot().inverted().apply(screen);
}

gfx::Rect Layer::convertRect(const gfx::Rect& rect, const Layer* to) const
{
    auto transform = transformToRoot();
    if (to)
        transform = gfx::AffineTransform::concat(transform, to->transformToRoot().inverted());
    return transform.apply(rect);
}

bool Layer::containsPoint(gfx::Point point) const
{
    return m_state.bounds.contains(point);
}

// Takes a point in the superlayer's space and works on model values, so an animating layer is hit
// where its model places it, not where it is shown. The last sublayer is asked first, and without
// masksToBounds a sublayer can be hit outside this layer's bounds.
std::shared_ptr<Layer> Layer::hitTest(gfx::Point pointInSuperlayer)
{
    if (m_state.hidden || m_state.opacity <= 0)
        return nullptr;
    auto local = transformToSuperlayer().inverted().apply(pointInSuperlayer);
    bool inside = containsPoint(local);
    if (m_state.masksToBounds && !inside)
        return nullptr;
    for (auto it = m_sublayers.rbegin(); it != m_sublayers.rend(); ++it)
        if (auto hit = (*it)->hitTest(local))
            return hit;
    return inside ? shared_from_this() : nullptr;
}

// Animations.

void Layer::addAnimation(std::shared_ptr<Animation> animation, std::string key)
{
    if (!animation)
        return;
    // The layer keeps its own copy because it fills in the begin time and wraps didStop, which
    // must not show in the caller's object.
    auto copy = animation->clone();
    // Zero or less means start now, while a positive value is kept as a clock time: at 12.5, 0
    // becomes 12.5 and 14 stays 14.
    if (copy->beginTime <= 0)
        copy->beginTime = base::Clock::current().now() + std::max(0.0, copy->beginTime);
    // When Transaction hands back a tracker, it is told of the stop after the animation's own
    // callback, whether the animation finished or was cut short.
    if (auto tracker = Transaction::animationAdded()) {
        auto ownStop = std::move(copy->didStop);
        copy->didStop = [ownStop, tracker](bool finished) {
            if (ownStop)
                ownStop(finished);
            tracker(finished);
        };
    }
    // Generated keys let unnamed animations run side by side; a reused key replaces the animation
    // that held it.
    if (key.empty())
        key = "animation-" + std::to_string(m_nextAnimationKey++);
    removeAnimation(key);

    // The true here marks the entry as counted and pairs with animationStarted; clearing it goes
    // with animationStopped, so the tracker's count balances.
    RunningAnimation running { key, copy, 0, true };
    RenderTracker::shared().animationStarted();
    scheduleCompletion(running);
    m_animations.push_back(std::move(running));
    propertyChanged();
}

void Layer::scheduleCompletion(RunningAnimation& running)
{
    if (running.completion)
        base::RunLoop::main().cancelScheduled(running.completion);
    running.completion = 0;
    auto end = running.animation->endTime();
    // A forever-repeating or held animation has no end to wait for.
    if (!std::isfinite(end) || running.animation->pausedElapsed)
        return;
    // The timer holds the layer weakly so as not to prolong its life, and names the animation by
    // key and object, since entries in m_animations move about.
    std::weak_ptr<Layer> weak = weak_from_this();
    auto key = running.key;
    auto animation = running.animation;
    running.completion = base::RunLoop::main().scheduleAt(base::Clock::toTicks(end), [weak, key, animation] {
        if (auto layer = weak.lock())
            layer->animationFinished(key, animation);
    });
}

void Layer::pauseAnimation(std::string_view key, base::TimeInterval elapsed)
{
    for (auto& running : m_animations) {
        if (running.key != key)
            continue;
        // With an elapsed time held, scheduleCompletion cancels the timer and sets no new one, so
        // a paused animation does not finish.
        running.animation->pausedElapsed = elapsed;
        scheduleCompletion(running);
        propertyChanged();
    }
}

void Layer::resumeAnimation(std::string_view key, base::TimeInterval elapsed, bool backwards)
{
    for (auto& running : m_animations) {
        if (running.key != key)
            continue;
        auto& animation = *running.animation;
        auto now = base::Clock::current().now();
        animation.pausedElapsed.reset();
        if (backwards) {
            animation.beginTime = now;
            animation.reversedFrom = elapsed;
        } else {
            // The begin time is set back by what has already played: resuming at 10 with 0.3
            // elapsed gives 9.7.
            animation.beginTime = now - elapsed;
            animation.reversedFrom.reset();
        }
        scheduleCompletion(running);
        propertyChanged();
    }
}

void Layer::animationFinished(const std::string& key, const std::shared_ptr<Animation>& animation)
{
    // The object is compared as well as the key, so a late timer cannot finish a newer animation
    // under the same key.
    auto it = std::find_if(m_animations.begin(), m_animations.end(),
        [&](auto& running) { return running.key == key && running.animation == animation; });
    if (it == m_animations.end())
        return;
    it->completion = 0;
    if (it->counted) {
        // From here stopAnimation will neither tell the tracker nor call didStop, so removing the
        // finished animation later reports nothing more.
        it->counted = false;
        RenderTracker::shared().animationStopped();
    }
    // Forwards and Both keep the entry even when removal was asked for, so presentation goes on
    // consulting it after the end.
    if (animation->removedOnCompletion && animation->fillMode != FillMode::Forwards
        && animation->fillMode != FillMode::Both)
        m_animations.erase(it);
    propertyChanged();
    // Last, because the callback may add or remove animations and so upset the iterator.
    if (animation->didStop)
        animation->didStop(true);
}

void Layer::stopAnimation(RunningAnimation& running, bool finished)
{
    if (running.completion)
        base::RunLoop::main().cancelScheduled(running.completion);
    running.completion = 0;
    // An animation that has already finished is no longer counted, so its didStop is not posted
    // again.
    if (running.counted) {
        running.counted = false;
        RenderTracker::shared().animationStopped();
        // Told in a later turn, as an interrupted animation is.
        if (auto callback = running.animation->didStop)
            base::RunLoop::main().post([callback, finished] { callback(finished); });
    }
}

// Gives the layer's own copy, not the object passed to addAnimation, and null for an unknown key.
std::shared_ptr<Animation> Layer::animation(std::string_view key) const
{
    for (auto& running : m_animations)
        if (running.key == key)
            return running.animation;
    return nullptr;
}

std::vector<std::string> Layer::animationKeys() const
{
    std::vector<std::string> keys;
    for (auto& running : m_animations)
        keys.push_back(running.key);
    return keys;
}

void Layer::removeAnimation(std::string_view key)
{
    auto it = std::find_if(m_animations.begin(), m_animations.end(), [&](auto& running) { return running.key == key; });
    if (it == m_animations.end())
        return;
    auto running = std::move(*it);
    m_animations.erase(it);
    stopAnimation(running, false);
    propertyChanged();
}

void Layer::removeAllAnimations()
{
    auto animations = std::move(m_animations);
    m_animations.clear();
    for (auto& running : animations)
        stopAnimation(running, false);
    propertyChanged();
}

// Works as a pair with applyValue: a key path added here needs a branch there before it can be
// animated. Unknown paths give nullopt, on which presentation skips the animation.
std::optional<AnimationValue> Layer::stateValue(const LayerState& s, std::string_view key)
{
    if (key == "position")
        return s.position;
    if (key == "position.x")
        return s.position.x;
    if (key == "position.y")
        return s.position.y;
    if (key == "bounds")
        return s.bounds;
    if (key == "bounds.size")
        return s.bounds.size;
    if (key == "bounds.origin")
        return s.bounds.origin;
    if (key == "anchorPoint")
        return s.anchorPoint;
    if (key == "zPosition")
        return s.zPosition;
    if (key == "transform")
        return s.transform;
    // The combined scale reads as the x scale alone, while applyValue sets both axes from it.
    if (key == "transform.scale" || key == "transform.scale.x")
        return s.transform.toAffine().xScale();
    if (key == "transform.scale.y")
        return s.transform.toAffine().yScale();
    if (key == "transform.rotation" || key == "transform.rotation.z")
        return s.transform.toAffine().rotationAngle();
    if (key == "opacity")
        return s.opacity;
    // No colour reads as clear, so a background can be animated from nothing.
    if (key == "backgroundColor")
        return s.backgroundColor.value_or(gfx::Color::clear());
    if (key == "borderWidth")
        return s.borderWidth;
    if (key == "borderColor")
        return s.borderColor;
    if (key == "cornerRadius")
        return s.cornerRadius;
    if (key == "shadowColor")
        return s.shadowColor;
    if (key == "shadowOpacity")
        return s.shadowOpacity;
    if (key == "shadowOffset")
        return s.shadowOffset;
    if (key == "shadowRadius")
        return s.shadowRadius;
    return std::nullopt;
}

void Layer::applyValue(LayerState& s, std::string_view key, const AnimationValue& value)
{
    // Each branch needs the value to hold the type of its key path; a mismatch falls through and
    // leaves the state untouched.
    auto number = as<double>(value);
    auto point = as<gfx::Point>(value);
    auto color = as<gfx::Color>(value);
    if (key == "position" && point)
        s.position = *point;
    else if (key == "position.x" && number)
        s.position.x = *number;
    else if (key == "position.y" && number)
        s.position.y = *number;
    else if (key == "bounds" && as<gfx::Rect>(value))
        s.bounds = *as<gfx::Rect>(value);
    else if (key == "bounds.size" && as<gfx::Size>(value))
        s.bounds.size = *as<gfx::Size>(value);
    else if (key == "bounds.origin" && point)
        s.bounds.origin = *point;
    else if (key == "anchorPoint" && point)
        s.anchorPoint = *point;
    else if (key == "zPosition" && number)
        s.zPosition = *number;
    else if (key == "transform" && as<gfx::Transform3D>(value))
        s.transform = *as<gfx::Transform3D>(value);
    else if ((key == "transform.scale" || key == "transform.scale.x" || key == "transform.scale.y") && number) {
        // Replaces the scale of the model transform, keeping its rotation and translation.
        auto t = s.transform.toAffine();
        // The transform is taken apart and rebuilt as scale, rotation, translation. With x scale 2
        // and y scale 1, a value of 3 gives (3, 3) for transform.scale, (3, 1) for
        // transform.scale.x and (2, 3) for transform.scale.y. Skew and depth are not carried over.
        double angle = t.rotationAngle();
        double sx = key == "transform.scale.y" ? t.xScale() : *number;
        double sy = key == "transform.scale.x" ? t.yScale() : *number;
        auto result = gfx::AffineTransform::concat(gfx::AffineTransform::concat(gfx::AffineTransform::scale(sx, sy),
                                                       gfx::AffineTransform::rotation(angle)),
            gfx::AffineTransform::translation(t.tx, t.ty));
        s.transform = gfx::Transform3D::fromAffine(result);
    } else if ((key == "transform.rotation" || key == "transform.rotation.z") && number) {
        // Rebuilt in the same way with the angle replaced, not added to: a value of 0.5 on a layer
        // turned by 0.2 gives 0.5.
        auto t = s.transform.toAffine();
        auto result = gfx::AffineTransform::concat(
            gfx::AffineTransform::concat(gfx::AffineTransform::scale(t.xScale(), t.yScale()),
                gfx::AffineTransform::rotation(*number)),
            gfx::AffineTransform::translation(t.tx, t.ty));
        s.transform = gfx::Transform3D::fromAffine(result);
    } else if (key == "opacity" && number)
        s.opacity = *number;
    else if (key == "backgroundColor" && color)
        s.backgroundColor = *color;
    else if (key == "borderWidth" && number)
        s.borderWidth = *number;
    else if (key == "borderColor" && color)
        s.borderColor = *color;
    else if (key == "cornerRadius" && number)
        s.cornerRadius = *number;
    else if (key == "shadowColor" && color)
        s.shadowColor = *color;
    else if (key == "shadowOpacity" && number)
        s.shadowOpacity = *number;
    else if (key == "shadowOffset" && as<gfx::Size>(value))
        s.shadowOffset = *as<gfx::Size>(value);
    else if (key == "shadowRadius" && number)
        s.shadowRadius = *number;
}

std::optional<AnimationValue> Layer::valueForKeyPath(std::string_view keyPath) const
{
    return stateValue(m_state, keyPath);
}

LayerState Layer::presentation() const
{
    LayerState state = m_state;
    if (m_animations.empty())
        return state;
    auto now = base::Clock::current().now();
    for (auto& running : m_animations) {
        auto& animation = *running.animation;
        // Read from the running result, not from m_state, so a later animation builds on or
        // overrides an earlier one for the same path.
        auto model = stateValue(state, animation.keyPath);
        if (!model)
            continue;
        if (auto value = animation.valueAt(animation.elapsedAt(now), *model))
            applyValue(state, animation.keyPath, *value);
    }
    return state;
}

std::optional<AnimationValue> Layer::presentationValue(std::string_view keyPath) const
{
    // Going through presentation lets a path pick up animations of a related one: position.x
    // reflects an animation of position.
    if (stateValue(m_state, keyPath))
        return stateValue(presentation(), keyPath);
    // Paths outside LayerState start from valueForKeyPath and take only animations with exactly
    // the same path; the implementation here knows just the state's paths, so with it they end in
    // nullopt.
    auto model = valueForKeyPath(keyPath);
    if (!model)
        return std::nullopt;
    auto value = *model;
    auto now = base::Clock::current().now();
    for (auto& running : m_animations) {
        if (running.animation->keyPath != keyPath)
            continue;
        if (auto animated = running.animation->valueAt(running.animation->elapsedAt(now), value))
            value = *animated;
    }
    return value;
}

double Layer::presentedDouble(std::string_view keyPath, double model) const
{
    // Spares the copying and lookup when nothing can differ from the model.
    if (m_animations.empty())
        return model;
    auto value = presentationValue(keyPath);
    if (value)
        if (auto* number = std::get_if<double>(&*value))
            return *number;
    return model;
}

gfx::Color Layer::presentedColor(std::string_view keyPath, const gfx::Color& model) const
{
    if (m_animations.empty())
        return model;
    auto value = presentationValue(keyPath);
    if (value)
        if (auto* color = std::get_if<gfx::Color>(&*value))
            return *color;
    // Reached when the path is unknown or its value is not a colour.
    return model;
}

}
