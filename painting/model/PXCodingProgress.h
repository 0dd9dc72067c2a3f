#pragma once

#include "platform/base/Coding.h"

#include <cstdint>
#include <mutex>

namespace px {

inline constexpr const char* PXCodingProgressNotification = "PXCodingProgressNotification";

// Counts the work of a JSON write or read. Each rise of the fraction is
// announced with PXCodingProgressNotification (object: the progress). It is
// an archivable object so that a notification's user information can carry
// it (a document's announcements do, under "progress").
class PXCodingProgress : public base::Coding {
public:
    void setCompletedOfTotal(int32_t completed, int32_t total);
    int32_t completed() const;
    void setCompleted(int32_t);
    int32_t total() const;
    void setTotal(int32_t);
    // Completed over the total, or over 100 while the total is at most 100.
    float progress() const;
    void reset();
    void complete();
    bool cancel() const { return m_cancel; }
    void setCancel(bool cancel) { m_cancel = cancel; }

    void addToTotal(int32_t count) { setTotal(total() + count); }
    void addToCompleted(int32_t count) { setCompleted(completed() + count); }

    std::string className() const override { return "PXCodingProgress"; }
    void encodeWithCoder(base::KeyedArchiver&) const override;
    void initWithCoder(base::KeyedUnarchiver&) override;

private:
    float progressLocked() const;

    mutable std::recursive_mutex m_mutex;
    int32_t m_completed { 0 };
    float m_lastReported { 0 };
    int32_t m_total { 0 };
    bool m_cancel { false };
};

}
