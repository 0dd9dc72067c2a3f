#pragma once

#include "painting/model/PXColor.h"
#include "painting/ui/PXColorIndicator.h"
#include "platform/gfx/Gradient.h"
#include "platform/ui/Control.h"

#include <optional>

namespace px {

// What a colour slider shows and sets; the numbers are stored.
enum PXColorSliderMode : int {
    PXColorSliderModeHue = 0,
    PXColorSliderModeSaturation = 1,
    PXColorSliderModeBrightness = 2,
    PXColorSliderModeRed = 3,
    PXColorSliderModeGreen = 4,
    PXColorSliderModeBlue = 5,
    PXColorSliderModeAlpha = 6,
    PXColorSliderModeRedBalance = 7,
    PXColorSliderModeGreenBalance = 8,
    PXColorSliderModeBlueBalance = 9,
};

// A horizontal slider for one component of a colour: it paints the range
// of colours its component spans for the current colour and carries a round
// knob showing the colour at the knob. It sends no value-changed event of
// its own: owners listen to the touch events (mask 13 while dragging, 192
// on release) and read floatValue().
class PXColorSlider : public ui::Control {
public:
    static constexpr ui::ControlEvent draggingEvents = ui::ControlEvent::TouchDown | ui::ControlEvent::TouchDragInside | ui::ControlEvent::TouchDragOutside;
    static constexpr ui::ControlEvent releaseEvents = ui::ControlEvent::TouchUpInside | ui::ControlEvent::TouchUpOutside;
    // The track is the bounds less this much at each end.
    static constexpr double trackInset = 10;
    static constexpr double enlargedHitArea = 10;

    // A slider set up as its layout resource leaves it, knob centred.
    static std::shared_ptr<PXColorSlider> create(gfx::Rect frame);

    const PXColor::Ptr& color() const { return m_color; }
    void setColor(PXColor::Ptr);
    float floatValue() const { return m_value; }
    int mode() const { return m_mode; }
    void setMode(int);
    bool reversed() const { return m_reversed; }
    void setReversed(bool);
    const std::shared_ptr<PXColorIndicator>& indicator() const { return m_indicator; }

    // The component of `color` a slider in `mode` shows, 0…1.
    static float valueForColor(int mode, const PXColor&);
    // The gradient's colour at t (0 left … 1 right, before reversing) for
    // the mode and colour: RGB between the mode's ends, alpha 1 (alpha mode:
    // the colour's RGB with alpha t).
    static gfx::Color shadingColorAt(int mode, const PXColor&, float t);
    // Whether the gradient for `mode` must change going from `old` to `color`.
    static bool colorChanged(int mode, const PXColor* old, const PXColor& color);

    // Knob placement: value from a touch x, and the knob's centre x.
    float computeValue(double x) const;
    double indicatorCenterX() const;
    gfx::Rect trackRect() const;

    // The cached gradient, built on first need (none in hue mode), and building it.
    const gfx::Gradient& shadingRef();
    gfx::Gradient newShadingRef() const;
    bool hasCachedShading() const { return m_shading.has_value(); }
    int shadingBuildCount() const { return m_shadingBuilds; }
    // The hue strip of the hue mode, built once at the bounds' size.
    const gfx::Image& hueImage();
    gfx::Image p_buildHueImage() const;
    // "slider_border.png" stretched to the size, kept while the slider keeps that size.
    gfx::Image borderImage(gfx::Size);

    bool beginTracking(const ui::Touch&, const ui::Event&) override;
    bool continueTracking(const ui::Touch&, const ui::Event&) override;
    bool pointInside(gfx::Point, const ui::Event*) const override;
    void draw(gfx::Context&, gfx::Rect) override;

protected:
    explicit PXColorSlider(gfx::Rect frame);
    void frameDidChange(const gfx::Rect& oldFrame) override;

private:
    void trackTo(const ui::Touch&);
    void positionIndicator();
    void updateIndicatorColor();

    gfx::Image m_hueImage;
    gfx::Image m_borderImage;
    gfx::Size m_borderImageSize;
    PXColor::Ptr m_color;
    float m_value { 0 };
    std::optional<gfx::Gradient> m_shading;
    int m_mode { PXColorSliderModeHue };
    bool m_reversed { false };
    std::shared_ptr<PXColorIndicator> m_indicator;
    int m_shadingBuilds { 0 };
};

}
