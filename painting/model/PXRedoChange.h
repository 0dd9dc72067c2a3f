/*
 * Carries no data of its own: applying it only reports whether the painting can redo, and the redo
 * itself runs when the animation ends.
 */
#pragma once

#include "painting/model/PXSimpleDocumentChange.h"

#include <memory>
#include <string>

namespace px {

// Redoes the painting's last undone group.
class PXRedoChange final : public PXSimpleDocumentChange {
public:
    static std::shared_ptr<PXRedoChange> redoChange();

    bool applyToPaintingAnimated(PXPainting&, int32_t step, int32_t of, bool undoable) override;
    void endAnimation(PXPainting&) override;
    void accept(PXDocumentChangeVisitor&) override;

    std::string codingTypeName() const override { return "PXRedoChange"; }
};

}
