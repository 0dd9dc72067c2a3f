#pragma once

#include "platform/base/OperationQueue.h"

#include <memory>

namespace ornivel {

class Toast;

// Owns the queue the toasts wait in: at most three show at once.
class ToastCenter {
public:
    // Made once, on first use, from any thread.
    static ToastCenter& shared();

    // The first toast of the queue that is neither cancelled nor finished.
    std::shared_ptr<Toast> currentToast() const;
    void enqueue(std::shared_ptr<Toast>);
    void cancelAllToasts();

    const std::shared_ptr<base::OperationQueue>& queue() const { return m_queue; }

    // Tests: cancels every toast and starts from an empty queue.
    void resetForTesting();

private:
    ToastCenter();
    void deviceOrientationDidChange();
    void makeQueue();

    std::shared_ptr<base::OperationQueue> m_queue;
};

} // namespace ornivel
