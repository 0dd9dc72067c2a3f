/*
 * Holds a colour and the uuid of the layer to fill, which is enough to record, code and replay the
 * fill. Applying it confirms that the layer is in the painting, and endAnimation paints it. The
 * rest of the playing protocol comes from PXSimpleDocumentChange.
 */
#pragma once

#include "painting/model/PXColor.h"
#include "painting/model/PXSimpleDocumentChange.h"

#include <memory>
#include <string>

namespace px {

// Fills a layer with a colour.
class PXFillColor final : public PXSimpleDocumentChange {
public:
    // The colour object is shared with the caller, not copied.
    static std::shared_ptr<PXFillColor> fillColor(std::shared_ptr<PXColor>, const PXLayer&);

    const std::shared_ptr<PXColor>& color() const { return m_color; }
    void setColor(std::shared_ptr<PXColor> value) { m_color = std::move(value); }
    const std::string& layerUUID() const { return m_layerUUID; }
    void setLayerUUID(std::string uuid) { m_layerUUID = std::move(uuid); }

    bool applyToPaintingAnimated(PXPainting&, int32_t step, int32_t of, bool undoable) override;
    void endAnimation(PXPainting&) override;
    std::string description() const override;

    std::string codingTypeName() const override { return "PXFillColor"; }
    void updateWithPXDecoder(PXDecoder&, bool deep) override;
    void encodeWithPXCoder(PXCoder&, bool deep) const override;

private:
    // May be null, as after decoding without a colour; applying and describing the change both
    // allow for it.
    std::shared_ptr<PXColor> m_color;
    std::string m_layerUUID;
};

}
