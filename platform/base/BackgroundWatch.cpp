// Decides when the background work a waiter is waiting for has stopped moving.
#include "platform/base/BackgroundWatch.h"

#include <cstdio>
#include <cstdlib>

namespace base {

BackgroundWatch::BackgroundWatch(Clock::duration hangLimit, Clock::time_point start)
    : m_hangLimit(hangLimit)
    , m_lastProgress(start)
{
}

void BackgroundWatch::noteMainThreadProgress(Clock::time_point now)
{
    m_lastProgress = now;
}

bool BackgroundWatch::isBlocked(const WorkerPool::Activity& activity, Clock::time_point now)
{
    if (activity != m_lastActivity) {
        m_lastActivity = activity;
        m_lastProgress = now;
        return false;
    }
    return now - m_lastProgress > m_hangLimit;
}

void BackgroundWatch::stopTheProcess(size_t inFlight) const
{
    // Written straight to stderr: the process ends before the log's writer
    // thread would get to it.
    std::fprintf(stderr,
        "RunLoop: %zu background block(s) made no progress for %.0f s while the main thread waited for them "
        "(waiting for something only a later turn or instant brings?); stopping\n",
        inFlight, std::chrono::duration<double>(m_hangLimit).count());
    std::fflush(stderr);
    std::abort();
}

}
