#pragma once

// The painting tools' timed hint banner: one dark label near the bottom of
// the editor that fades in, holds about three seconds and fades out.

#include "editor/PaintToolsRole.h"
#include "platform/gfx/Size.h"

#include <string>

namespace ui {
class Label;
}

namespace ornivel {

class EditorHintBanner : public PaintToolsRole {
public:
    explicit EditorHintBanner(EditorPaintTools&);

    // The hint banner of the eraser.
    const std::shared_ptr<ui::Label>& infoLabelBlockErasing() const { return m_infoLabelBlockErasing; }
    void showHintBanner(const std::string& text);
    void showEraseHint(bool activeLayerIsText);
    void showEraseStartHint();
    // A text layer is not erased with the eraser: the banner says how.
    void blockTextLayerErasing();

private:
    // The hint banner with a given text and its size on a tablet.
    void showInfoBanner(const std::string& text, gfx::Size padSize);

    std::shared_ptr<ui::Label> m_infoLabelBlockErasing;
};

} // namespace ornivel
