#pragma once

#include "platform/base/Clock.h"
#include "platform/base/RunLoop.h"

#include <any>
#include <functional>
#include <memory>

namespace base {

// A one-shot or repeating timer on the main run loop. The run loop keeps a
// scheduled timer alive until it is invalidated (a one-shot timer invalidates
// itself after firing), so the owner may hold it weakly. A repeating timer
// fires at start + n × interval, skipping instants that were missed.
// Timers are made, fired and invalidated on the main thread.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Action = std::function<void(Timer&)>;

    // Creates the timer and schedules it on the main run loop.
    static std::shared_ptr<Timer> scheduled(TimeInterval interval, bool repeats, Action action, std::any userInfo = {});
    // Creates an unscheduled timer; schedule() adds it to the run loop.
    static std::shared_ptr<Timer> create(TimeInterval interval, bool repeats, Action action, std::any userInfo = {});

    void schedule();
    // Stops the timer for good and releases the action.
    void invalidate();
    // Runs the action now; a one-shot timer is then invalidated.
    void fire();

    bool isValid() const { return m_valid; }
    bool repeats() const { return m_repeats; }
    TimeInterval timeInterval() const { return m_interval; }
    // When the timer fires next, in Clock seconds.
    TimeInterval fireDate() const { return Clock::toSeconds(m_nextFire); }
    const std::any& userInfo() const { return m_userInfo; }

    ~Timer();

private:
    Timer(TimeInterval interval, bool repeats, Action action, std::any userInfo);
    void arm();
    void timerFired();

    TimeInterval m_interval;
    Clock::Ticks m_intervalTicks;
    bool m_repeats;
    Action m_action;
    std::any m_userInfo;
    bool m_valid { true };
    bool m_scheduled { false };
    Clock::Ticks m_start { 0 };
    Clock::Ticks m_nextFire { 0 };
    std::int64_t m_firings { 0 };
    RunLoop::EntryId m_entry { 0 };
    // The run loop's strong reference while scheduled.
    std::shared_ptr<Timer> m_self;
};

}
