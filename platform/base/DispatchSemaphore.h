#pragma once

#include "platform/base/Clock.h"

#include <memory>

namespace base {

// A counting semaphore; copies share one count.
class DispatchSemaphore {
public:
    explicit DispatchSemaphore(long value = 0);

    // Returns true when a waiter was woken.
    bool signal();
    void wait();
    // Waits at most `timeout` seconds of real time; true when the count was taken.
    bool waitFor(TimeInterval timeout);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}
