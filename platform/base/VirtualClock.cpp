// Time that moves only when told, for tests: entries fire in deadline order.
#include "platform/base/VirtualClock.h"

#include "platform/base/RunLoop.h"

namespace base {

// Keeps pending work in two maps guarded by one mutex: one sorted by deadline and id, whose first
// entry is the next to fire, and one from id to deadline, from which cancel rebuilds the first
// map's key. Scheduling, cancelling, firing and clearing change both together. Time moves only in
// moveTo and work runs only in fireNextDue, so a driver has to call both; advance leaves that to
// the main run loop.
std::shared_ptr<VirtualClock> VirtualClock::install()
{
    auto clock = std::make_shared<VirtualClock>();
    Clock::install(clock);
    return clock;
}

std::shared_ptr<VirtualClock> VirtualClock::current()
{
    return std::dynamic_pointer_cast<VirtualClock>(Clock::shared());
}

Clock::Ticks VirtualClock::nowTicks() const
{
    std::lock_guard lock(m_mutex);
    return m_now;
}

Clock::EntryId VirtualClock::schedule(Ticks deadline, std::function<void()> work)
{
    std::lock_guard lock(m_mutex);
    EntryId id = m_nextId++;
    m_entries.emplace(std::pair { deadline, id }, std::move(work));
    m_deadlines.emplace(id, deadline);
    return id;
}

void VirtualClock::cancel(EntryId id)
{
    std::lock_guard lock(m_mutex);
    // An id that has fired, was cancelled or was dropped is gone from this map too, so cancelling
    // it does nothing.
    auto found = m_deadlines.find(id);
    if (found == m_deadlines.end())
        return;
    m_entries.erase({ found->second, id });
    m_deadlines.erase(found);
}

void VirtualClock::advance(TimeInterval seconds)
{
    RunLoop::main().advance(seconds);
}

std::optional<Clock::Ticks> VirtualClock::nextDeadline() const
{
    std::lock_guard lock(m_mutex);
    if (m_entries.empty())
        return std::nullopt;
    return m_entries.begin()->first.first;
}

void VirtualClock::moveTo(Ticks ticks)
{
    std::lock_guard lock(m_mutex);
    if (ticks > m_now)
        m_now = ticks;
}

bool VirtualClock::fireNextDue()
{
    // Declared outside the locked block so that the work runs unlocked: it may schedule or cancel
    // on this clock, and the mutex is not recursive.
    std::function<void()> work;
    {
        std::lock_guard lock(m_mutex);
        if (m_entries.empty() || m_entries.begin()->first.first > m_now)
            return false;
        auto first = m_entries.begin();
        work = std::move(first->second);
        // Reads the id through `first`, so it must come before that entry is erased.
        m_deadlines.erase(first->first.second);
        m_entries.erase(first);
    }
    work();
    return true;
}

bool VirtualClock::hasPendingEntries() const
{
    std::lock_guard lock(m_mutex);
    return !m_entries.empty();
}

void VirtualClock::removeAllEntries()
{
    // Outlives the lock, so whatever the dropped callbacks captured is destroyed unlocked and may
    // call back into the clock.
    decltype(m_entries) dropped;
    {
        std::lock_guard lock(m_mutex);
        dropped.swap(m_entries);
        m_deadlines.clear();
    }
}

}
