#pragma once

#include "platform/base/Clock.h"

#include <functional>
#include <memory>

namespace base {

class DispatchQueue;

// Tracks a set of blocks; copies share one group, so a block may capture the
// group by value.
class DispatchGroup {
public:
    DispatchGroup();

    void enter();
    // Leaving more often than entering is a programming error; the extra
    // leave is ignored rather than wrapping the count.
    void leave();
    // Runs `block` on `queue` once the group is empty (at once if it is now).
    void notify(DispatchQueue& queue, std::function<void()> block);
    // Blocks until the group is empty.
    void wait();
    // Blocks at most `timeout` seconds of real time; true when the group emptied.
    bool waitFor(TimeInterval timeout);
    bool isEmpty() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}
