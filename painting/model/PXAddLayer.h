/*
 * Carries an index and a layer uuid from the place where a layer is added to wherever the change
 * is applied. Both start out as zero and empty, and can be replaced through their setters. The
 * object overrides the begin, apply and end calls of an animated change and its own coding, while
 * anything else comes from PXSimpleDocumentChange.
 */
#pragma once

#include "painting/model/PXSimpleDocumentChange.h"

#include <memory>
#include <string>

namespace px {

// Adds a new, empty layer at an index and activates it.
class PXAddLayer final : public PXSimpleDocumentChange {
public:
    // The new layer gets a new short uuid.
    static std::shared_ptr<PXAddLayer> addLayerAtIndex(uint64_t index);

    uint64_t index() const { return m_index; }
    void setIndex(uint64_t index) { m_index = index; }
    const std::string& layerUUID() const { return m_layerUUID; }
    void setLayerUUID(std::string uuid) { m_layerUUID = std::move(uuid); }

    void beginAnimation(PXPainting&) override;
    bool applyToPaintingAnimated(PXPainting&, int32_t step, int32_t of, bool undoable) override;
    void endAnimation(PXPainting&) override;
    std::string description() const override;

    std::string codingTypeName() const override { return "PXAddLayer"; }
    void updateWithPXDecoder(PXDecoder&, bool deep) override;
    void encodeWithPXCoder(PXCoder&, bool deep) const override;

private:
    uint64_t m_index { 0 };
    std::string m_layerUUID;
};

}
