#pragma once

#include "painting/model/PXSimpleDocumentChange.h"
#include "platform/gfx/AffineTransform.h"

#include <memory>
#include <string>

namespace px {

// Transforms a layer's pixels, shown as a 20-step animation of the display
// transform about the painting's centre.
class PXTransformLayer final : public PXSimpleDocumentChange {
public:
    static std::shared_ptr<PXTransformLayer> transformLayer(const PXLayer&, const gfx::AffineTransform&);

    const std::string& layerUUID() const { return m_layerUUID; }
    void setLayerUUID(std::string uuid) { m_layerUUID = std::move(uuid); }
    const gfx::AffineTransform& transform() const { return m_transform; }
    void setTransform(const gfx::AffineTransform& transform) { m_transform = transform; }

    int32_t animationSteps(PXPainting&) override { return 20; }
    bool applyToPaintingAnimated(PXPainting&, int32_t step, int32_t of, bool undoable) override;
    void endAnimation(PXPainting&) override;
    void scale(float factor) override;
    std::string description() const override;
    // The display transform shown at progress p (0…1) for a painting centre.
    gfx::AffineTransform displayTransform(float progress, gfx::Point center) const;

    std::string codingTypeName() const override { return "PXTransformLayer"; }
    void updateWithPXDecoder(PXDecoder&, bool deep) override;
    void encodeWithPXCoder(PXCoder&, bool deep) const override;

private:
    std::string m_layerUUID;
    gfx::AffineTransform m_transform;
};

}
