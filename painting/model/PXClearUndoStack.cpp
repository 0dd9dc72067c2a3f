// The recorded change that empties the painting's undo and redo stacks.
#include "painting/model/PXClearUndoStack.h"

#include "painting/model/PXPainting.h"
#include "platform/base/UndoManager.h"

namespace px {

namespace {
// Without this entry a stored change of this type could not be created by name.
const PXCodingRegistration<PXClearUndoStack> registration("PXClearUndoStack");
}

std::shared_ptr<PXClearUndoStack> PXClearUndoStack::clearUndoStack()
{
    return std::make_shared<PXClearUndoStack>();
}

bool PXClearUndoStack::applyToPaintingAnimated(PXPainting&, int32_t, int32_t, bool undoable)
{
    // Reports failure when applied without undo, where there is no stack to empty.
    return undoable;
}

void PXClearUndoStack::endAnimation(PXPainting& painting)
{
    const auto& undoManager = painting.undoManager();
    // While undo registration is switched off, both the stacks and the selection memory stay as
    // they are.
    if (!undoManager || !undoManager->isUndoRegistrationEnabled())
        return;
    undoManager->removeAllActions();
    painting.clearSelectionStack();
}

void PXClearUndoStack::accept(PXDocumentChangeVisitor& visitor)
{
    // Needs a shared_ptr owner, which clearUndoStack() provides.
    visitor.visitClearUndoStack(shared_from_this());
}

}
