// The common base of recorded changes: the change index, one animation step and the generic visit.
#include "painting/model/PXSimpleDocumentChange.h"

#include "painting/model/PXCoder.h"
#include "painting/model/PXDecoder.h"
#include "painting/model/PXPainting.h"
#include "platform/base/Bundle.h"
#include "platform/base/UndoManager.h"

namespace px {

// Supplies what derived changes share: dispatch to a visitor, a printable form, coding of the
// index, and helpers for layer lookup and undo naming. A visitor receives the change as a shared
// pointer, so a change must already be owned by a shared_ptr when accept is called. Encoding and
// decoding use the same key and must stay in step.
void PXSimpleDocumentChange::accept(PXDocumentChangeVisitor& visitor)
{
    visitor.visitGeneric(shared_from_this());
}

std::string PXSimpleDocumentChange::description() const
{
    return PXStandardDescription(*this) + " #" + std::to_string(m_changeIndex);
}

void PXSimpleDocumentChange::updateWithPXDecoder(PXDecoder& decoder, bool)
{
    m_changeIndex = decoder.decodeIntegerForKey("change-index");
}

void PXSimpleDocumentChange::encodeWithPXCoder(PXCoder& coder, bool) const
{
    coder.encodeInteger(m_changeIndex, "change-index");
}

std::shared_ptr<PXLayer> PXSimpleDocumentChange::layerNamed(PXPainting& painting, const std::string& uuid)
{
    return painting.layerWithUUID(uuid);
}

void PXSimpleDocumentChange::nameAction(PXPainting& painting, std::string_view englishText)
{
    // A painting without an undo manager is simply left without an action name.
    if (const auto& undoManager = painting.undoManager())
        undoManager->setActionName(base::localized(englishText));
}

}
