#pragma once

#include "painting/model/PXSimpleDocumentChange.h"

#include <memory>
#include <string>

namespace px {

// Empties the painting's undo and redo stacks and its selection memory.
class PXClearUndoStack final : public PXSimpleDocumentChange {
public:
    static std::shared_ptr<PXClearUndoStack> clearUndoStack();

    bool applyToPaintingAnimated(PXPainting&, int32_t step, int32_t of, bool undoable) override;
    void endAnimation(PXPainting&) override;
    void accept(PXDocumentChangeVisitor&) override;

    std::string codingTypeName() const override { return "PXClearUndoStack"; }
};

}
