#pragma once

#include "painting/model/PXDocumentChange.h"

namespace px {

// Numbers the change with the painting's next change count and announces it
// with PXDocumentChangedNotification. It applies nothing itself: the
// synchronizer of the painting's document does, synchronously, before this
// returns.
void PXRecordDocumentChange(PXPainting&, const std::shared_ptr<PXDocumentChange>&);

}
