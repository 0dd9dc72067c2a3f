// The recorded change that sets and commits a layer's hue, saturation and brightness.
#include "painting/model/PXChangeHueSaturation.h"

#include "painting/model/PXCoder.h"
#include "painting/model/PXDecoder.h"
#include "painting/model/PXPainting.h"

namespace px {

namespace {
// Puts the factory into the registry before main code asks for it. The string has to equal
// codingTypeName().
const PXCodingRegistration<PXChangeHueSaturation> registration("PXChangeHueSaturation");
}

// Takes only the uuid from the layer, and the layer is looked up afresh in each painting the
// change is applied to.
std::shared_ptr<PXChangeHueSaturation> PXChangeHueSaturation::changeHueSaturation(std::shared_ptr<PXHueSaturation> value, const PXLayer& layer)
{
    auto change = std::make_shared<PXChangeHueSaturation>();
    change->m_hueSaturation = std::move(value);
    change->m_layerUUID = layer.uuid();
    return change;
}

// The step numbers are ignored because nothing is animated. The result is false when the painting
// has no such layer.
bool PXChangeHueSaturation::applyToPaintingAnimated(PXPainting& painting, int32_t, int32_t, bool)
{
    return layerNamed(painting, m_layerUUID) != nullptr;
}

void PXChangeHueSaturation::endAnimation(PXPainting& painting)
{
    auto layer = layerNamed(painting, m_layerUUID);
    // Returns before the naming as well, so a missing layer leaves the current undo action name
    // alone.
    if (!layer)
        return;
    // Order matters: the commit is given no value and relies on the one just set on the layer.
    layer->setHueSaturation(m_hueSaturation);
    layer->commitColorAdjustments();
    nameAction(painting, "Hue and Saturation");
}

std::string PXChangeHueSaturation::description() const
{
    return PXSimpleDocumentChange::description() + " layer:" + m_layerUUID + " hue/sat:" + (m_hueSaturation ? m_hueSaturation->description() : std::string("(null)"));
}

void PXChangeHueSaturation::updateWithPXDecoder(PXDecoder& decoder, bool deep)
{
    PXSimpleDocumentChange::updateWithPXDecoder(decoder, deep);
    // The key is "hsb", unlike the "hue/sat" label in description(). It must match the encoder,
    // and changing it would make stored changes lose their value.
    m_hueSaturation = decoder.decodeObjectForKey<PXHueSaturation>("hsb");
    m_layerUUID = decoder.decodeStringForKey("layer").value_or("");
}

void PXChangeHueSaturation::encodeWithPXCoder(PXCoder& coder, bool deep) const
{
    PXSimpleDocumentChange::encodeWithPXCoder(coder, deep);
    coder.encodeObject(m_hueSaturation.get(), "hsb", deep);
    coder.encodeString(m_layerUUID, "layer");
}

}
