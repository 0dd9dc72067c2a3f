// Queues of blocks: the main queue on the run loop, global queues on the worker pool, serial created queues.
#include "platform/base/DispatchQueue.h"

#include "platform/base/DispatchGroup.h"
#include "platform/base/RunLoop.h"
#include "platform/base/WorkerPool.h"

#include <array>
#include <future>
#include <utility>

namespace base {

namespace {

// Sends blocks to the main run loop, the worker pool or a created queue's own pending list, and
// notes per thread which queue is running. A created queue stores blocks in m_pending under
// m_mutex and calls scheduleDrain(), which hands a concurrent queue's blocks to the pool one by
// one but keeps at most one drain() going for a serial queue. Suspension and inactivity leave
// blocks pending until resume() or activate() calls scheduleDrain() again. Blocks run with m_mutex
// unlocked, so a block may submit to the queue it runs on.
thread_local DispatchQueue* t_currentQueue = nullptr;

// Marks the calling thread as running `queue` for the scope, so sync and
// current() know where they are.
class CurrentQueueScope {
public:
    explicit CurrentQueueScope(DispatchQueue* queue)
        : m_previous(std::exchange(t_currentQueue, queue))
    {
    }
    ~CurrentQueueScope() { t_currentQueue = m_previous; }
    CurrentQueueScope(const CurrentQueueScope&) = delete;
    CurrentQueueScope& operator=(const CurrentQueueScope&) = delete;

private:
    // Put back on exit, so a global sync made inside a serial queue's block returns the thread to
    // that serial queue.
    DispatchQueue* m_previous;
};

// Indexed by QoS value, so the order has to match the enum: QoS::Default is 2 and picks the third
// label.
constexpr std::array<const char*, 5> kGlobalLabels {
    "com.ornivel.global.background",
    "com.ornivel.global.utility",
    "com.ornivel.global.default",
    "com.ornivel.global.user-initiated",
    "com.ornivel.global.user-interactive",
};

}

DispatchQueue::DispatchQueue(Kind kind, std::string label, QoS qos, bool inactive)
    : m_kind(kind)
    , m_label(std::move(label))
    , m_qos(qos)
    , m_inactive(inactive)
{
}

DispatchQueue::~DispatchQueue() = default;

DispatchQueue& DispatchQueue::main()
{
    // A shared_ptr even for a static queue, since DispatchGroup::notify calls shared_from_this()
    // on the queue it is given.
    static auto queue = std::make_shared<DispatchQueue>(Kind::Main, "com.ornivel.main-thread", QoS::UserInteractive, false);
    return *queue;
}

DispatchQueue& DispatchQueue::global(QoS qos)
{
    static auto queues = [] {
        std::array<std::shared_ptr<DispatchQueue>, 5> made;
        for (size_t i = 0; i < made.size(); ++i)
            made[i] = std::make_shared<DispatchQueue>(Kind::Global, kGlobalLabels[i], static_cast<QoS>(i), false);
        return made;
    }();
    return *queues[static_cast<size_t>(qos)];
}

std::shared_ptr<DispatchQueue> DispatchQueue::create(std::string label)
{
    return create(std::move(label), Attributes {});
}

std::shared_ptr<DispatchQueue> DispatchQueue::create(std::string label, Attributes attributes)
{
    return std::make_shared<DispatchQueue>(attributes.concurrent ? Kind::Concurrent : Kind::Serial, std::move(label),
        attributes.qos, attributes.initiallyInactive);
}

DispatchQueue* DispatchQueue::current()
{
    if (t_currentQueue)
        return t_currentQueue;
    return RunLoop::isMainThread() ? &main() : nullptr;
}

void DispatchQueue::submitToPool(std::function<void()> block)
{
    // The captured self keeps the queue alive until the block has run, even if the caller has
    // dropped its last reference.
    WorkerPool::shared().submit(m_qos, [self = shared_from_this(), block = std::move(block)] {
        CurrentQueueScope scope(self.get());
        block();
    });
}

void DispatchQueue::async(std::function<void()> block)
{
    switch (m_kind) {
    case Kind::Main:
        RunLoop::main().post(std::move(block));
        return;
    case Kind::Global:
        submitToPool(std::move(block));
        return;
    case Kind::Serial:
    case Kind::Concurrent:
        {
            std::lock_guard lock(m_mutex);
            m_pending.push_back(std::move(block));
        }
        scheduleDrain();
        return;
    }
}

void DispatchQueue::async(DispatchGroup& group, std::function<void()> block)
{
    // Entered before submitting, so a wait() right after this call already counts the block.
    group.enter();
    async([group, block = std::move(block)]() mutable {
        block();
        // Release what the block holds before the group counts it done, so a
        // waiter never sees objects the block kept alive still standing.
        block = nullptr;
        group.leave();
    });
}

void DispatchQueue::asyncAfter(TimeInterval delay, std::function<void()> block)
{
    // The deadline is fixed now. Off the main queue, reaching it just enqueues the block, which
    // can still wait behind earlier blocks or a suspension.
    Clock::Ticks deadline = Clock::deadlineAfter(delay);
    if (m_kind == Kind::Main) {
        RunLoop::main().scheduleAt(deadline, std::move(block));
        return;
    }
    Clock::current().schedule(deadline,
        [self = shared_from_this(), block = std::move(block)]() mutable { self->async(std::move(block)); });
}

void DispatchQueue::sync(const std::function<void()>& block)
{
    switch (m_kind) {
    case Kind::Main:
        RunLoop::main().performOnMainThread(block, true);
        return;
    case Kind::Global:
        {
            // A global sync runs on the calling thread instead of the pool; the scope makes
            // current() report this queue meanwhile.
            CurrentQueueScope scope(this);
            block();
        }
        return;
    case Kind::Serial:
    case Kind::Concurrent:
        break;
    }
    if (t_currentQueue == this) {
        block();
        return;
    }
    // The block captures these locals by reference, so this frame has to outlast it. A suspended
    // or inactive queue keeps the caller waiting until it is released.
    std::promise<void> done;
    auto finished = done.get_future();
    async([&] {
        block();
        done.set_value();
    });
    finished.wait();
}

void DispatchQueue::scheduleDrain()
{
    std::vector<std::function<void()>> concurrentBlocks;
    {
        std::lock_guard lock(m_mutex);
        if (m_suspendCount > 0 || m_inactive || m_pending.empty())
            return;
        if (m_kind == Kind::Concurrent) {
            for (auto& block : m_pending)
                concurrentBlocks.push_back(std::move(block));
            m_pending.clear();
        } else {
            // The running drain checks m_pending again under the lock before it ends, so it picks
            // up the new block. A second drain would let a serial queue's blocks overlap.
            if (m_draining)
                return;
            m_draining = true;
        }
    }
    if (m_kind == Kind::Concurrent) {
        for (auto& block : concurrentBlocks)
            submitToPool(std::move(block));
        return;
    }
    WorkerPool::shared().submit(m_qos, [self = shared_from_this()] { self->drain(); });
}

void DispatchQueue::drain()
{
    CurrentQueueScope scope(this);
    while (true) {
        std::function<void()> block;
        {
            std::lock_guard lock(m_mutex);
            if (m_suspendCount > 0 || m_inactive || m_pending.empty()) {
                // Cleared under the same lock that found nothing to run; otherwise a block added
                // in between would see a drain in progress, start none and stay pending.
                m_draining = false;
                return;
            }
            block = std::move(m_pending.front());
            m_pending.pop_front();
        }
        block();
    }
}

void DispatchQueue::suspend()
{
    if (m_kind == Kind::Main || m_kind == Kind::Global)
        return;
    std::lock_guard lock(m_mutex);
    // Takes effect between blocks: a running block finishes, and concurrent blocks already handed
    // to the pool still run.
    ++m_suspendCount;
}

void DispatchQueue::resume()
{
    if (m_kind == Kind::Main || m_kind == Kind::Global)
        return;
    {
        std::lock_guard lock(m_mutex);
        if (m_suspendCount == 0)
            return;
        --m_suspendCount;
    }
    // Returns early while suspends remain: after two suspends, the first resume leaves a count of
    // 1.
    scheduleDrain();
}

void DispatchQueue::activate()
{
    {
        std::lock_guard lock(m_mutex);
        m_inactive = false;
    }
    scheduleDrain();
}

bool DispatchQueue::isSuspended() const
{
    std::lock_guard lock(m_mutex);
    return m_suspendCount > 0 || m_inactive;
}

}
