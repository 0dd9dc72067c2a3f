/*
 * A change with no fields of its own: applying only reports whether the painting can undo, and
 * endAnimation() then does the undo through its undo manager.
 */
#pragma once

#include "painting/model/PXSimpleDocumentChange.h"

#include <memory>
#include <string>

namespace px {

// Undoes the painting's last undo group.
class PXUndoChange final : public PXSimpleDocumentChange {
public:
    static std::shared_ptr<PXUndoChange> undoChange();

    bool applyToPaintingAnimated(PXPainting&, int32_t step, int32_t of, bool undoable) override;
    void endAnimation(PXPainting&) override;
    void accept(PXDocumentChangeVisitor&) override;

    std::string codingTypeName() const override { return "PXUndoChange"; }
};

}
