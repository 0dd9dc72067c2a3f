// The recorded change that undoes the painting's last undo group.
#include "painting/model/PXUndoChange.h"

#include "painting/model/PXPainting.h"
#include "platform/base/UndoManager.h"

namespace px {

namespace {
const PXCodingRegistration<PXUndoChange> registration("PXUndoChange");
}

std::shared_ptr<PXUndoChange> PXUndoChange::undoChange()
{
    return std::make_shared<PXUndoChange>();
}

// Changes nothing and ignores the step; it only reports whether there is something to undo.
bool PXUndoChange::applyToPaintingAnimated(PXPainting& painting, int32_t, int32_t, bool)
{
    return painting.undoManager() && painting.undoManager()->canUndo();
}

void PXUndoChange::endAnimation(PXPainting& painting)
{
    // Asked again because this method does not see the earlier answer; undoing here makes it
    // happen once, not at every step.
    if (painting.undoManager() && painting.undoManager()->canUndo())
        painting.undoManager()->undo();
}

void PXUndoChange::accept(PXDocumentChangeVisitor& visitor)
{
    visitor.visitUndo(shared_from_this());
}

}
