#pragma once

#include "painting/model/PXColor.h"
#include "platform/ui/View.h"

namespace px {

// The small rounded colour tile that floats above the finger while a colour
// is dragged.
class PXDragChip : public ui::View {
public:
    static constexpr double size = 50;

    static std::shared_ptr<PXDragChip> create(gfx::Rect frame);

    const PXColor::Ptr& color() const { return m_color; }
    void setColor(PXColor::Ptr color)
    {
        m_color = std::move(color);
        setNeedsDisplay();
    }

    void draw(gfx::Context&, gfx::Rect) override;

protected:
    explicit PXDragChip(gfx::Rect frame);

private:
    PXColor::Ptr m_color;
};

}
