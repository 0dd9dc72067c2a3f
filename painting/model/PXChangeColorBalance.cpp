// The recorded change that sets and commits a layer's colour balance.
#include "painting/model/PXChangeColorBalance.h"

#include "painting/model/PXCoder.h"
#include "painting/model/PXDecoder.h"
#include "painting/model/PXPainting.h"

namespace px {

namespace {
// The name must match codingTypeName(), or a written change would not find this factory when read
// back.
const PXCodingRegistration<PXChangeColorBalance> registration("PXChangeColorBalance");
}

// Keeps the layer's uuid instead of the layer, so the change can be applied to another painting
// that has a layer of that uuid.
std::shared_ptr<PXChangeColorBalance> PXChangeColorBalance::changeColorBalance(std::shared_ptr<PXColorBalance> value, const PXLayer& layer)
{
    auto change = std::make_shared<PXChangeColorBalance>();
    change->m_colorBalance = std::move(value);
    change->m_layerUUID = layer.uuid();
    return change;
}

// Alters nothing and only reports whether the layer exists. The adjustment itself is made once, in
// endAnimation.
bool PXChangeColorBalance::applyToPaintingAnimated(PXPainting& painting, int32_t, int32_t, bool)
{
    return layerNamed(painting, m_layerUUID) != nullptr;
}

void PXChangeColorBalance::endAnimation(PXPainting& painting)
{
    auto layer = layerNamed(painting, m_layerUUID);
    // Without the layer the undo action is left unnamed too.
    if (!layer)
        return;
    // The value has to be set first, since the commit takes no argument and works from what the
    // layer holds.
    layer->setColorBalance(m_colorBalance);
    layer->commitColorAdjustments();
    nameAction(painting, "Color Balance");
}

std::string PXChangeColorBalance::description() const
{
    return PXSimpleDocumentChange::description() + " layer:" + m_layerUUID + " colorBalance:" + (m_colorBalance ? m_colorBalance->description() : std::string("(null)"));
}

void PXChangeColorBalance::updateWithPXDecoder(PXDecoder& decoder, bool deep)
{
    PXSimpleDocumentChange::updateWithPXDecoder(decoder, deep);
    m_colorBalance = decoder.decodeObjectForKey<PXColorBalance>("colorBalance");
    // A missing "layer" member becomes an empty uuid. The keys here must stay the same as in
    // encodeWithPXCoder.
    m_layerUUID = decoder.decodeStringForKey("layer").value_or("");
}

void PXChangeColorBalance::encodeWithPXCoder(PXCoder& coder, bool deep) const
{
    PXSimpleDocumentChange::encodeWithPXCoder(coder, deep);
    coder.encodeObject(m_colorBalance.get(), "colorBalance", deep);
    coder.encodeString(m_layerUUID, "layer");
}

}
