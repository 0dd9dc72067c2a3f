// A unit of work for an operation queue, with dependencies, cancelling and completion.
#include "platform/base/Operation.h"

namespace base {

Operation::~Operation() = default;

void Operation::start()
{
    if (m_executing || m_finished)
        return;
    if (m_cancelled) {
        setFinished(true);
        return;
    }
    setExecuting(true);
    main();
    setExecuting(false);
    setFinished(true);
}

void Operation::cancel()
{
    m_cancelled = true;
}

bool Operation::isReady() const
{
    std::lock_guard lock(m_mutex);
    for (auto& weak : m_dependencies) {
        auto dependency = weak.lock();
        if (dependency && !dependency->isFinished())
            return false;
    }
    return true;
}

void Operation::addDependency(std::shared_ptr<Operation> dependency)
{
    std::lock_guard lock(m_mutex);
    m_dependencies.push_back(std::move(dependency));
}

void Operation::setCompletionBlock(std::function<void()> block)
{
    std::lock_guard lock(m_mutex);
    m_completion = std::move(block);
}

void Operation::waitUntilFinished()
{
    std::unique_lock lock(m_mutex);
    m_finishedCondition.wait(lock, [&] { return m_finished.load(); });
}

void Operation::addStateObserver(StateObserver observer)
{
    std::lock_guard lock(m_mutex);
    m_observers.push_back(std::move(observer));
}

void Operation::setExecuting(bool executing)
{
    if (m_executing.exchange(executing) == executing)
        return;
    notifyStateChanged();
}

void Operation::setFinished(bool finished)
{
    std::function<void()> completion;
    {
        std::lock_guard lock(m_mutex);
        if (m_finished == finished)
            return;
        m_finished = finished;
        if (finished)
            completion = std::move(m_completion);
    }
    // Observers may drop the last reference to this operation.
    auto keepAlive = shared_from_this();
    // The completion runs before anyone waiting is released, so a wait for
    // the operation (or its queue) covers its completion too.
    if (completion)
        completion();
    m_finishedCondition.notify_all();
    notifyStateChanged();
}

void Operation::notifyStateChanged()
{
    std::vector<StateObserver> observers;
    {
        std::lock_guard lock(m_mutex);
        observers = m_observers;
    }
    for (auto& observer : observers)
        observer(*this);
}

}
