#pragma once

#include "painting/model/PXColor.h"
#include "platform/ui/View.h"

namespace px {

// The round knob of the colour controls: a disc of the colour inside a
// white ring (in alpha mode the colour sits over a black and white triangle
// so that its transparency shows). It never takes a touch.
class PXColorIndicator : public ui::View {
public:
    static constexpr double defaultSize = 25;
    static std::shared_ptr<PXColorIndicator> colorIndicator();
    static std::shared_ptr<PXColorIndicator> create(gfx::Rect frame);

    const PXColor::Ptr& color() const { return m_color; }
    // Redraws only when the colour differs.
    void setColor(PXColor::Ptr);
    bool alphaMode() const { return m_alphaMode; }
    void setAlphaMode(bool);

    bool pointInside(gfx::Point, const ui::Event*) const override { return false; }
    void draw(gfx::Context&, gfx::Rect) override;

protected:
    explicit PXColorIndicator(gfx::Rect frame);

private:
    bool m_alphaMode { false };
    PXColor::Ptr m_color;
};

}
