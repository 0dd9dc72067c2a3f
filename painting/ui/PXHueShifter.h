#pragma once

#include "painting/ui/PXHueIndicator.h"
#include "platform/ui/Control.h"

namespace px {

// A control for a hue offset from -1 to +1: a hue strip that slides over a
// fixed one, so that each point of the top strip lies above the hue it
// becomes; the pointer always shows hue 0.5 over the sliding strip.
class PXHueShifter : public ui::Control {
public:
    static constexpr double stripHeight = 15;
    static constexpr double enlargedHitArea = 10;

    static std::shared_ptr<PXHueShifter> create(gfx::Rect frame);

    float floatValue() const { return m_value; }
    void setFloatValue(float);
    const std::shared_ptr<PXHueIndicator>& indicator() const { return m_indicator; }

    float computeValue(double x) const;
    // The pointer's centre for the current value.
    gfx::Point indicatorCenter() const;
    // The hue strip, built once at the bounds' width.
    const gfx::Image& hueImage();
    gfx::Image p_buildHueImage() const;

    bool beginTracking(const ui::Touch&, const ui::Event&) override;
    bool continueTracking(const ui::Touch&, const ui::Event&) override;
    bool pointInside(gfx::Point, const ui::Event*) const override;
    void draw(gfx::Context&, gfx::Rect) override;

protected:
    explicit PXHueShifter(gfx::Rect frame);

private:
    void positionIndicator();
    void trackTo(const ui::Touch&);

    gfx::Image m_hueImage;
    float m_value { 0 };
    std::shared_ptr<PXHueIndicator> m_indicator;
};

}
