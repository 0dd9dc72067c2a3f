#pragma once

#include "platform/base/Clock.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace base {

// Time that moves only when told. Entries fire in deadline order, entries
// with the same deadline in the order they were scheduled.
class VirtualClock final : public Clock {
public:
    // Creates a virtual clock starting at zero and makes it the current clock.
    static std::shared_ptr<VirtualClock> install();
    // The installed virtual clock, or null when the real clock is in use.
    static std::shared_ptr<VirtualClock> current();

    Ticks nowTicks() const override;
    EntryId schedule(Ticks deadline, std::function<void()> work) override;
    void cancel(EntryId) override;
    bool isVirtual() const override { return true; }

    // Moves time forward `seconds`, running everything that falls due on the
    // way, in order, the main run loop's own work included. Same as
    // RunLoop::main().advance(seconds); call it on the main thread.
    void advance(TimeInterval seconds);

    // The earliest pending deadline, if any.
    std::optional<Ticks> nextDeadline() const;
    // Sets the time to `ticks` (never backwards) without firing anything.
    void moveTo(Ticks ticks);
    // Fires the earliest entry whose deadline is not after now; false when none is due.
    bool fireNextDue();
    bool hasPendingEntries() const;
    // Drops every pending entry; time stays where it is.
    void removeAllEntries();

private:
    mutable std::mutex m_mutex;
    Ticks m_now { 0 };
    EntryId m_nextId { 1 };
    // Keyed by (deadline, id): ids grow, so ties fire in scheduling order.
    std::map<std::pair<Ticks, EntryId>, std::function<void()>> m_entries;
    std::map<EntryId, Ticks> m_deadlines;
};

}
