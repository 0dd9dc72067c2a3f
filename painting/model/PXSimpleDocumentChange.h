#pragma once

#include "painting/model/PXDocumentChange.h"

#include <memory>
#include <string>
#include <string_view>

namespace px {

class PXLayer;

// The common base of the recorded changes: a change index coded as
// "change-index", one animation step, nothing applied, the generic visit.
// Subclasses code this first and add their own keys.
class PXSimpleDocumentChange : public PXDocumentChange {
public:
    int32_t animationSteps(PXPainting&) override { return 1; }
    void beginAnimation(PXPainting&) override { }
    bool applyToPaintingAnimated(PXPainting&, int32_t, int32_t, bool) override { return false; }
    void endAnimation(PXPainting&) override { }
    void accept(PXDocumentChangeVisitor&) override;
    void scale(float) override { }
    int32_t changeIndex() const override { return m_changeIndex; }
    void setChangeIndex(int32_t index) override { m_changeIndex = index; }
    // "<Class: 0x…> #index"
    std::string description() const override;

    void updateWithPXDecoder(PXDecoder&, bool deep) override;
    void encodeWithPXCoder(PXCoder&, bool deep) const override;

protected:
    static std::shared_ptr<PXLayer> layerNamed(PXPainting&, const std::string& uuid);
    // Names the painting's current undo group with the localized text.
    static void nameAction(PXPainting&, std::string_view englishText);

private:
    int32_t m_changeIndex { 0 };
};

}
