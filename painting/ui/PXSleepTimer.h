#pragma once

#include <memory>
#include <mutex>
#include <set>

namespace px {

// Keeps the screen awake while anybody asks it to: each requester counts
// once, and the application's idle timer is off exactly while the count is
// above zero. Safe to call from any thread; the application hears on the
// main thread, in the order the requests were made.
class PXSleepTimer {
public:
    static PXSleepTimer& sharedInstance();

    void disableTimer(const std::shared_ptr<const void>& requester);
    void enableTimer(const std::shared_ptr<const void>& requester);

    int sleepCount() const;
    void resetForTesting();

    // The app uses sharedInstance(); public for the singleton's storage.
    PXSleepTimer() = default;

private:
    void applyIdleTimer(bool disabled);

    mutable std::mutex m_lock;
    int m_sleepCount { 0 };
    std::set<std::shared_ptr<const void>> m_actives;
};

}
