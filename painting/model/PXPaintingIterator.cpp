// Opens named paintings one after another and hands each open document to a block on the main queue.
#include "painting/model/PXPaintingIterator.h"

#include "painting/model/PXDocument.h"
#include "painting/model/PXPaintingManager.h"
#include "platform/base/DispatchQueue.h"

namespace px {

// Walks the names as a chain of callbacks instead of a loop: the close callback queues the next
// call, so one painting's close precedes the next open. The index advances before the open.
// Callbacks hold the iterator through shared_from_this, so a shared_ptr must already own it.
void PXPaintingIterator::processNext()
{
    if (index < paintings.size()) {
        auto name = paintings[size_t(index)];
        ++index;
        auto document = PXPaintingManager::sharedInstance().paintingWithName(name);
        auto self = shared_from_this();
        document->open([self, document](bool success) {
            if (!success)
                return;
            base::DispatchQueue::main().async([self, document] {
                if (self->block)
                    self->block(document);
                document->close([self](bool) {
                    base::DispatchQueue::main().async([self] { self->processNext(); });
                });
            });
        });
        return;
    }
    if (completed)
        completed(paintings);
}

}
