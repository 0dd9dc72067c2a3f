#pragma once

#include "painting/model/PXColor.h"
#include "platform/ui/Control.h"

#include <cstdint>

namespace px {

// A single colour shown as a tile with chosen rounded corners and a white
// edge.
class PXColorSwatch : public ui::Control {
public:
    // Corner bits: top-left 1, top-right 2, bottom-left 4, bottom-right 8.
    static std::shared_ptr<PXColorSwatch> create(gfx::Rect frame);

    const PXColor::Ptr& color() const { return m_color; }
    void setColor(PXColor::Ptr);
    uint32_t roundedCorners() const { return m_corners; }
    void setRoundedCorners(uint32_t);
    // The outline: the bounds inset by half a point, chosen corners rounded by 9.
    gfx::Path outline() const;

    void draw(gfx::Context&, gfx::Rect) override;

protected:
    explicit PXColorSwatch(gfx::Rect frame);

private:
    PXColor::Ptr m_color;
    uint32_t m_corners { 0 };
};

}
