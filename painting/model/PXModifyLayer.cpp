// The recorded whole-layer operations: merge down, clear, desaturate, invert and the two flips.
#include "painting/model/PXModifyLayer.h"

#include "painting/model/PXCoder.h"
#include "painting/model/PXDecoder.h"
#include "painting/model/PXPainting.h"

#include <array>

namespace px {

namespace {

const PXCodingRegistration<PXModifyLayer> registration("PXModifyLayer");

struct Operation {
    const char* actionName;
    const char* descriptionName;
};

// The operation number is the index here, and it is also what gets encoded, so the order must
// match the cases in endAnimation and entries may not be moved. Number 4, for example, picks "Flip
// Horizontally" here and flipHorizontally() there.
constexpr std::array<Operation, 6> kOperations { {
    { "Merge Down", "merge" },
    { "Clear Layer", "clear" },
    { "Desaturate", "desaturate" },
    { "Invert Color", "invert" },
    { "Flip Horizontally", "flip horizontal" },
    { "Flip Vertically", "flip vertical" },
} };

// A decoded or set operation can be any 32-bit number, so both lookups in kOperations ask this
// first.
bool isKnown(int32_t operation) { return operation >= 0 && size_t(operation) < kOperations.size(); }

}

std::shared_ptr<PXModifyLayer> PXModifyLayer::modifyLayer(const PXLayer& layer, int32_t operation)
{
    return modifyLayerUUID(layer.uuid(), operation);
}

std::shared_ptr<PXModifyLayer> PXModifyLayer::modifyLayerUUID(std::string uuid, int32_t operation)
{
    auto change = std::make_shared<PXModifyLayer>();
    change->m_layerUUID = std::move(uuid);
    change->m_operation = operation;
    return change;
}

// Touches no pixels: it only reports whether the layer is still in the painting. The edit waits
// for endAnimation, so a caller that stops after this call has changed nothing.
bool PXModifyLayer::applyToPaintingAnimated(PXPainting& painting, int32_t, int32_t, bool)
{
    return layerNamed(painting, m_layerUUID) != nullptr;
}

void PXModifyLayer::endAnimation(PXPainting& painting)
{
    auto layer = layerNamed(painting, m_layerUUID);
    if (!layer || !isKnown(m_operation))
        return;
    switch (m_operation) {
    case 0:
        // mergeDown takes no argument and works on the active layer, so the named layer has to be
        // activated first. For the bottom layer mergeDown returns without merging.
        painting.activateLayerAtIndex(painting.indexOfLayer(*layer));
        painting.mergeDown();
        break;
    case 1:
        layer->clear();
        break;
    case 2:
        layer->desaturate();
        break;
    case 3:
        layer->invert();
        break;
    case 4:
        layer->flipHorizontally();
        break;
    case 5:
        layer->flipVertically();
        break;
    }
    // The index is in range because isKnown was checked before the switch.
    nameAction(painting, kOperations[size_t(m_operation)].actionName);
}

std::string PXModifyLayer::description() const
{
    const char* name = isKnown(m_operation) ? kOperations[size_t(m_operation)].descriptionName : "unknown";
    return PXSimpleDocumentChange::description() + " layer:" + m_layerUUID + " operation:" + name;
}

void PXModifyLayer::updateWithPXDecoder(PXDecoder& decoder, bool deep)
{
    PXSimpleDocumentChange::updateWithPXDecoder(decoder, deep);
    m_operation = decoder.decodeIntegerForKey("operation");
    m_layerUUID = decoder.decodeStringForKey("layer").value_or("");
}

void PXModifyLayer::encodeWithPXCoder(PXCoder& coder, bool deep) const
{
    PXSimpleDocumentChange::encodeWithPXCoder(coder, deep);
    coder.encodeInteger(m_operation, "operation");
    coder.encodeString(m_layerUUID, "layer");
}

}
