// A counting semaphore whose copies share one count.
#include "platform/base/DispatchSemaphore.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace base {

// Keeps a shared count that signal() raises and successful waits lower, with waiting threads
// asleep on a condition variable until the count is above zero.
struct DispatchSemaphore::State {
    std::mutex mutex;
    std::condition_variable changed;
    long value { 0 };
    long waiters { 0 };
};

DispatchSemaphore::DispatchSemaphore(long value)
    : m_state(std::make_shared<State>())
{
    m_state->value = value;
}

bool DispatchSemaphore::signal()
{
    bool woke = false;
    {
        std::lock_guard lock(m_state->mutex);
        ++m_state->value;
        // Read under the lock, where waiting threads register themselves before they sleep.
        woke = m_state->waiters > 0;
    }
    m_state->changed.notify_one();
    return woke;
}

void DispatchSemaphore::wait()
{
    std::unique_lock lock(m_state->mutex);
    ++m_state->waiters;
    m_state->changed.wait(lock, [&] { return m_state->value > 0; });
    --m_state->waiters;
    --m_state->value;
}

bool DispatchSemaphore::waitFor(TimeInterval timeout)
{
    std::unique_lock lock(m_state->mutex);
    ++m_state->waiters;
    // A zero or negative timeout becomes a plain check: the count is taken if it is already
    // positive, else the result is false.
    bool taken = m_state->changed.wait_for(lock, std::chrono::duration<double>(std::max(0.0, timeout)),
        [&] { return m_state->value > 0; });
    --m_state->waiters;
    if (taken)
        --m_state->value;
    return taken;
}

}
