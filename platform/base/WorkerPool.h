#pragma once

#include "platform/base/DispatchQueue.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace base {

// The real threads behind the global and created queues. It grows while
// every thread is busy (a block may wait for another block), runs the
// highest quality of service first, and counts the blocks in flight so the
// main run loop can wait for background work to settle in tests.
class WorkerPool {
public:
    static WorkerPool& shared();

    void submit(QoS, std::function<void()> block);
    // Blocks queued or running.
    size_t inFlight() const;

    WorkerPool();
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

private:
    struct State;
    static void workerLoop(std::shared_ptr<State>);
    // Shared with the (detached) threads, so a thread still blocked at exit
    // never touches a destroyed pool.
    std::shared_ptr<State> m_state;
};

}
