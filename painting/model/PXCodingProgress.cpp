// Counts the work of a JSON write or read and announces each rise of the fraction.
#include "painting/model/PXCodingProgress.h"

#include "painting/model/PXNotifications.h"
#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"

#include <algorithm>

namespace px {

// Keeps a completed and a total count behind one mutex and posts a notification when their
// fraction passes the highest one posted so far. setCompleted, setTotal and complete end in
// setCompletedOfTotal, where that comparison is made. A growing total can lower the fraction, as
// from 50 of 100 to 50 of 200; this stays silent until 0.5 is passed again.
void PXCodingProgress::setCompletedOfTotal(int32_t completed, int32_t total)
{
    bool announce = false;
    {
        std::lock_guard lock(m_mutex);
        if (completed == m_completed && total == m_total)
            return;
        m_completed = completed;
        m_total = total;
        float fraction = progressLocked();
        if (fraction > m_lastReported) {
            m_lastReported = fraction;
            announce = true;
        }
    }
    // Posted once the lock is released, so observers called from here do not run under it.
    if (announce)
        PXPostNotification(PXCodingProgressNotification, this);
}

int32_t PXCodingProgress::completed() const
{
    std::lock_guard lock(m_mutex);
    return m_completed;
}

void PXCodingProgress::setCompleted(int32_t completed)
{
    setCompletedOfTotal(completed, total());
}

int32_t PXCodingProgress::total() const
{
    std::lock_guard lock(m_mutex);
    return m_total;
}

void PXCodingProgress::setTotal(int32_t total)
{
    setCompletedOfTotal(completed(), total);
}

float PXCodingProgress::progress() const
{
    std::lock_guard lock(m_mutex);
    return progressLocked();
}

float PXCodingProgress::progressLocked() const
{
    return static_cast<float>(m_completed) / static_cast<float>(m_total > 100 ? m_total : 100);
}

void PXCodingProgress::reset()
{
    std::lock_guard lock(m_mutex);
    m_completed = 0;
    m_total = 0;
    // Without this a new run would stay silent until it passed the last run's peak.
    m_lastReported = 0;
}

void PXCodingProgress::complete()
{
    // A total of 40 is measured against 100, so it takes 100 to reach 1; a total of 250 takes 250.
    setCompleted(std::max(total(), 100));
}

void PXCodingProgress::encodeWithCoder(base::KeyedArchiver& coder) const
{
    std::lock_guard lock(m_mutex);
    coder.encodeInt32(m_completed, "completed");
    coder.encodeInt32(m_total, "total");
}

void PXCodingProgress::initWithCoder(base::KeyedUnarchiver& coder)
{
    std::lock_guard lock(m_mutex);
    m_completed = coder.decodeInt32("completed");
    m_total = coder.decodeInt32("total");
}

}
