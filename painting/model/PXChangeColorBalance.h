/*
 * Pairs a colour balance with the uuid of the layer it is meant for, so the change can be stored
 * and applied later. The apply step only checks that the layer is there, and the end call does the
 * work.
 */
#pragma once

#include "painting/model/PXColorBalance.h"
#include "painting/model/PXSimpleDocumentChange.h"

#include <memory>
#include <string>

namespace px {

// Sets and commits a layer's colour balance adjustment.
class PXChangeColorBalance final : public PXSimpleDocumentChange {
public:
    static std::shared_ptr<PXChangeColorBalance> changeColorBalance(std::shared_ptr<PXColorBalance>, const PXLayer&);

    const std::shared_ptr<PXColorBalance>& colorBalance() const { return m_colorBalance; }
    void setColorBalance(std::shared_ptr<PXColorBalance> value) { m_colorBalance = std::move(value); }
    const std::string& layerUUID() const { return m_layerUUID; }
    void setLayerUUID(std::string uuid) { m_layerUUID = std::move(uuid); }

    bool applyToPaintingAnimated(PXPainting&, int32_t step, int32_t of, bool undoable) override;
    void endAnimation(PXPainting&) override;
    std::string description() const override;

    std::string codingTypeName() const override { return "PXChangeColorBalance"; }
    void updateWithPXDecoder(PXDecoder&, bool deep) override;
    void encodeWithPXCoder(PXCoder&, bool deep) const override;

private:
    // Shared with whoever passed it to the factory or setter, so a later edit of that object also
    // alters this change. May be null, which description() prints as (null).
    std::shared_ptr<PXColorBalance> m_colorBalance;
    std::string m_layerUUID;
};

}
