// Monotonic time with due entries called on the clock's own timer thread.
#include "platform/base/RealClock.h"

namespace base {

RealClock::RealClock()
    : m_origin(std::chrono::steady_clock::now())
{
}

// Setting the flag under the mutex keeps the timer thread from missing it between its check and
// its wait. Joining waits for work already running; entries not yet taken are dropped uncalled.
RealClock::~RealClock()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

Clock::Ticks RealClock::nowTicks() const
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - m_origin).count();
}

Clock::EntryId RealClock::schedule(Ticks deadline, std::function<void()> work)
{
    std::lock_guard lock(m_mutex);
    EntryId id = m_nextId++;
    // The id breaks ties: entries 3 and 4 with the same deadline run in that order.
    m_entries.emplace(std::pair { deadline, id }, std::move(work));
    m_deadlines.emplace(id, deadline);
    if (!m_thread.joinable())
        m_thread = std::thread([this] { timerLoop(); });
    // The new entry may be due before the one the timer thread is waiting for.
    m_changed.notify_all();
    return id;
}

void RealClock::cancel(EntryId id)
{
    std::lock_guard lock(m_mutex);
    auto found = m_deadlines.find(id);
    if (found == m_deadlines.end())
        return;
    // m_deadlines supplies the other half of the key.
    m_entries.erase({ found->second, id });
    m_deadlines.erase(found);
}

void RealClock::timerLoop()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_entries.empty()) {
            m_changed.wait(lock);
            continue;
        }
        auto first = m_entries.begin();
        Ticks deadline = first->first.first;
        if (deadline > nowTicks()) {
            m_changed.wait_until(lock, m_origin + std::chrono::nanoseconds(deadline));
            continue;
        }
        // Taken out of both maps before unlocking, so a later cancel finds nothing and the work
        // itself may call schedule or cancel.
        auto work = std::move(first->second);
        m_deadlines.erase(first->first.second);
        m_entries.erase(first);
        lock.unlock();
        work();
        lock.lock();
    }
}

}
