// The tap recogniser: a number of taps with a number of fingers.
#include "platform/ui/TapGestureRecognizer.h"

#include "platform/base/RunLoop.h"
#include "platform/ui/Touch.h"

#include <algorithm>

namespace ui {

// Counts taps by following fingers down, across and up while the gesture is still Possible. A
// touch going down stops the timer and notes where the tap starts; the last finger going up
// completes a tap, which either reaches the required count or starts a timer that fails the
// gesture unless another tap begins in time. reset() clears the counters and the timer for the
// next attempt.
std::shared_ptr<TapGestureRecognizer> TapGestureRecognizer::create()
{
    struct Constructible : TapGestureRecognizer { };
    return std::make_shared<Constructible>();
}

void TapGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event)
{
    GestureRecognizer::touchesBegan(touches, event);
    if (state() != State::Possible)
        return;
    cancelTimer();
    if (numberOfTouches() > m_touchesRequired) {
        setState(State::Failed);
        return;
    }
    // Keeps the highest number of fingers down at once, since they may land one after another;
    // touchesEnded compares this peak when none is left.
    m_touchesInTap = std::max(m_touchesInTap, numberOfTouches());
    m_tapStart = location(nullptr);
    if (m_tapsDone == 0)
        m_firstTapLocation = m_tapStart;
    else if (m_tapStart.distanceTo(m_firstTapLocation) > maximumTapDistance)
        setState(State::Failed);
}

void TapGestureRecognizer::touchesMoved(const TouchSet& touches, const Event& event)
{
    GestureRecognizer::touchesMoved(touches, event);
    if (state() == State::Possible && location(nullptr).distanceTo(m_tapStart) > allowableMovement)
        setState(State::Failed);
}

void TapGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event)
{
    GestureRecognizer::touchesEnded(touches, event);
    if (state() != State::Possible || numberOfTouches() > 0)
        return;
    // All fingers of this tap are up.
    if (m_touchesInTap != m_touchesRequired) {
        setState(State::Failed);
        return;
    }
    m_touchesInTap = 0;
    if (++m_tapsDone >= m_tapsRequired) {
        setState(State::Recognized);
        return;
    }
    // The callback holds a weak pointer, so a pending timer does not keep the recogniser alive.
    auto weak = weak_from_this();
    m_timer = base::RunLoop::main().scheduleAt(base::Clock::deadlineAfter(maximumTapInterval), [weak] {
        if (auto self = std::static_pointer_cast<TapGestureRecognizer>(weak.lock())) {
            self->m_timer = 0;
            if (self->state() == State::Possible)
                self->setState(State::Failed);
        }
    });
}

bool TapGestureRecognizer::isAwaitingMoreTouches() const
{
    // The timer id is nonzero only while waiting between two taps, as the next touch down clears
    // it.
    return m_tapsDone > 0 && m_tapsDone < m_tapsRequired && m_timer != 0;
}

void TapGestureRecognizer::cancelTimer()
{
    if (m_timer) {
        base::RunLoop::main().cancelScheduled(m_timer);
        m_timer = 0;
    }
}

void TapGestureRecognizer::reset()
{
    GestureRecognizer::reset();
    cancelTimer();
    m_tapsDone = 0;
    m_touchesInTap = 0;
}

}
