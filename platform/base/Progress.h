#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>

namespace base {

// How far a piece of work has come, in units of work. A worker thread
// advances it while the main thread polls the fraction, so the counts are
// atomic. Shared between the two as std::shared_ptr.
class Progress {
public:
    static std::shared_ptr<Progress> create(int64_t totalUnitCount = 0)
    {
        auto progress = std::make_shared<Progress>();
        progress->setTotalUnitCount(totalUnitCount);
        return progress;
    }

    int64_t totalUnitCount() const { return m_total.load(); }
    void setTotalUnitCount(int64_t count) { m_total.store(count); }
    int64_t completedUnitCount() const { return m_completed.load(); }
    void setCompletedUnitCount(int64_t count) { m_completed.store(count); }

    // completed / total; 0 while the total is unknown (0 or less).
    double fractionCompleted() const
    {
        const int64_t total = totalUnitCount();
        if (total <= 0)
            return 0;
        return double(completedUnitCount()) / double(total);
    }

private:
    std::atomic<int64_t> m_total { 0 };
    std::atomic<int64_t> m_completed { 0 };
};

}
