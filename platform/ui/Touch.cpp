// One finger or stylus on the screen through its phases.
#include "platform/ui/Touch.h"

#include "platform/ui/Event.h"
#include "platform/ui/Window.h"

#include <cmath>

namespace ui {

// Keeps the last two samples of a touch in window space and converts them to a view's space on
// request. moveTo turns the current sample into the previous one, except on Began, where both
// become the same, so the two locations give the latest step. Conversion needs a view and a window
// that is still alive; without either, the window-space value is returned as it is. The Event
// methods select touches by the identity of their view or window.
Touch::Touch(TouchType type, int tapCount, const Sample& sample, std::weak_ptr<Window> window)
    : m_type(type)
    , m_tapCount(tapCount)
    , m_current(sample)
    , m_previous(sample)
    , m_window(std::move(window))
{
}

void Touch::moveTo(TouchPhase phase, const Sample& sample)
{
    m_phase = phase;
    if (phase == TouchPhase::Began) {
        m_previous = sample;
    } else {
        m_previous = m_current;
    }
    m_current = sample;
}

static gfx::Point fromWindow(const std::shared_ptr<Window>& window, gfx::Point point, const View* view)
{
    if (!view || !window)
        return point;
    return window->convertPoint(point, view);
}

gfx::Point Touch::locationIn(const View* view) const
{
    return fromWindow(m_window.lock(), m_current.location, view);
}

gfx::Point Touch::previousLocationIn(const View* view) const
{
    return fromWindow(m_window.lock(), m_previous.location, view);
}

double Touch::azimuthAngle(const View* view) const
{
    auto window = m_window.lock();
    if (!view || !window)
        return m_current.azimuthAngle;
    // An angle cannot be converted as a point can, so both ends of a unit vector are converted,
    // and subtracting the origin removes the view's offset.
    auto origin = window->convertPoint({ 0, 0 }, view);
    auto tip = window->convertPoint({ std::cos(m_current.azimuthAngle), std::sin(m_current.azimuthAngle) }, view);
    return std::atan2(tip.y - origin.y, tip.x - origin.x);
}

TouchSet Event::touchesForView(const View& view) const
{
    TouchSet result;
    for (auto& touch : m_touches)
        if (touch->view().get() == &view)
            result.push_back(touch);
    return result;
}

TouchSet Event::touchesForWindow(const Window& window) const
{
    TouchSet result;
    for (auto& touch : m_touches)
        if (touch->window().get() == &window)
            result.push_back(touch);
    return result;
}

}
