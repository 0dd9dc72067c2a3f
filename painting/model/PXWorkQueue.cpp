// The serial queue and group a coder makes on first use for bulk work it waits for.
#include "painting/model/PXWorkQueue.h"

#include "platform/base/DispatchGroup.h"
#include "platform/base/DispatchQueue.h"

namespace px {

PXWorkQueue::PXWorkQueue() = default;

PXWorkQueue::~PXWorkQueue()
{
    wait();
}

void PXWorkQueue::dispatch(std::function<void()> work)
{
    if (!m_queue) {
        m_queue = base::DispatchQueue::create(kLabel);
        m_group = std::make_unique<base::DispatchGroup>();
    }
    m_queue->async(*m_group, std::move(work));
}

void PXWorkQueue::wait()
{
    if (m_group)
        m_group->wait();
}

}
