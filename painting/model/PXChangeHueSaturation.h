/*
 * Pairs a hue, saturation and brightness value with the uuid of its target layer, for storing and
 * later replay. Applying a step only tests that the layer exists, and the end call sets and
 * commits the value.
 */
#pragma once

#include "painting/model/PXHueSaturation.h"
#include "painting/model/PXSimpleDocumentChange.h"

#include <memory>
#include <string>

namespace px {

// Sets and commits a layer's hue, saturation and brightness adjustment.
class PXChangeHueSaturation final : public PXSimpleDocumentChange {
public:
    static std::shared_ptr<PXChangeHueSaturation> changeHueSaturation(std::shared_ptr<PXHueSaturation>, const PXLayer&);

    const std::shared_ptr<PXHueSaturation>& hueSaturation() const { return m_hueSaturation; }
    void setHueSaturation(std::shared_ptr<PXHueSaturation> value) { m_hueSaturation = std::move(value); }
    const std::string& layerUUID() const { return m_layerUUID; }
    void setLayerUUID(std::string uuid) { m_layerUUID = std::move(uuid); }

    bool applyToPaintingAnimated(PXPainting&, int32_t step, int32_t of, bool undoable) override;
    void endAnimation(PXPainting&) override;
    std::string description() const override;

    std::string codingTypeName() const override { return "PXChangeHueSaturation"; }
    void updateWithPXDecoder(PXDecoder&, bool deep) override;
    void encodeWithPXCoder(PXCoder&, bool deep) const override;

private:
    // Held by shared pointer and not copied, so editing the object elsewhere also changes what
    // this change will set. May be null, which description() allows for.
    std::shared_ptr<PXHueSaturation> m_hueSaturation;
    std::string m_layerUUID;
};

}
