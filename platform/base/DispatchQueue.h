#pragma once

#include "platform/base/Clock.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

namespace base {

class DispatchGroup;

// Quality of service of a global queue, lowest first.
enum class QoS {
    Background,
    Utility,
    Default,
    UserInitiated,
    UserInteractive,
};

// A queue of blocks. The main queue runs on the main run loop; global queues
// run on a shared pool of real threads, concurrently; a created queue is
// serial unless made concurrent, and may start suspended (inactive).
// asyncAfter reads base::Clock: the block is handed to the queue when the
// clock reaches the deadline, so under the virtual clock background work is
// released at a known instant of RunLoop::advance, which then waits for it.
class DispatchQueue : public std::enable_shared_from_this<DispatchQueue> {
public:
    struct Attributes {
        bool concurrent { false };
        // Created suspended: nothing runs until activate().
        bool initiallyInactive { false };
        QoS qos { QoS::Default };
    };

    static DispatchQueue& main();
    static DispatchQueue& global(QoS = QoS::Default);
    static std::shared_ptr<DispatchQueue> create(std::string label);
    static std::shared_ptr<DispatchQueue> create(std::string label, Attributes);
    // The queue whose block the calling thread is running, or null.
    static DispatchQueue* current();

    const std::string& label() const { return m_label; }
    bool isMain() const { return m_kind == Kind::Main; }
    bool isSerial() const { return m_kind == Kind::Serial; }

    void async(std::function<void()> block);
    void async(DispatchGroup&, std::function<void()> block);
    void asyncAfter(TimeInterval delay, std::function<void()> block);
    // Runs the block on this queue and waits for it. A sync to the main queue
    // from the main thread, or to a serial queue from its own block, runs
    // inline instead of deadlocking.
    void sync(const std::function<void()>& block);

    // Suspension counts like GCD's: each suspend needs a resume.
    void suspend();
    void resume();
    // Starts a queue created inactive; further calls do nothing.
    void activate();
    bool isSuspended() const;

    ~DispatchQueue();

    // Public for make_shared only: queues come from main(), global() and create().
    enum class Kind { Main, Global, Serial, Concurrent };
    DispatchQueue(Kind, std::string label, QoS, bool suspended);

private:
    void scheduleDrain();
    void drain();
    void submitToPool(std::function<void()> block);

    Kind m_kind;
    std::string m_label;
    QoS m_qos;
    mutable std::mutex m_mutex;
    std::deque<std::function<void()>> m_pending;
    int m_suspendCount { 0 };
    bool m_inactive { false };
    bool m_draining { false };
};

// Runs `step` with `owner` on the main queue after `delay` seconds, unless
// `owner` is gone by then: what a screen schedules must not keep it alive.
template<typename T>
void afterDelayWhileAlive(std::weak_ptr<T> owner, TimeInterval delay, std::type_identity_t<std::function<void(T&)>> step)
{
    DispatchQueue::main().asyncAfter(delay, [owner = std::move(owner), step = std::move(step)] {
        if (auto alive = owner.lock())
            step(*alive);
    });
}

// Runs a block exactly once, thread-safely (dispatch_once).
class DispatchOnce {
public:
    template<typename F>
    void operator()(F&& block)
    {
        std::call_once(m_flag, std::forward<F>(block));
    }

private:
    std::once_flag m_flag;
};

}
