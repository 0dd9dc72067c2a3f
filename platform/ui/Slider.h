/*
 * Turns drags of a thumb into a value kept between two bounds, and draws the result. thumbRect
 * turns the value into a place and valueAt turns a place back into a value, both over the width
 * less the thumb's diameter, so the two must change together. A drag goes through beginTracking,
 * which notes the grab offset and the starting value, and then continueTracking and endTracking,
 * which use them. Setting the value from code sends no action.
 */
#pragma once

#include "platform/ui/Control.h"

#include <memory>
#include <optional>

namespace ui {

// A thumb dragged along a track between a minimum and a maximum value.
// Sends value-changed while dragging (or once at the end when not continuous).
class Slider : public Control {
public:
    static std::shared_ptr<Slider> create(gfx::Rect frame = {});

    double value() const { return m_value; }
    void setValue(double);
    void setValue(double value, bool animated);
    double minimumValue() const { return m_minimum; }
    void setMinimumValue(double);
    double maximumValue() const { return m_maximum; }
    void setMaximumValue(double);
    bool isContinuous() const { return m_continuous; }
    void setContinuous(bool continuous) { m_continuous = continuous; }

    std::optional<gfx::Color> minimumTrackTintColor() const { return m_minimumTrackTint; }
    void setMinimumTrackTintColor(std::optional<gfx::Color> color) { m_minimumTrackTint = color; setNeedsDisplay(); }
    std::optional<gfx::Color> maximumTrackTintColor() const { return m_maximumTrackTint; }
    void setMaximumTrackTintColor(std::optional<gfx::Color> color) { m_maximumTrackTint = color; setNeedsDisplay(); }
    std::optional<gfx::Color> thumbTintColor() const { return m_thumbTint; }
    void setThumbTintColor(std::optional<gfx::Color> color) { m_thumbTint = color; setNeedsDisplay(); }

    // Geometry, in the slider's space.
    gfx::Rect trackRect() const;
    gfx::Rect thumbRect() const;
    static constexpr double thumbDiameter = 28;

    bool beginTracking(const Touch&, const Event&) override;
    bool continueTracking(const Touch&, const Event&) override;
    void endTracking(const Touch*, const Event*) override;
    void draw(gfx::Context&, gfx::Rect) override;
    gfx::Size intrinsicContentSize() const override { return { noIntrinsicMetric, 31 }; }
    void tintColorDidChange() override { setNeedsDisplay(); }

protected:
    explicit Slider(gfx::Rect frame = {});

private:
    double valueAt(double x) const;

    // Stays between the bounds because each change, a change of bounds included, goes through
    // setValue.
    double m_value { 0 };
    // Never above m_maximum: the setter of either bound pushes the other along.
    double m_minimum { 0 };
    double m_maximum { 1 };
    // How far right of the thumb's centre the finger took hold; valid during a drag.
    double m_grabOffset { 0 };
    // The value when the touch began, compared at the end when the slider is not continuous.
    double m_valueAtStart { 0 };
    bool m_continuous { true };
    std::optional<gfx::Color> m_minimumTrackTint;
    std::optional<gfx::Color> m_maximumTrackTint;
    std::optional<gfx::Color> m_thumbTint;
};

}
