/*
 * Holds a change that edits one layer as a whole, kept as a layer UUID and an operation number so
 * that it can be encoded and replayed. Applying it only looks the layer up; endAnimation makes the
 * edit. The UUID is resolved on each call, so no pointer to the layer is kept.
 */
#pragma once

#include "painting/model/PXSimpleDocumentChange.h"

#include <memory>
#include <string>

namespace px {

// One whole-layer operation: 0 merge down, 1 clear, 2 desaturate, 3 invert,
// 4 flip horizontally, 5 flip vertically. Other values do nothing.
class PXModifyLayer final : public PXSimpleDocumentChange {
public:
    static std::shared_ptr<PXModifyLayer> modifyLayer(const PXLayer&, int32_t operation);
    static std::shared_ptr<PXModifyLayer> modifyLayerUUID(std::string uuid, int32_t operation);

    int32_t operation() const { return m_operation; }
    void setOperation(int32_t operation) { m_operation = operation; }
    const std::string& layerUUID() const { return m_layerUUID; }
    void setLayerUUID(std::string uuid) { m_layerUUID = std::move(uuid); }

    bool applyToPaintingAnimated(PXPainting&, int32_t step, int32_t of, bool undoable) override;
    void endAnimation(PXPainting&) override;
    std::string description() const override;

    // Has to stay equal to the name registered in the .cpp.
    std::string codingTypeName() const override { return "PXModifyLayer"; }
    void updateWithPXDecoder(PXDecoder&, bool deep) override;
    void encodeWithPXCoder(PXCoder&, bool deep) const override;

private:
    int32_t m_operation { 0 };
    std::string m_layerUUID;
};

}
