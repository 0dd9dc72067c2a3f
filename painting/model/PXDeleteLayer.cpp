// The recorded change that fades a layer out and deletes it.
#include "painting/model/PXDeleteLayer.h"

#include "painting/model/PXCoder.h"
#include "painting/model/PXDecoder.h"
#include "painting/model/PXPainting.h"

namespace px {

namespace {
// The name given here is the same string that codingTypeName() returns, so the two must be changed
// together.
const PXCodingRegistration<PXDeleteLayer> registration("PXDeleteLayer");
constexpr float kOpacityPerStep = 0.03f;
}

std::shared_ptr<PXDeleteLayer> PXDeleteLayer::deleteLayer(const PXLayer& layer)
{
    auto change = std::make_shared<PXDeleteLayer>();
    change->m_layerUUID = layer.uuid();
    return change;
}

int32_t PXDeleteLayer::animationSteps(PXPainting& painting)
{
    auto layer = layerNamed(painting, m_layerUUID);
    if (!layer || !layer->visible())
        return 0;
    // The cast truncates: a layer at opacity 0.5 gives 16.67 and so 16 steps, and one below 0.03
    // gives 0, the same count as a hidden or missing layer.
    return int32_t(layer->layerOpacity() / kOpacityPerStep);
}

void PXDeleteLayer::beginAnimation(PXPainting& painting)
{
    // Must run before applyToPaintingAnimated() overwrites the layer's opacity, since both the
    // fade and endAnimation() work from this value.
    if (auto layer = layerNamed(painting, m_layerUUID))
        m_startOpacity = layer->layerOpacity();
}

bool PXDeleteLayer::applyToPaintingAnimated(PXPainting& painting, int32_t step, int32_t of, bool)
{
    auto layer = layerNamed(painting, m_layerUUID);
    if (!layer)
        return false;
    // With no steps, progress is 1 and the opacity drops straight to 0. Otherwise it falls
    // linearly: from 0.9, step 11 of 33 gives 0.6.
    float progress = of > 0 ? float(step) / float(of) : 1.0f;
    layer->setLayerOpacity((1 - progress) * m_startOpacity);
    return true;
}

void PXDeleteLayer::endAnimation(PXPainting& painting)
{
    auto layer = layerNamed(painting, m_layerUUID);
    if (!layer)
        return;
    layer->setLayerOpacity(m_startOpacity);
    // deleteActiveLayer() takes no layer argument, so the recorded layer has to be made the active
    // one first.
    painting.activateLayerAtIndex(painting.indexOfLayer(*layer));
    painting.deleteActiveLayer();
    nameAction(painting, "Delete Layer");
}

std::string PXDeleteLayer::description() const
{
    return PXSimpleDocumentChange::description() + " layer:" + m_layerUUID;
}

void PXDeleteLayer::updateWithPXDecoder(PXDecoder& decoder, bool deep)
{
    PXSimpleDocumentChange::updateWithPXDecoder(decoder, deep);
    m_layerUUID = decoder.decodeStringForKey("layer").value_or("");
}

void PXDeleteLayer::encodeWithPXCoder(PXCoder& coder, bool deep) const
{
    PXSimpleDocumentChange::encodeWithPXCoder(coder, deep);
    coder.encodeString(m_layerUUID, "layer");
}

}
