#pragma once

#include "painting/model/PXColor.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Control.h"

#include <memory>

namespace px {

class PXColorIndicator;

// The hue ring of the colour picker: a ring of hues with shaded edges and a
// round knob riding its middle. Hue 0 lies right of the centre and grows
// counter-clockwise on screen. The owner listens to touch down and the
// drags (mask 13) and reads hue().
class PXColorWheel : public ui::Control {
public:
    static constexpr int wheelWidth = 35;
    static constexpr double knobSize = 24;

    static std::shared_ptr<PXColorWheel> create(gfx::Rect frame);

    // The knob's hue, read from its angle around the centre.
    float hue() const;
    // The knob's hue with the stored colour's saturation and brightness, opaque.
    PXColor::Ptr color() const;
    void setColor(PXColor::Ptr);
    int radius() const { return m_radius; }
    // Where the knob is, in the wheel's space.
    gfx::Point value() const { return m_value; }
    const std::shared_ptr<PXColorIndicator>& indicator() const { return m_indicator; }

    // The point on the middle of the ring in the direction of `point`.
    gfx::Point hueConstrainPoint(gfx::Point) const;

    bool beginTracking(const ui::Touch&, const ui::Event&) override;
    bool continueTracking(const ui::Touch&, const ui::Event&) override;
    void draw(gfx::Context&, gfx::Rect) override;

protected:
    explicit PXColorWheel(gfx::Rect frame);

private:
    void awakeFromNib();
    gfx::Point centre() const;
    void moveKnob();

    std::shared_ptr<PXColorIndicator> m_indicator;
    gfx::Point m_value;
    int m_radius { 0 };
    PXColor::Ptr m_color;
    gfx::Image m_wheelImage;
};

}
