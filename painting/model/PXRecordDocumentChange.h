#pragma once

#include "painting/model/PXDocumentChange.h"

#include <memory>

namespace px {

// Numbers the change with the painting's next change count and announces it
// with PXDocumentChangedNotification. The synchronizer of an open document
// applies it, synchronously, while it is announced; when no document took it,
// this applies it before returning. Either way it has landed on return.
void PXRecordDocumentChange(PXPainting&, const std::shared_ptr<PXDocumentChange>&);

}
