#pragma once

#include "painting/model/PXSimpleDocumentChange.h"

#include <memory>
#include <string>

namespace px {

// Gives a layer the settings of a held copy (visibility, locks, blend mode,
// opacity); the copy is coded without its pixels. Callers name the action.
class PXUpdateLayer final : public PXSimpleDocumentChange {
public:
    static std::shared_ptr<PXUpdateLayer> updateLayer(std::shared_ptr<PXLayer>);

    const std::shared_ptr<PXLayer>& layer() const { return m_layer; }
    void setLayer(std::shared_ptr<PXLayer> layer) { m_layer = std::move(layer); }

    bool applyToPaintingAnimated(PXPainting&, int32_t step, int32_t of, bool undoable) override;
    void endAnimation(PXPainting&) override;
    std::string description() const override;

    std::string codingTypeName() const override { return "PXUpdateLayer"; }
    void updateWithPXDecoder(PXDecoder&, bool deep) override;
    void encodeWithPXCoder(PXCoder&, bool deep) const override;

private:
    std::shared_ptr<PXLayer> target(PXPainting&) const;

    std::shared_ptr<PXLayer> m_layer;
};

}
