#pragma once

#include "platform/base/DispatchQueue.h"
#include "platform/base/Operation.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace base {

// Runs operations in the order added, at most maxConcurrentOperationCount at
// a time (unlimited by default), starting each ready operation on a global
// queue of the queue's quality of service (the main queue's operations start
// on the main run loop). An operation leaves the queue once it is finished.
class OperationQueue : public std::enable_shared_from_this<OperationQueue> {
public:
    static constexpr int DefaultMaxConcurrentOperationCount = -1;

    static std::shared_ptr<OperationQueue> create(std::string name = {});
    static OperationQueue& main();

    void addOperation(std::shared_ptr<Operation>);
    std::shared_ptr<Operation> addOperation(std::function<void()> block);

    int maxConcurrentOperationCount() const;
    void setMaxConcurrentOperationCount(int);
    bool isSuspended() const;
    void setSuspended(bool);
    QoS qualityOfService() const { return m_qos; }
    void setQualityOfService(QoS qos) { m_qos = qos; }
    const std::string& name() const { return m_name; }

    // The operations not yet finished, in the order added.
    std::vector<std::shared_ptr<Operation>> operations() const;
    size_t operationCount() const;
    void cancelAllOperations();
    // Blocks until the queue is empty. On the main thread it keeps the main
    // run loop's posted tasks running meanwhile.
    void waitUntilAllOperationsAreFinished();

    ~OperationQueue();

    // Public for make_shared only: queues come from create() and main().
    OperationQueue(std::string name, bool isMainQueue);

private:
    void startReadyOperations();
    void operationChanged(Operation&);

    std::string m_name;
    bool m_isMainQueue;
    QoS m_qos { QoS::Default };
    mutable std::mutex m_mutex;
    std::condition_variable m_emptied;
    std::vector<std::shared_ptr<Operation>> m_operations;
    std::vector<Operation*> m_started;
    int m_maxConcurrent { DefaultMaxConcurrentOperationCount };
    bool m_suspended { false };
};

}
