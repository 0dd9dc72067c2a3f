// The recorded change that copies one layer's pixels and settings into another.
#include "painting/model/PXDuplicateLayer.h"

#include "painting/model/PXCoder.h"
#include "painting/model/PXDecoder.h"
#include "painting/model/PXPainting.h"

namespace px {

namespace {
// The name must equal codingTypeName(), because a coder writes that name as the object's type and
// PXCodingRegistry looks it up to create an empty change before decoding fills it.
const PXCodingRegistration<PXDuplicateLayer> registration("PXDuplicateLayer");
}

// Keeps just the uuids, not the layers, so the change can be coded and later applied to whichever
// painting holds layers with those uuids.
std::shared_ptr<PXDuplicateLayer> PXDuplicateLayer::duplicateLayer(const PXLayer& source, const PXLayer& destination)
{
    auto change = std::make_shared<PXDuplicateLayer>();
    change->m_sourceLayerUUID = source.uuid();
    change->m_destinationLayerUUID = destination.uuid();
    return change;
}

// Copies nothing and ignores step and count: it only answers whether both layers exist. The work
// waits for endAnimation, which a player calls once, so a play of many steps still copies once.
bool PXDuplicateLayer::applyToPaintingAnimated(PXPainting& painting, int32_t, int32_t, bool)
{
    return layerNamed(painting, m_sourceLayerUUID) && layerNamed(painting, m_destinationLayerUUID);
}

void PXDuplicateLayer::endAnimation(PXPainting& painting)
{
    auto source = layerNamed(painting, m_sourceLayerUUID);
    auto destination = layerNamed(painting, m_destinationLayerUUID);
    // Looked up again because applyAtOnce calls endAnimation whatever applyToPaintingAnimated
    // answered; a missing layer ends the change with neither a copy nor an action name.
    if (!source || !destination)
        return;
    destination->duplicateLayer(source, true);
    nameAction(painting, "Duplicate Layer");
}

std::string PXDuplicateLayer::description() const
{
    return PXSimpleDocumentChange::description() + " sourceLayer:" + m_sourceLayerUUID + " destLayer:" + m_destinationLayerUUID;
}

void PXDuplicateLayer::updateWithPXDecoder(PXDecoder& decoder, bool deep)
{
    PXSimpleDocumentChange::updateWithPXDecoder(decoder, deep);
    // A missing key leaves an empty uuid instead of failing. The keys must match those in
    // encodeWithPXCoder.
    m_destinationLayerUUID = decoder.decodeStringForKey("destinationLayerUUID").value_or("");
    m_sourceLayerUUID = decoder.decodeStringForKey("sourceLayerUUID").value_or("");
}

void PXDuplicateLayer::encodeWithPXCoder(PXCoder& coder, bool deep) const
{
    PXSimpleDocumentChange::encodeWithPXCoder(coder, deep);
    coder.encodeString(m_destinationLayerUUID, "destinationLayerUUID");
    coder.encodeString(m_sourceLayerUUID, "sourceLayerUUID");
}

}
