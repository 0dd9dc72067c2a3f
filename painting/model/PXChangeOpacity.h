#pragma once

#include "painting/model/PXSimpleDocumentChange.h"

#include <memory>
#include <string>

namespace px {

// Fades a layer's opacity to a new value.
class PXChangeOpacity final : public PXSimpleDocumentChange {
public:
    static std::shared_ptr<PXChangeOpacity> changeOpacity(float opacity, const PXLayer&);

    float opacity() const { return m_opacity; }
    void setOpacity(float opacity) { m_opacity = opacity; }
    const std::string& layerUUID() const { return m_layerUUID; }
    void setLayerUUID(std::string uuid) { m_layerUUID = std::move(uuid); }

    int32_t animationSteps(PXPainting&) override;
    void beginAnimation(PXPainting&) override;
    bool applyToPaintingAnimated(PXPainting&, int32_t step, int32_t of, bool undoable) override;
    // The fade sets the stored opacity directly; the end sets the final value
    // through the layer's undoable setter, so the change can be undone.
    void endAnimation(PXPainting&) override;
    std::string description() const override;

    std::string codingTypeName() const override { return "PXChangeOpacity"; }
    void updateWithPXDecoder(PXDecoder&, bool deep) override;
    void encodeWithPXCoder(PXCoder&, bool deep) const override;

private:
    float m_startOpacity { 0 };
    float m_opacity { 1 };
    std::string m_layerUUID;
};

}
