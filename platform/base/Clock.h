#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace base {

// Seconds, as every delay and interval in the platform is given.
using TimeInterval = double;

// The source of time for everything that waits: run-loop timers, delayed
// performs, asyncAfter, display links, animations. The program runs on the
// real (monotonic) clock; tests install the virtual clock, whose time moves
// only when a test advances it, so no test sleeps.
class Clock {
public:
    // Nanoseconds since the clock started. Deadlines are kept as whole ticks
    // so that repeating work (n × 0.1 s) lands on exact instants.
    using Ticks = std::int64_t;
    using EntryId = std::uint64_t;

    virtual ~Clock() = default;

    // The installed clock (the real clock unless another was installed).
    static Clock& current();
    static std::shared_ptr<Clock> shared();
    static void install(std::shared_ptr<Clock>);
    static void installRealClock();

    TimeInterval now() const { return toSeconds(nowTicks()); }
    virtual Ticks nowTicks() const = 0;

    // Calls `work` once the clock reaches `deadline`. `work` only hands off
    // (posts to a run loop or queue): the real clock calls it on its own timer
    // thread, the virtual clock from inside RunLoop::advance on the main thread.
    virtual EntryId schedule(Ticks deadline, std::function<void()> work) = 0;
    // Forgets an entry that has not fired yet; unknown ids are ignored.
    virtual void cancel(EntryId) = 0;
    virtual bool isVirtual() const { return false; }

    static Ticks toTicks(TimeInterval seconds);
    static TimeInterval toSeconds(Ticks ticks) { return static_cast<TimeInterval>(ticks) / 1e9; }
    // The deadline `delay` seconds from now on the current clock (negative delays mean now).
    static Ticks deadlineAfter(TimeInterval delay);
};

}
