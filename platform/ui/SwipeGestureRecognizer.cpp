// The swipe recogniser: a quick straight stroke in a permitted direction.
#include "platform/ui/SwipeGestureRecognizer.h"

#include "platform/base/Clock.h"

#include <cmath>

namespace ui {

std::shared_ptr<SwipeGestureRecognizer> SwipeGestureRecognizer::create()
{
    struct Constructible : SwipeGestureRecognizer { };
    return std::make_shared<Constructible>();
}

// The permitted directions form a bit mask: Right | Left is 3, so Left (2) passes and Up (4) gives
// 0.
bool SwipeGestureRecognizer::allows(SwipeDirection direction) const
{
    return (static_cast<std::uint8_t>(m_direction) & static_cast<std::uint8_t>(direction)) != 0;
}

void SwipeGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event)
{
    GestureRecognizer::touchesBegan(touches, event);
    if (state() != State::Possible)
        return;
    // Too many fingers fail at once, while too few just wait. Each further finger restarts the
    // point and time, so a two-finger swipe is measured from when the second one lands.
    if (numberOfTouches() > m_touchesRequired) {
        setState(State::Failed);
        return;
    }
    m_start = location(nullptr);
    m_startTime = base::Clock::current().now();
}

void SwipeGestureRecognizer::touchesMoved(const TouchSet& touches, const Event& event)
{
    GestureRecognizer::touchesMoved(touches, event);
    if (state() != State::Possible || numberOfTouches() != m_touchesRequired)
        return;
    if (base::Clock::current().now() - m_startTime > maximumDuration) {
        setState(State::Failed);
        return;
    }
    gfx::Point travel = location(nullptr) - m_start;
    bool horizontal = std::fabs(travel.x) >= std::fabs(travel.y);
    double along = horizontal ? std::fabs(travel.x) : std::fabs(travel.y);
    double across = horizontal ? std::fabs(travel.y) : std::fabs(travel.x);
    // Still too short to judge, so the gesture stays possible and the next move looks again.
    if (along < minimumDistance)
        return;
    SwipeDirection direction = horizontal ? (travel.x > 0 ? SwipeDirection::Right : SwipeDirection::Left)
                                          : (travel.y > 0 ? SwipeDirection::Down : SwipeDirection::Up);
    // Travel of (60, 20) is a Right swipe, as 20 is within half of 60; (60, 40) strays too far and
    // fails.
    if (!allows(direction) || across > along / 2) {
        setState(State::Failed);
        return;
    }
    setState(State::Recognized);
}

void SwipeGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event)
{
    GestureRecognizer::touchesEnded(touches, event);
    // The last finger lifted before the stroke was long enough.
    if (state() == State::Possible && numberOfTouches() == 0)
        setState(State::Failed);
}

}
