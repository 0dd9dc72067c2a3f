// Numbers a recorded change and announces it for the open document's synchronizer to apply.
#include "painting/model/PXRecordDocumentChange.h"

#include "painting/model/PXNotifications.h"
#include "painting/model/PXPainting.h"

#include <cstdio>

namespace px {

std::string PXStandardDescription(const PXCoding& object)
{
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(&object));
    return "<" + object.codingTypeName() + ": " + address + ">";
}

void PXRecordDocumentChange(PXPainting& painting, const std::shared_ptr<PXDocumentChange>& change)
{
    int32_t index = painting.changeCount() + 1;
    painting.setChangeCount(index);
    change->setChangeIndex(index);
    base::Dictionary userInfo;
    userInfo.set(PXDocumentChangeKey, PXBoxed(PXValue(std::static_pointer_cast<PXCoding>(change))));
    change->clearAppliedAtOnce();
    PXPostNotification(PXDocumentChangedNotification, &painting, std::move(userInfo));
    // No open document took it (the store closes the documents it makes):
    // the painting must still change, and keep its invariants.
    if (!change->wasAppliedAtOnce())
        change->applyAtOnce(painting, true);
}

}
