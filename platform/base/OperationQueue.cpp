// Runs operations in the order added, a limited number at a time, on a global queue.
#include "platform/base/OperationQueue.h"

#include "platform/base/BlockOperation.h"
#include "platform/base/RunLoop.h"

#include <algorithm>
#include <chrono>

namespace base {

// Holds operations from the moment they are added until they finish, and starts them as the limit,
// their dependencies and suspension allow. Adding, resuming, changing the limit, cancelling and
// finishing all lead to startReadyOperations(), which picks under m_mutex and dispatches after
// releasing it. m_started lists the operations already picked, and its size is what counts against
// the limit. The observer that addOperation() attaches reports a finish to operationChanged(),
// which removes the operation and looks for more work.
OperationQueue::OperationQueue(std::string name, bool isMainQueue)
    : m_name(std::move(name))
    , m_isMainQueue(isMainQueue)
{
    if (m_isMainQueue)
        m_maxConcurrent = 1;
}

OperationQueue::~OperationQueue() = default;

std::shared_ptr<OperationQueue> OperationQueue::create(std::string name)
{
    return std::make_shared<OperationQueue>(std::move(name), false);
}

OperationQueue& OperationQueue::main()
{
    static auto queue = std::make_shared<OperationQueue>("NSOperationQueue Main Queue", true);
    return *queue;
}

void OperationQueue::addOperation(std::shared_ptr<Operation> operation)
{
    if (!operation || operation->isFinished())
        return;
    // Attached before the operation is listed, because from then on another thread may start it
    // and its finish must be heard. The weak pointer avoids a cycle between queue and operation,
    // and needs the queue to be owned by a shared_ptr.
    operation->addStateObserver([weak = weak_from_this()](Operation& changed) {
        if (auto queue = weak.lock())
            queue->operationChanged(changed);
    });
    {
        std::lock_guard lock(m_mutex);
        m_operations.push_back(std::move(operation));
    }
    startReadyOperations();
}

std::shared_ptr<Operation> OperationQueue::addOperation(std::function<void()> block)
{
    auto operation = BlockOperation::create(std::move(block));
    addOperation(operation);
    return operation;
}

int OperationQueue::maxConcurrentOperationCount() const
{
    std::lock_guard lock(m_mutex);
    return m_maxConcurrent;
}

void OperationQueue::setMaxConcurrentOperationCount(int count)
{
    {
        std::lock_guard lock(m_mutex);
        // Zero and negative counts mean no limit. Lowering the limit stops nothing already picked;
        // it only holds back new starts.
        m_maxConcurrent = count <= 0 ? DefaultMaxConcurrentOperationCount : count;
    }
    startReadyOperations();
}

bool OperationQueue::isSuspended() const
{
    std::lock_guard lock(m_mutex);
    return m_suspended;
}

void OperationQueue::setSuspended(bool suspended)
{
    {
        std::lock_guard lock(m_mutex);
        m_suspended = suspended;
    }
    if (!suspended)
        startReadyOperations();
}

std::vector<std::shared_ptr<Operation>> OperationQueue::operations() const
{
    std::lock_guard lock(m_mutex);
    return m_operations;
}

size_t OperationQueue::operationCount() const
{
    std::lock_guard lock(m_mutex);
    return m_operations.size();
}

void OperationQueue::cancelAllOperations()
{
    // Newest first: cancelling a running operation lets the queue start the
    // next one, which by then must already be marked cancelled.
    auto pending = operations();
    for (auto operation = pending.rbegin(); operation != pending.rend(); ++operation)
        (*operation)->cancel();
    startReadyOperations();
}

void OperationQueue::waitUntilAllOperationsAreFinished()
{
    if (RunLoop::isMainThread()) {
        // Operations may hop to the main thread to finish; keep serving it.
        while (operationCount() > 0) {
            RunLoop::main().runOnce();
            std::unique_lock lock(m_mutex);
            // Emptying the queue ends this wait early; otherwise it gives up after 2 ms so the run
            // loop gets served again.
            m_emptied.wait_for(lock, std::chrono::milliseconds(2), [&] { return m_operations.empty(); });
        }
        return;
    }
    std::unique_lock lock(m_mutex);
    m_emptied.wait(lock, [&] { return m_operations.empty(); });
}

void OperationQueue::startReadyOperations()
{
    std::vector<std::shared_ptr<Operation>> toStart;
    {
        std::lock_guard lock(m_mutex);
        if (m_suspended)
            return;
        size_t running = m_started.size();
        // With a limit of 2, A running and B, C, D waiting, of which B is not ready: B is passed
        // over without using a slot, C is picked, and the count of 2 ends the loop before D.
        for (auto& operation : m_operations) {
            if (m_maxConcurrent > 0 && running >= static_cast<size_t>(m_maxConcurrent))
                break;
            if (std::find(m_started.begin(), m_started.end(), operation.get()) != m_started.end())
                continue;
            // A cancelled operation does not wait for its dependencies, since the default start()
            // just marks it finished, which takes it out of the queue.
            if (!operation->isCancelled() && !operation->isReady())
                continue;
            // Recorded under the same lock as the check above, so two threads cannot both pick the
            // operation. Its slot is taken from here on, even before it begins to run.
            m_started.push_back(operation.get());
            toStart.push_back(operation);
            ++running;
        }
    }
    for (auto& operation : toStart) {
        auto& queue = m_isMainQueue ? DispatchQueue::main() : DispatchQueue::global(m_qos);
        queue.async([operation] { operation->start(); });
    }
}

void OperationQueue::operationChanged(Operation& operation)
{
    // The observer also fires when the executing flag changes; the slot is freed only by
    // finishing.
    if (!operation.isFinished())
        return;
    std::shared_ptr<Operation> removed;
    {
        std::lock_guard lock(m_mutex);
        auto found = std::find_if(m_operations.begin(), m_operations.end(),
            [&](auto& entry) { return entry.get() == &operation; });
        if (found == m_operations.end())
            return;
        // Keeps the operation alive past the erase, so that if this was the last reference it is
        // destroyed after the lock is released.
        removed = *found;
        m_operations.erase(found);
        std::erase(m_started, &operation);
        if (m_operations.empty())
            m_emptied.notify_all();
    }
    startReadyOperations();
}

}
