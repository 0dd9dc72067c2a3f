// The queue toasts wait in, at most three showing at once.
#include "components/ToastCenter.h"

#include "components/Toast.h"
#include "components/ToastView.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/Device.h"

namespace ornivel {
namespace {
// Limits the running operations, not the bubbles: a toast finishes before its fade-out, so a
// leaving bubble can overlap the one that follows.
constexpr int kMaxToastsAtOnce = 3;
}

ToastCenter& ToastCenter::shared()
{
    // A function-local static is made once, safely, whichever thread asks first.
    static ToastCenter center;
    return center;
}

ToastCenter::ToastCenter()
{
    // The queue comes first because the rotation handler registered below reads m_queue.
    makeQueue();
    base::NotificationCenter::defaultCenter().addObserver(this, std::string(ui::Device::orientationDidChangeNotification),
        nullptr, [this](const base::Notification&) { deviceOrientationDidChange(); });
}

void ToastCenter::makeQueue()
{
    m_queue = base::OperationQueue::create("ToastCenter");
    m_queue->setMaxConcurrentOperationCount(kMaxToastsAtOnce);
}

// Cancelled and finished operations are skipped if still listed. The result is null when no live
// operation is left.
std::shared_ptr<Toast> ToastCenter::currentToast() const
{
    for (auto& operation : m_queue->operations())
        if (!operation->isCancelled() && !operation->isFinished())
            return std::dynamic_pointer_cast<Toast>(operation);
    return nullptr;
}

void ToastCenter::enqueue(std::shared_ptr<Toast> toast)
{
    m_queue->addOperation(std::move(toast));
}

void ToastCenter::cancelAllToasts()
{
    m_queue->cancelAllOperations();
}

void ToastCenter::deviceOrientationDidChange()
{
    // Marks just the front toast's bubble; ToastWindow marks every bubble it carries when it
    // follows the same notification.
    auto operations = m_queue->operations();
    if (operations.empty())
        return;
    if (auto toast = std::dynamic_pointer_cast<Toast>(operations.front()))
        toast->view()->setNeedsLayout();
}

void ToastCenter::resetForTesting()
{
    // Cancelling must come before makeQueue(), which replaces the pointer to the queue that holds
    // the toasts.
    cancelAllToasts();
    makeQueue();
    // Without the removal the constructor's registration would remain and one rotation would run
    // the handler twice.
    base::NotificationCenter::defaultCenter().removeObserver(this);
    base::NotificationCenter::defaultCenter().addObserver(this, std::string(ui::Device::orientationDidChangeNotification),
        nullptr, [this](const base::Notification&) { deviceOrientationDidChange(); });
}

} // namespace ornivel
