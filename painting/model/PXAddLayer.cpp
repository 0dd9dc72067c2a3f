// The recorded change that adds an empty layer at an index and activates it.
#include "painting/model/PXAddLayer.h"

#include "painting/model/PXCoder.h"
#include "painting/model/PXDecoder.h"
#include "painting/model/PXEngineFunctions.h"
#include "painting/model/PXPainting.h"

#include <algorithm>

namespace px {

namespace {
// Must agree with the type name under which the change is coded.
const PXCodingRegistration<PXAddLayer> registration("PXAddLayer");
}

// The UUID is chosen here and coded with the change, so a decoded copy creates its layer under the
// same identity.
std::shared_ptr<PXAddLayer> PXAddLayer::addLayerAtIndex(uint64_t index)
{
    auto change = std::make_shared<PXAddLayer>();
    change->m_index = index;
    change->m_layerUUID = PXMakeShortUUID();
    return change;
}

void PXAddLayer::beginAnimation(PXPainting& painting)
{
    auto layer = PXLayer::layerWithUUID(m_layerUUID);
    layer->setPainting(painting.shared_from_this());
    // Clamps to the current layer count, so an index of 5 with two layers adds at position 2, and
    // activation uses that same position.
    size_t at = std::min<uint64_t>(m_index, painting.layers().size());
    painting.insertLayer(layer, at);
    painting.activateLayerAtIndex(at);
}

// An empty layer has nothing to animate, so each step just reports whether the layer is still
// present.
bool PXAddLayer::applyToPaintingAnimated(PXPainting& painting, int32_t, int32_t, bool)
{
    return layerNamed(painting, m_layerUUID) != nullptr;
}

void PXAddLayer::endAnimation(PXPainting& painting)
{
    nameAction(painting, "Add Layer");
}

std::string PXAddLayer::description() const
{
    return PXSimpleDocumentChange::description() + " added:" + m_layerUUID + " layer:" + std::to_string(m_index);
}

void PXAddLayer::updateWithPXDecoder(PXDecoder& decoder, bool deep)
{
    PXSimpleDocumentChange::updateWithPXDecoder(decoder, deep);
    // Going through 32 unsigned bits keeps a negative number from spreading into the upper half:
    // -1 reads as 4294967295, which beginAnimation then clamps to the end of the list.
    m_index = uint64_t(uint32_t(decoder.decodeIntegerForKey("index")));
    m_layerUUID = decoder.decodeStringForKey("layer").value_or("");
}

void PXAddLayer::encodeWithPXCoder(PXCoder& coder, bool deep) const
{
    PXSimpleDocumentChange::encodeWithPXCoder(coder, deep);
    coder.encodeInteger(int32_t(m_index), "index");
    coder.encodeString(m_layerUUID, "layer");
}

}
