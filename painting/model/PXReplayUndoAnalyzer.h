#pragma once

#include "painting/model/PXDocumentChange.h"

#include <memory>
#include <set>
#include <vector>

namespace px {

// Walks a recorded history (each change accepts the analyzer) and works out
// which changes are still in force after its undo, redo and clear-undo-stack
// changes. Made for one walk and read afterwards.
class PXReplayUndoAnalyzer final : public PXDocumentChangeVisitor {
public:
    using Change = std::shared_ptr<PXDocumentChange>;

    // Ordinary changes and strokes both take the ordinary step.
    void visitGeneric(const Change& change) override { visitOther(change); }
    void visitAddPath(const std::shared_ptr<PXAddPath>&) override;
    void visitUndo(const Change&) override;
    void visitRedo(const Change&) override;
    void visitClearUndoStack(const Change&) override;
    void visitOther(const Change&);

    // The first index() entries of the stack: the changes in force, in order.
    std::vector<Change> changesWithoutUndos() const;
    // Undo, redo and clear changes met, and every change that was undone.
    const std::set<Change>& undone() const { return m_undone; }
    int32_t index() const { return m_index; }

private:
    int32_t m_index { 0 };
    std::vector<Change> m_stack;
    std::set<Change> m_undone;
};

}
