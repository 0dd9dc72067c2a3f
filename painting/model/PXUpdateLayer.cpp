// The recorded change that gives a layer the settings of a held copy.
#include "painting/model/PXUpdateLayer.h"

#include "painting/model/PXCoder.h"
#include "painting/model/PXDecoder.h"
#include "painting/model/PXJSONCoder.h"
#include "painting/model/PXPainting.h"

namespace px {

namespace {
const PXCodingRegistration<PXUpdateLayer> registration("PXUpdateLayer");
}

std::shared_ptr<PXUpdateLayer> PXUpdateLayer::updateLayer(std::shared_ptr<PXLayer> layer)
{
    auto change = std::make_shared<PXUpdateLayer>();
    // The pointer is shared, not cloned, so later edits to that layer object also alter this
    // change.
    change->m_layer = std::move(layer);
    return change;
}

// Finds the painting's own layer by the held copy's identifier; null when no copy is held or no
// layer is found.
std::shared_ptr<PXLayer> PXUpdateLayer::target(PXPainting& painting) const
{
    return m_layer ? layerNamed(painting, m_layer->uuid()) : nullptr;
}

bool PXUpdateLayer::applyToPaintingAnimated(PXPainting& painting, int32_t, int32_t, bool)
{
    // Settings do not animate, so the steps only confirm that the layer exists.
    return target(painting) != nullptr;
}

void PXUpdateLayer::endAnimation(PXPainting& painting)
{
    if (auto layer = target(painting)) {
        PXJSONCoder coder;
        // Updates the painting's layer object in place, so it is not replaced by the copy.
        coder.update(*layer, *m_layer);
    }
}

std::string PXUpdateLayer::description() const
{
    return PXSimpleDocumentChange::description() + " layer:" + (m_layer ? m_layer->description() : std::string("(null)"));
}

void PXUpdateLayer::updateWithPXDecoder(PXDecoder& decoder, bool deep)
{
    PXSimpleDocumentChange::updateWithPXDecoder(decoder, deep);
    m_layer = decoder.decodeObjectForKey<PXLayer>("layer");
}

void PXUpdateLayer::encodeWithPXCoder(PXCoder& coder, bool deep) const
{
    PXSimpleDocumentChange::encodeWithPXCoder(coder, deep);
    // Passes false rather than `deep`, so the copy's pixels stay out even when the change itself
    // is coded deeply.
    coder.encodeObject(m_layer.get(), "layer", false);
}

}
