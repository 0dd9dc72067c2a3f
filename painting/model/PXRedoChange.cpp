// The recorded change that redoes the painting's last undone group.
#include "painting/model/PXRedoChange.h"

#include "painting/model/PXPainting.h"
#include "platform/base/UndoManager.h"

namespace px {

namespace {
// The string must equal codingTypeName.
const PXCodingRegistration<PXRedoChange> registration("PXRedoChange");
}

std::shared_ptr<PXRedoChange> PXRedoChange::redoChange()
{
    return std::make_shared<PXRedoChange>();
}

// Changes nothing and only reports whether there is a group to redo; endAnimation does the work.
bool PXRedoChange::applyToPaintingAnimated(PXPainting& painting, int32_t, int32_t, bool)
{
    return painting.undoManager() && painting.undoManager()->canRedo();
}

void PXRedoChange::endAnimation(PXPainting& painting)
{
    // Asks again rather than relying on the earlier answer, so without an undo manager or an
    // undone group this does nothing.
    if (painting.undoManager() && painting.undoManager()->canRedo())
        painting.undoManager()->redo();
}

void PXRedoChange::accept(PXDocumentChangeVisitor& visitor)
{
    visitor.visitRedo(shared_from_this());
}

}
