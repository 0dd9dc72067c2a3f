// The long-press recogniser, timed on base::Clock.
#include "platform/ui/LongPressGestureRecognizer.h"

#include "platform/base/RunLoop.h"
#include "platform/ui/Touch.h"

namespace ui {

std::shared_ptr<LongPressGestureRecognizer> LongPressGestureRecognizer::create()
{
    // The constructor is protected, which std::make_shared cannot reach; this local subclass has a
    // public implicit one.
    struct Constructible : LongPressGestureRecognizer { };
    return std::make_shared<Constructible>();
}

void LongPressGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event)
{
    GestureRecognizer::touchesBegan(touches, event);
    if (state() != State::Possible)
        return;
    // A further finger drops any pending timer, so the press is timed from the landing that
    // completes the required count.
    cancelTimer();
    if (numberOfTouches() > m_touchesRequired) {
        setState(State::Failed);
        return;
    }
    // Taken again at each landing, so movement is measured from where the touches stood when the
    // latest finger came down.
    m_start = location(nullptr);
    if (numberOfTouches() < m_touchesRequired)
        return;
    // The weak pointer keeps a pending timer from extending the recogniser's life; if it has gone,
    // the callback does nothing.
    auto weak = weak_from_this();
    m_timer = base::RunLoop::main().scheduleAt(base::Clock::deadlineAfter(m_minimumPressDuration), [weak] {
        if (auto self = std::static_pointer_cast<LongPressGestureRecognizer>(weak.lock())) {
            // The timer has fired, so clearing the handle stops cancelTimer() from cancelling a
            // spent one.
            self->m_timer = 0;
            if (self->state() == State::Possible && self->numberOfTouches() == self->m_touchesRequired)
                self->setState(State::Began);
        }
    });
}

void LongPressGestureRecognizer::touchesMoved(const TouchSet& touches, const Event& event)
{
    GestureRecognizer::touchesMoved(touches, event);
    if (state() == State::Possible) {
        // Straight-line distance from m_start, not path length: with the default 10, exactly 10
        // still passes. Once begun, no limit applies.
        if (location(nullptr).distanceTo(m_start) > m_allowableMovement) {
            cancelTimer();
            setState(State::Failed);
        }
    } else if (state() == State::Began || state() == State::Changed) {
        setState(State::Changed);
    }
}

void LongPressGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event)
{
    GestureRecognizer::touchesEnded(touches, event);
    // Before the press begins, any lift fails it, even if other fingers stay down.
    if (state() == State::Possible) {
        cancelTimer();
        setState(State::Failed);
    } else if ((state() == State::Began || state() == State::Changed) && numberOfTouches() < m_touchesRequired) {
        setState(State::Ended);
    }
}

void LongPressGestureRecognizer::touchesCancelled(const TouchSet& touches, const Event& event)
{
    cancelTimer();
    GestureRecognizer::touchesCancelled(touches, event);
}

void LongPressGestureRecognizer::cancelTimer()
{
    if (m_timer) {
        base::RunLoop::main().cancelScheduled(m_timer);
        m_timer = 0;
    }
}

void LongPressGestureRecognizer::reset()
{
    GestureRecognizer::reset();
    cancelTimer();
}

}
