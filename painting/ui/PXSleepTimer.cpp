// Keeps the screen awake while anybody asks it to, counting the requesters.
#include "painting/ui/PXSleepTimer.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/NoDestructor.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/Application.h"

namespace px {

PXSleepTimer& PXSleepTimer::sharedInstance()
{
    // Made once, thread-safely, on first use.
    static base::NoDestructor<PXSleepTimer> shared;
    return *shared;
}

void PXSleepTimer::disableTimer(const std::shared_ptr<const void>& requester)
{
    std::lock_guard lock(m_lock);
    if (!requester || m_actives.contains(requester))
        return;
    m_actives.insert(requester);
    if (m_sleepCount++ == 0)
        applyIdleTimer(true);
}

void PXSleepTimer::enableTimer(const std::shared_ptr<const void>& requester)
{
    std::lock_guard lock(m_lock);
    if (m_sleepCount <= 0 || !m_actives.contains(requester))
        return;
    m_actives.erase(requester);
    if (--m_sleepCount == 0)
        applyIdleTimer(false);
}

int PXSleepTimer::sleepCount() const
{
    std::lock_guard lock(m_lock);
    return m_sleepCount;
}

void PXSleepTimer::resetForTesting()
{
    std::lock_guard lock(m_lock);
    m_actives.clear();
    m_sleepCount = 0;
}

void PXSleepTimer::applyIdleTimer(bool disabled)
{
    // Called under the lock, so changes posted from other threads keep their order.
    if (base::RunLoop::isMainThread())
        ui::Application::shared().setIdleTimerDisabled(disabled);
    else
        base::DispatchQueue::main().async([disabled] { ui::Application::shared().setIdleTimerDisabled(disabled); });
}

}
