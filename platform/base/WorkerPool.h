#pragma once

#include "platform/base/DispatchQueue.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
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

    // What the pool is doing, sampled at one instant: enough for a waiter to
    // tell work that moves (blocks finish, or a running one uses the
    // processor) from work that is blocked.
    struct Activity {
        // Blocks queued or running.
        size_t inFlight { 0 };
        // Blocks finished since the pool was made.
        std::uint64_t finished { 0 };
        // Processor time used so far by the threads now running a block.
        std::chrono::nanoseconds runningProcessorTime { 0 };
        bool operator==(const Activity&) const = default;
    };

    void submit(QoS, std::function<void()> block);
    // Blocks queued or running.
    size_t inFlight() const;
    Activity activity() const;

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
