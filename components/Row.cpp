#include "components/Row.h"

#include "platform/base/DispatchQueue.h"

void Row::scheduleAction()
{
    if (!action())
        return;
    base::DispatchQueue::main().async([row = shared_from_this()] {
        if (auto& act = row->action())
            act(*row);
    });
}
