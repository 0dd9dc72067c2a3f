// The recorded change that moves a layer to another index of the stack.
#include "painting/model/PXReorderLayers.h"

#include "painting/model/PXCoder.h"
#include "painting/model/PXDecoder.h"
#include "painting/model/PXPainting.h"

namespace px {

namespace {
const PXCodingRegistration<PXReorderLayers> registration("PXReorderLayers");
}

// Keeps the layer's UUID, not the layer, so the change can be encoded and later matched to a layer
// of the painting it is applied to.
std::shared_ptr<PXReorderLayers> PXReorderLayers::moveLayer(const PXLayer& layer, int32_t toIndex)
{
    auto change = std::make_shared<PXReorderLayers>();
    change->m_layerUUID = layer.uuid();
    change->m_destIndex = toIndex;
    return change;
}

// The destination must be an index already in the stack: with three layers, 0 to 2 pass, while -1
// and 3 are refused.
bool PXReorderLayers::applies(PXPainting& painting) const
{
    return layerNamed(painting, m_layerUUID) && m_destIndex >= 0 && size_t(m_destIndex) < painting.layers().size();
}

bool PXReorderLayers::applyToPaintingAnimated(PXPainting& painting, int32_t, int32_t, bool)
{
    return applies(painting);
}

void PXReorderLayers::endAnimation(PXPainting& painting)
{
    // Checked again here, since the layer is looked up afresh by UUID; if it is gone or the index
    // no longer fits, the painting stays as it is.
    if (!applies(painting))
        return;
    painting.moveLayer(layerNamed(painting, m_layerUUID), size_t(m_destIndex));
    nameAction(painting, "Rearrange Layers");
}

std::string PXReorderLayers::description() const
{
    return PXSimpleDocumentChange::description() + " layer:" + m_layerUUID + " destIndex:" + std::to_string(m_destIndex);
}

// Reads the same two keys that encodeWithPXCoder writes, after the base class's part. A missing
// layer string becomes an empty UUID instead of an error.
void PXReorderLayers::updateWithPXDecoder(PXDecoder& decoder, bool deep)
{
    PXSimpleDocumentChange::updateWithPXDecoder(decoder, deep);
    m_destIndex = decoder.decodeIntegerForKey("destIndex");
    m_layerUUID = decoder.decodeStringForKey("layer").value_or("");
}

void PXReorderLayers::encodeWithPXCoder(PXCoder& coder, bool deep) const
{
    PXSimpleDocumentChange::encodeWithPXCoder(coder, deep);
    coder.encodeInteger(m_destIndex, "destIndex");
    coder.encodeString(m_layerUUID, "layer");
}

}
