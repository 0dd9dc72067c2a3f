// Turns a host's contacts into touches and events for the window under them.
#include "platform/ui/TouchInput.h"

#include "platform/ui/Application.h"
#include "platform/ui/Event.h"
#include "platform/ui/RenderTracker.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace ui {

namespace {

// Follows contacts by id from begin to end or cancel and sends at most one event per call through
// the application. begin finds the window under a contact and creates its Touch; move, end and
// cancel update that same object and skip ids that are not held. send lists all held touches with
// a window in the event and passes the changed ones separately. end also records the place, time
// and tap count of the lift-off, which the next begin compares with to count repeated taps.
constexpr double multiTapInterval = 0.35;
constexpr double multiTapDistance = 20;

}

std::shared_ptr<Window> TouchInput::windowAt(gfx::Point point)
{
    auto windows = Application::shared().windows();
    // Walks from the back because later windows lie above earlier ones.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        auto& window = *it;
        if (window->isHidden() || !window->isUserInteractionEnabled())
            continue;
        // The transform leads from the window to the screen, so its inverse brings the screen
        // point into the window's own space for hitTest.
        auto local = window->layer()->transformToSuperlayer().inverted().apply(point);
        if (window->hitTest(local, nullptr))
            return window;
    }
    return nullptr;
}

std::shared_ptr<Touch> TouchInput::touch(int id) const
{
    auto it = m_touches.find(id);
    return it == m_touches.end() ? nullptr : it->second;
}

base::TimeInterval TouchInput::timeOf(const Contact& contact)
{
    // A host's times may run a little ahead of the clock (its estimate of
    // the device clock's offset only ever improves): they are kept as given,
    // since only their spacing matters.
    return contact.timestamp.value_or(base::Clock::current().now());
}

Touch::Sample TouchInput::sampleFor(const Contact& contact, const std::shared_ptr<Window>& window) const
{
    Touch::Sample sample;
    sample.location = window ? window->layer()->transformToSuperlayer().inverted().apply(contact.location) : contact.location;
    sample.timestamp = timeOf(contact);
    sample.force = contact.force;
    sample.altitudeAngle = contact.altitudeAngle;
    sample.azimuthAngle = contact.azimuthAngle;
    return sample;
}

void TouchInput::begin(const std::vector<Contact>& contacts)
{
    TouchSet changed;
    for (auto& contact : contacts) {
        // An id that is already down keeps its touch; replacing it would leave the first one
        // without an end.
        if (m_touches.contains(contact.id))
            continue;
        auto now = timeOf(contact);
        auto window = windowAt(contact.location);
        int taps = 1;
        // A contact 0.2 after a first lift-off and 10 points away from it is tap 2; at 0.4 the
        // count is back to 1. Both locations are in screen points, so the distance does not depend
        // on the window.
        if (now - m_lastTapTime <= multiTapInterval && contact.location.distanceTo(m_lastTapLocation) <= multiTapDistance)
            taps = m_lastTapCount + 1;
        auto touch = std::make_shared<Touch>(contact.type, taps, sampleFor(contact, window), window);
        // A contact over no window is held as well, so its id counts as active, but it is not
        // sent.
        m_touches[contact.id] = touch;
        if (window)
            changed.push_back(touch);
    }
    // Live frames keep a moved view's pixels while fingers rest on it.
    RenderTracker::shared().setTouchesDown(m_touches.size());
    send(TouchPhase::Began, changed);
}

void TouchInput::move(const std::vector<Contact>& contacts)
{
    TouchSet changed;
    for (auto& contact : contacts) {
        auto touch = this->touch(contact.id);
        if (!touch)
            continue;
        // The window is the one chosen at begin, even after the contact has moved outside it.
        touch->moveTo(TouchPhase::Moved, sampleFor(contact, touch->window()));
        changed.push_back(touch);
    }
    send(TouchPhase::Moved, changed);
}

void TouchInput::end(const std::vector<Contact>& contacts)
{
    TouchSet changed;
    for (auto& contact : contacts) {
        auto touch = this->touch(contact.id);
        if (!touch)
            continue;
        touch->moveTo(TouchPhase::Ended, sampleFor(contact, touch->window()));
        changed.push_back(touch);
        m_lastTapLocation = contact.location;
        m_lastTapTime = timeOf(contact);
        m_lastTapCount = touch->tapCount();
    }
    send(TouchPhase::Ended, changed);
    // Erased only after sending, because send builds the event's full list from m_touches and the
    // ended touches must still be in it.
    for (auto& contact : contacts)
        m_touches.erase(contact.id);
    RenderTracker::shared().setTouchesDown(m_touches.size());
}

void TouchInput::cancel(const std::vector<int>& ids)
{
    TouchSet changed;
    for (int id : ids) {
        auto touch = this->touch(id);
        if (!touch)
            continue;
        // A cancellation brings no new contact, so the last sample is repeated, which makes the
        // previous and current locations equal.
        touch->moveTo(TouchPhase::Cancelled, touch->current());
        changed.push_back(touch);
    }
    send(TouchPhase::Cancelled, changed);
    for (int id : ids)
        m_touches.erase(id);
    RenderTracker::shared().setTouchesDown(m_touches.size());
}

void TouchInput::cancelAll()
{
    // The ids are copied first, since cancel erases from the map that is walked here.
    std::vector<int> ids;
    for (auto& [id, touch] : m_touches)
        ids.push_back(id);
    cancel(ids);
}

void TouchInput::send(TouchPhase phase, const TouchSet& changed)
{
    if (changed.empty())
        return;
    // The event happened when its latest contact did; a cancellation, now.
    base::TimeInterval time = phase == TouchPhase::Cancelled ? base::Clock::current().now() : 0;
    for (auto& touch : changed)
        if (phase != TouchPhase::Cancelled)
            time = std::max(time, touch->timestamp());
    Event event(EventType::Touches, time);
    TouchSet all;
    for (auto& [id, touch] : m_touches)
        if (touch->window())
            all.push_back(touch);
    event.setTouches(all);
    // Touches hold their window weakly, so one that was destroyed since begin drops its touches
    // out here.
    TouchSet delivered;
    for (auto& touch : changed)
        if (touch->window())
            delivered.push_back(touch);
    Application::shared().sendTouches(event, delivered, phase);
}

}
