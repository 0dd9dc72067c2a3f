// One-shot and repeating timers on the main run loop, kept alive by the loop until invalidated.
#include "platform/base/Timer.h"

#include <algorithm>

namespace base {

namespace {

// A timer never fires more often than this, so a zero interval cannot starve the loop.
constexpr Clock::Ticks kMinimumIntervalTicks = 100'000;

}

Timer::Timer(TimeInterval interval, bool repeats, Action action, std::any userInfo)
    : m_interval(interval)
    , m_intervalTicks(std::max(Clock::toTicks(interval), kMinimumIntervalTicks))
    , m_repeats(repeats)
    , m_action(std::move(action))
    , m_userInfo(std::move(userInfo))
{
}

Timer::~Timer()
{
    if (m_entry)
        RunLoop::main().cancelScheduled(m_entry);
}

std::shared_ptr<Timer> Timer::create(TimeInterval interval, bool repeats, Action action, std::any userInfo)
{
    struct Made : Timer {
        Made(TimeInterval interval, bool repeats, Action action, std::any userInfo)
            : Timer(interval, repeats, std::move(action), std::move(userInfo))
        {
        }
    };
    return std::make_shared<Made>(interval, repeats, std::move(action), std::move(userInfo));
}

std::shared_ptr<Timer> Timer::scheduled(TimeInterval interval, bool repeats, Action action, std::any userInfo)
{
    auto timer = create(interval, repeats, std::move(action), std::move(userInfo));
    timer->schedule();
    return timer;
}

void Timer::schedule()
{
    if (!m_valid || m_scheduled)
        return;
    m_scheduled = true;
    m_self = shared_from_this();
    m_start = Clock::current().nowTicks();
    m_firings = 0;
    arm();
}

void Timer::arm()
{
    m_nextFire = m_start + (m_firings + 1) * m_intervalTicks;
    m_entry = RunLoop::main().scheduleAt(m_nextFire, [weak = weak_from_this()] {
        if (auto timer = weak.lock())
            timer->timerFired();
    });
}

void Timer::timerFired()
{
    m_entry = 0;
    if (!m_valid)
        return;
    auto keepAlive = shared_from_this();
    ++m_firings;
    if (m_repeats) {
        // Instants missed while the loop was busy are skipped, not caught up.
        Clock::Ticks now = Clock::current().nowTicks();
        if (m_start + (m_firings + 1) * m_intervalTicks <= now)
            m_firings = (now - m_start) / m_intervalTicks;
        arm();
        auto action = m_action;
        action(*this);
        return;
    }
    auto action = m_action;
    action(*this);
    invalidate();
}

void Timer::fire()
{
    if (!m_valid)
        return;
    auto keepAlive = shared_from_this();
    auto action = m_action;
    action(*this);
    if (!m_repeats)
        invalidate();
}

void Timer::invalidate()
{
    if (!m_valid)
        return;
    m_valid = false;
    if (m_entry) {
        RunLoop::main().cancelScheduled(m_entry);
        m_entry = 0;
    }
    // Released last: dropping the run loop's reference may end this timer.
    auto action = std::move(m_action);
    auto self = std::move(m_self);
}

}
