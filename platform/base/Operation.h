#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace base {

class OperationQueue;

// A unit of work for an OperationQueue. The default start() runs main() and
// finishes. An operation that works asynchronously overrides start(), calls
// setExecuting(true), and later setExecuting(false) + setFinished(true): the
// flag setters tell the queue, as the state-change notifications would.
class Operation : public std::enable_shared_from_this<Operation> {
public:
    virtual ~Operation();

    virtual void start();
    virtual void main() { }
    // Marks the operation cancelled; a subclass that overrides it calls this.
    // An operation not yet started finishes without running main().
    virtual void cancel();

    bool isCancelled() const { return m_cancelled; }
    bool isExecuting() const { return m_executing; }
    bool isFinished() const { return m_finished; }
    // Ready once every dependency has finished.
    bool isReady() const;

    void addDependency(std::shared_ptr<Operation>);
    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    // Runs (on the finishing thread) once the operation is finished.
    void setCompletionBlock(std::function<void()>);
    // Blocks until finished. Never call from the operation itself.
    void waitUntilFinished();

    // Called after every change of the executing or finished flag.
    using StateObserver = std::function<void(Operation&)>;
    void addStateObserver(StateObserver);

protected:
    Operation() = default;
    void setExecuting(bool);
    void setFinished(bool);

private:
    void notifyStateChanged();

    std::atomic<bool> m_cancelled { false };
    std::atomic<bool> m_executing { false };
    std::atomic<bool> m_finished { false };
    std::string m_name;
    mutable std::mutex m_mutex;
    std::condition_variable m_finishedCondition;
    std::vector<std::weak_ptr<Operation>> m_dependencies;
    std::vector<StateObserver> m_observers;
    std::function<void()> m_completion;
};

}
