/*
 * Describes a layer copy by two uuids, so that it can be recorded, coded and replayed without
 * holding the layers. Applying it first checks that both uuids resolve in the given painting, and
 * endAnimation then does the copy in one go. The remaining steps of playing a change come from
 * PXSimpleDocumentChange.
 */
#pragma once

#include "painting/model/PXSimpleDocumentChange.h"

#include <memory>
#include <string>

namespace px {

// Copies one layer's pixels and settings into another.
class PXDuplicateLayer final : public PXSimpleDocumentChange {
public:
    // Reads only the uuids of the two layers, so neither has to outlive the call.
    static std::shared_ptr<PXDuplicateLayer> duplicateLayer(const PXLayer& source, const PXLayer& destination);

    const std::string& destinationLayerUUID() const { return m_destinationLayerUUID; }
    void setDestinationLayerUUID(std::string uuid) { m_destinationLayerUUID = std::move(uuid); }
    const std::string& sourceLayerUUID() const { return m_sourceLayerUUID; }
    void setSourceLayerUUID(std::string uuid) { m_sourceLayerUUID = std::move(uuid); }

    bool applyToPaintingAnimated(PXPainting&, int32_t step, int32_t of, bool undoable) override;
    void endAnimation(PXPainting&) override;
    std::string description() const override;

    std::string codingTypeName() const override { return "PXDuplicateLayer"; }
    void updateWithPXDecoder(PXDecoder&, bool deep) override;
    void encodeWithPXCoder(PXCoder&, bool deep) const override;

private:
    std::string m_destinationLayerUUID;
    std::string m_sourceLayerUUID;
};

}
