/*
 * Holds a layer's UUID and a destination index, which are encoded with the change. Applying it
 * only checks that both fit the painting; the layer moves in endAnimation, which repeats the
 * check.
 */
#pragma once

#include "painting/model/PXSimpleDocumentChange.h"

#include <memory>
#include <string>

namespace px {

// Moves a layer to another index of the stack.
class PXReorderLayers final : public PXSimpleDocumentChange {
public:
    static std::shared_ptr<PXReorderLayers> moveLayer(const PXLayer&, int32_t toIndex);

    int32_t destIndex() const { return m_destIndex; }
    void setDestIndex(int32_t index) { m_destIndex = index; }
    const std::string& layerUUID() const { return m_layerUUID; }
    void setLayerUUID(std::string uuid) { m_layerUUID = std::move(uuid); }

    bool applyToPaintingAnimated(PXPainting&, int32_t step, int32_t of, bool undoable) override;
    void endAnimation(PXPainting&) override;
    std::string description() const override;

    std::string codingTypeName() const override { return "PXReorderLayers"; }
    void updateWithPXDecoder(PXDecoder&, bool deep) override;
    void encodeWithPXCoder(PXCoder&, bool deep) const override;

private:
    // Shared by both steps, so they judge the change by the same rule.
    bool applies(PXPainting&) const;

    // Zero-based; setters and decoding store it unchecked, and its range is tested only against
    // the painting.
    int32_t m_destIndex { 0 };
    std::string m_layerUUID;
};

}
