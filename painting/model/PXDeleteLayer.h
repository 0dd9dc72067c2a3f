#pragma once

#include "painting/model/PXSimpleDocumentChange.h"

#include <memory>
#include <string>

namespace px {

// Fades a layer out and deletes it.
class PXDeleteLayer final : public PXSimpleDocumentChange {
public:
    static std::shared_ptr<PXDeleteLayer> deleteLayer(const PXLayer&);

    const std::string& layerUUID() const { return m_layerUUID; }
    void setLayerUUID(std::string uuid) { m_layerUUID = std::move(uuid); }

    int32_t animationSteps(PXPainting&) override;
    void beginAnimation(PXPainting&) override;
    bool applyToPaintingAnimated(PXPainting&, int32_t step, int32_t of, bool undoable) override;
    // Puts the remembered opacity back before the layer is removed, so that
    // undoing the removal brings back a visible layer rather than the faded one.
    void endAnimation(PXPainting&) override;
    std::string description() const override;

    std::string codingTypeName() const override { return "PXDeleteLayer"; }
    void updateWithPXDecoder(PXDecoder&, bool deep) override;
    void encodeWithPXCoder(PXCoder&, bool deep) const override;

private:
    float m_startOpacity { 1 };
    std::string m_layerUUID;
};

}
