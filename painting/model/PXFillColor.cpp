// The recorded change that fills a layer with a colour.
#include "painting/model/PXFillColor.h"

#include "painting/model/PXCoder.h"
#include "painting/model/PXDecoder.h"
#include "painting/model/PXPainting.h"

namespace px {

namespace {
// Lets PXCodingRegistry create this class from the type name in coded data, so the string has to
// stay equal to codingTypeName().
const PXCodingRegistration<PXFillColor> registration("PXFillColor");
}

std::shared_ptr<PXFillColor> PXFillColor::fillColor(std::shared_ptr<PXColor> value, const PXLayer& layer)
{
    auto change = std::make_shared<PXFillColor>();
    change->m_color = std::move(value);
    change->m_layerUUID = layer.uuid();
    return change;
}

// Reports only whether the layer exists; the fill happens in endAnimation, so it runs once however
// many steps are played.
bool PXFillColor::applyToPaintingAnimated(PXPainting& painting, int32_t, int32_t, bool)
{
    return layerNamed(painting, m_layerUUID) != nullptr;
}

void PXFillColor::endAnimation(PXPainting& painting)
{
    auto layer = layerNamed(painting, m_layerUUID);
    if (!layer)
        return;
    // Without a colour the layer stays as it is, though the action is still named.
    if (m_color)
        layer->fill(*m_color);
    nameAction(painting, "Fill Layer");
}

std::string PXFillColor::description() const
{
    return PXSimpleDocumentChange::description() + " layer:" + m_layerUUID + " color:" + (m_color ? m_color->description() : std::string("(null)"));
}

void PXFillColor::updateWithPXDecoder(PXDecoder& decoder, bool deep)
{
    PXSimpleDocumentChange::updateWithPXDecoder(decoder, deep);
    m_color = decoder.decodeObjectForKey<PXColor>("color");
    // The uuid is coded under "layer", not under the member's name; both coding methods must keep
    // the same keys.
    m_layerUUID = decoder.decodeStringForKey("layer").value_or("");
}

void PXFillColor::encodeWithPXCoder(PXCoder& coder, bool deep) const
{
    PXSimpleDocumentChange::encodeWithPXCoder(coder, deep);
    coder.encodeObject(m_color.get(), "color", deep);
    coder.encodeString(m_layerUUID, "layer");
}

}
