#pragma once

#include "platform/ui/View.h"

#include <cstdint>

namespace px {

// The body of a floating panel: nearly opaque white with chosen rounded
// corners. It swallows the touches that land on it.
class PXPaletteBackgroundView : public ui::View {
public:
    // Corner bits: top-left 1, top-right 2, bottom-left 4, bottom-right 8.
    static std::shared_ptr<PXPaletteBackgroundView> create(gfx::Rect frame);

    float cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(float);
    uint32_t roundedCorners() const { return m_roundedCorners; }
    void setRoundedCorners(uint32_t);
    bool hadRoundedCorners() const { return m_cornerRadius > 0 && m_roundedCorners != 0; }

    void draw(gfx::Context&, gfx::Rect) override;
    void touchesBegan(const ui::TouchSet&, const ui::Event&) override { }
    void touchesMoved(const ui::TouchSet&, const ui::Event&) override { }
    void touchesEnded(const ui::TouchSet&, const ui::Event&) override { }

    // The bounds with the chosen corners rounded.
    static gfx::Path roundedPath(const gfx::Rect&, uint32_t corners, double radius);

protected:
    explicit PXPaletteBackgroundView(gfx::Rect frame);

private:
    float m_cornerRadius { 0 };
    uint32_t m_roundedCorners { 0 };
};

}
