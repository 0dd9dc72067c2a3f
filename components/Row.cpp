// A settings table row: what it shows, how its cell is made, and its action run later on the main queue.
#include "components/Row.h"

#include "platform/base/DispatchQueue.h"

namespace ornivel {
namespace components {

void Row::scheduleAction()
{
    if (!action())
        return;
    base::DispatchQueue::main().async([weak = weak_from_this()] {
        auto row = weak.lock();
        if (!row)
            return;
        if (auto& act = row->action())
            act(*row);
    });
}

}

} // namespace ornivel
