#pragma once

#include "platform/base/WorkerPool.h"

#include <chrono>
#include <cstddef>

namespace base {

// Tells background work that is slow from background work that is blocked,
// for a main thread that waits for it to settle. Work moves while blocks
// start or finish, a running block uses the processor, or the main thread
// runs something; only work that has done none of these for `hangLimit` of
// real time is blocked. A slow machine stretches the first kind, never
// turns it into the second.
class BackgroundWatch {
public:
    using Clock = std::chrono::steady_clock;
    // What the main run loop allows: far beyond any slow step of a loaded
    // machine, well within a test's time-out.
    static constexpr Clock::duration kHangLimit = std::chrono::minutes(2);

    BackgroundWatch(Clock::duration hangLimit, Clock::time_point start);

    // The main thread ran a task or a timer.
    void noteMainThreadProgress(Clock::time_point now);
    // Notes the pool's state at `now`; true once nothing has moved for longer
    // than the hang limit.
    bool isBlocked(const WorkerPool::Activity&, Clock::time_point now);

    // Says on stderr that `inFlight` blocks are blocked and ends the process:
    // returning as if idle would let the waiter go on with half-written files.
    [[noreturn]] void stopTheProcess(size_t inFlight) const;

private:
    Clock::duration m_hangLimit;
    Clock::time_point m_lastProgress;
    WorkerPool::Activity m_lastActivity;
};

}
