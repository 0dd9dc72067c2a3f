#pragma once

#include "platform/base/Clock.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace base {

// Monotonic time from std::chrono::steady_clock. Due entries are called on
// the clock's own timer thread, started on first use.
class RealClock final : public Clock {
public:
    RealClock();
    ~RealClock() override;

    Ticks nowTicks() const override;
    EntryId schedule(Ticks deadline, std::function<void()> work) override;
    void cancel(EntryId) override;

private:
    void timerLoop();

    std::chrono::steady_clock::time_point m_origin;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::pair<Ticks, EntryId>, std::function<void()>> m_entries;
    std::map<EntryId, Ticks> m_deadlines;
    EntryId m_nextId { 1 };
    bool m_stopping { false };
    std::thread m_thread;
};

}
