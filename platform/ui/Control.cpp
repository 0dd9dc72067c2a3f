// Controls: targets and actions per event, states and touch tracking.
#include "platform/ui/Control.h"

#include "platform/ui/Event.h"
#include "platform/ui/Touch.h"

#include <algorithm>

namespace ui {

std::shared_ptr<Control> Control::create(gfx::Rect frame)
{
    // Gives make_shared a public constructor, as the control's own is protected.
    struct Made : Control {
        explicit Made(gfx::Rect f) : Control(f) { }
    };
    return std::make_shared<Made>(frame);
}

Control::Control(gfx::Rect frame) : View(frame) { }

void Control::setEnabled(bool enabled)
{
    // Setting the same value again ends here, so stateDidChange runs for real changes alone.
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // Written directly and not through setHighlighted, so disabling a highlighted control reports
    // one change instead of two.
    if (!enabled)
        m_highlighted = false;
    stateDidChange();
}

void Control::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    stateDidChange();
}

void Control::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    stateDidChange();
}

// Flags combine: a disabled and selected control gives 2 | 4 = 6. Normal is zero, the absence of
// the other three.
ControlState Control::state() const
{
    auto state = ControlState::Normal;
    if (m_highlighted)
        state = state | ControlState::Highlighted;
    if (!m_enabled)
        state = state | ControlState::Disabled;
    if (m_selected)
        state = state | ControlState::Selected;
    return state;
}

void Control::addTarget(const void* target, ControlEvent events, Action action)
{
    // Registrations are not merged, so adding the same target and action twice runs the action
    // twice. The shared pointer lets sendActions hold an action after its registration is gone.
    m_actions.push_back({ target, events, std::make_shared<Action>(std::move(action)) });
}

void Control::removeTarget(const void* target, ControlEvent events)
{
    auto mask = static_cast<std::uint32_t>(events);
    // Clears just the given bits: a registration for TouchDown and TouchUpInside (65) that loses
    // TouchDown (1) stays registered with 64.
    for (auto& registration : m_actions)
        if (!target || registration.target == target)
            registration.events = static_cast<ControlEvent>(static_cast<std::uint32_t>(registration.events) & ~mask);
    // Those left with no event could never match again, so they are dropped.
    std::erase_if(m_actions, [](const Registration& r) { return r.events == ControlEvent::None; });
}

bool Control::hasActions(ControlEvent events) const
{
    return std::ranges::any_of(m_actions, [events](const Registration& r) { return intersects(r.events, events); });
}

std::vector<const void*> Control::allTargets() const
{
    std::vector<const void*> targets;
    // Lists each target once, in order of first registration.
    for (auto& registration : m_actions)
        if (std::ranges::find(targets, registration.target) == targets.end())
            targets.push_back(registration.target);
    return targets;
}

ControlEvent Control::allControlEvents() const
{
    auto events = ControlEvent::None;
    for (auto& registration : m_actions)
        events = events | registration.events;
    return events;
}

void Control::sendActions(ControlEvent events)
{
    // Copies, so an action may add or remove targets (or release the control).
    auto keepAlive = shared_from_this();
    // An action removed by an earlier one in this round still runs, and one added waits for the
    // next send. A registration matching several of the events is queued once.
    std::vector<std::shared_ptr<Action>> due;
    for (auto& registration : m_actions)
        if (intersects(registration.events, events))
            due.push_back(registration.action);
    for (auto& action : due)
        if (*action)
            (*action)(*this);
}

std::shared_ptr<View> Control::hitTest(gfx::Point point, const Event* event)
{
    // A disabled control reports no hit, so it and its subviews are passed over as the target of a
    // touch.
    if (!m_enabled)
        return nullptr;
    return View::hitTest(point, event);
}

bool Control::isInsideForTracking(gfx::Point point) const
{
    // A negative inset grows the area: bounds of 100 by 40 at the origin accept x from -70 to 170
    // and y from -70 to 110.
    return bounds().insetBy(-touchSlop, -touchSlop).contains(point);
}

void Control::touchesBegan(const TouchSet& touches, const Event& event)
{
    if (touches.empty())
        return;
    auto& touch = *touches.front();
    m_touchInside = true;
    m_endedTracking = false;
    // Tracking begins before the highlight and TouchDown, so actions see the state it has set up.
    // Just the first touch of the set is followed.
    m_tracking = beginTracking(touch, event);
    setHighlighted(true);
    auto events = ControlEvent::TouchDown;
    if (touch.tapCount() > 1)
        events = events | ControlEvent::TouchDownRepeat;
    sendActions(events);
}

void Control::touchesMoved(const TouchSet& touches, const Event& event)
{
    if (touches.empty())
        return;
    auto& touch = *touches.front();
    // Kept before the update below, because enter and exit are found by comparing the two.
    bool wasInside = m_touchInside;
    m_touchInside = isInsideForTracking(touch.locationIn(this));
    setHighlighted(m_touchInside);
    if (m_tracking)
        m_tracking = continueTracking(touch, event);
    // Once continueTracking returns false, endTracking runs here a single time; the flag stops
    // later moves and the final release from calling it again. Drag events go on regardless.
    if (!m_tracking && !m_endedTracking) {
        m_endedTracking = true;
        endTracking(&touch, &event);
    }
    auto events = m_touchInside ? ControlEvent::TouchDragInside : ControlEvent::TouchDragOutside;
    // Crossing the edge adds to the drag event: leaving sends TouchDragOutside and TouchDragExit
    // together in one call.
    if (wasInside != m_touchInside)
        events = events | (m_touchInside ? ControlEvent::TouchDragEnter : ControlEvent::TouchDragExit);
    sendActions(events);
}

void Control::touchesEnded(const TouchSet& touches, const Event& event)
{
    if (touches.empty())
        return;
    auto& touch = *touches.front();
    // Measured again at release, since the finger may have moved since the last move event.
    m_touchInside = isInsideForTracking(touch.locationIn(this));
    if (!m_endedTracking)
        endTracking(&touch, &event);
    m_tracking = false;
    m_endedTracking = false;
    setHighlighted(false);
    // Both events go in one call, so an action registered for both runs once per tap.
    // isTouchInside still holds the release result while actions run and is reset afterwards.
    if (m_touchInside)
        sendActions(ControlEvent::TouchUpInside | ControlEvent::PrimaryActionTriggered);
    else
        sendActions(ControlEvent::TouchUpOutside);
    m_touchInside = false;
}

void Control::touchesCancelled(const TouchSet&, const Event& event)
{
    // Takes the place of endTracking here, and is left out when tracking has already ended during
    // a move.
    if (!m_endedTracking)
        cancelTracking(&event);
    m_tracking = false;
    m_endedTracking = false;
    m_touchInside = false;
    setHighlighted(false);
    sendActions(ControlEvent::TouchCancel);
}

}
