// A group tracking a set of blocks: enter, leave, wait and notify.
#include "platform/base/DispatchGroup.h"

#include "platform/base/DispatchQueue.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace base {

// Counts outstanding entries in a State that copies of the group share, and releases waiters and
// notifications when the count returns to zero. enter() has to come before its matching leave();
// notify() stores its block while the count is positive and otherwise queues it at once. The mutex
// guards the count and the stored notifications, and blocks are queued after it is released.
struct DispatchGroup::State {
    std::mutex mutex;
    std::condition_variable emptied;
    long count { 0 };
    std::vector<std::pair<std::shared_ptr<DispatchQueue>, std::function<void()>>> notifications;
};

DispatchGroup::DispatchGroup()
    : m_state(std::make_shared<State>())
{
}

void DispatchGroup::enter()
{
    std::lock_guard lock(m_state->mutex);
    ++m_state->count;
}

void DispatchGroup::leave()
{
    decltype(State::notifications) due;
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->count == 0)
            return;
        if (--m_state->count > 0)
            return;
        // Taken out under the lock, so a notification is queued once even if the group fills and
        // empties again meanwhile.
        due.swap(m_state->notifications);
    }
    m_state->emptied.notify_all();
    for (auto& [queue, block] : due)
        queue->async(std::move(block));
}

void DispatchGroup::notify(DispatchQueue& queue, std::function<void()> block)
{
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->count > 0) {
            m_state->notifications.emplace_back(queue.shared_from_this(), std::move(block));
            return;
        }
    }
    queue.async(std::move(block));
}

void DispatchGroup::wait()
{
    std::unique_lock lock(m_state->mutex);
    m_state->emptied.wait(lock, [&] { return m_state->count == 0; });
}

bool DispatchGroup::waitFor(TimeInterval timeout)
{
    std::unique_lock lock(m_state->mutex);
    return m_state->emptied.wait_for(lock, std::chrono::duration<double>(std::max(0.0, timeout)),
        [&] { return m_state->count == 0; });
}

bool DispatchGroup::isEmpty() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->count == 0;
}

}
