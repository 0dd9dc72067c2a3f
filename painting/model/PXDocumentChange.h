#pragma once

#include "painting/model/PXCoding.h"

#include <cstdint>
#include <memory>
#include <string>

namespace px {

class PXAddPath;
class PXDocumentChange;
class PXPainting;

// Posted on the default centre by PXRecordDocumentChange with the painting as
// object and the change (boxed) under "change". An open document's
// synchronizer applies the change as it hears it; with no document open the
// record function applies it itself, so edits work either way.
inline constexpr const char* PXDocumentChangedNotification = "PXDocumentChangedNotification";
inline constexpr const char* PXDocumentChangeKey = "change";

// Double dispatch over the kinds of change, for walking a recorded history.
class PXDocumentChangeVisitor {
public:
    virtual ~PXDocumentChangeVisitor() = default;
    virtual void visitGeneric(const std::shared_ptr<PXDocumentChange>&) = 0;
    virtual void visitAddPath(const std::shared_ptr<PXAddPath>&) = 0;
    virtual void visitUndo(const std::shared_ptr<PXDocumentChange>&) = 0;
    virtual void visitRedo(const std::shared_ptr<PXDocumentChange>&) = 0;
    virtual void visitClearUndoStack(const std::shared_ptr<PXDocumentChange>&) = 0;
};

// One recorded edit of a painting: it names layers by uuid, codes itself, and
// applies itself to a painting. A player calls beginAnimation once, then
// applyToPaintingAnimated for step 1…n with `of` = n, then endAnimation once.
class PXDocumentChange : public PXCoding, public std::enable_shared_from_this<PXDocumentChange> {
public:
    virtual int32_t animationSteps(PXPainting&) = 0;
    virtual void beginAnimation(PXPainting&) = 0;
    // True when the change's target exists in the painting.
    virtual bool applyToPaintingAnimated(PXPainting&, int32_t step, int32_t of, bool undoable) = 0;
    virtual void endAnimation(PXPainting&) = 0;
    virtual void accept(PXDocumentChangeVisitor&) = 0;
    virtual void scale(float factor) = 0;
    virtual int32_t changeIndex() const = 0;
    virtual void setChangeIndex(int32_t) = 0;
    virtual std::string description() const = 0;

    // Plays the change in one step, as the synchronizer does.
    void applyAtOnce(PXPainting& painting, bool undoable = true)
    {
        m_appliedAtOnce = true;
        beginAnimation(painting);
        applyToPaintingAnimated(painting, 1, 1, undoable);
        endAnimation(painting);
    }
    // Whether applyAtOnce ran since the last clear: how the record function
    // knows that an open document's synchronizer took the change.
    bool wasAppliedAtOnce() const { return m_appliedAtOnce; }
    void clearAppliedAtOnce() { m_appliedAtOnce = false; }

private:
    bool m_appliedAtOnce { false };
};

// "<ClassName: 0x…>": the start of every change's description.
std::string PXStandardDescription(const PXCoding&);

}
