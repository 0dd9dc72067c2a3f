// A slider: a thumb dragged along a track between two values.
#include "platform/ui/Slider.h"

#include "platform/gfx/Context.h"
#include "platform/ui/Touch.h"

#include <algorithm>

namespace ui {

std::shared_ptr<Slider> Slider::create(gfx::Rect frame)
{
    struct Made : Slider {
        explicit Made(gfx::Rect f) : Slider(f) { }
    };
    return std::make_shared<Made>(frame);
}

Slider::Slider(gfx::Rect frame) : Control(frame)
{
    setDrawsContent(true);
}

void Slider::setValue(double value)
{
    // The upper bound is never let below the lower one, since std::clamp is undefined for crossed
    // bounds.
    value = std::clamp(value, m_minimum, std::max(m_minimum, m_maximum));
    // Setting the same value again asks for no redraw. No action is sent here; the tracking
    // methods do that.
    if (value == m_value)
        return;
    m_value = value;
    setNeedsDisplay();
}

void Slider::setValue(double value, bool animated)
{
    if (animated)
        animate(0.2, [&] { setValue(value); });
    else
        setValue(value);
}

void Slider::setMinimumValue(double minimum)
{
    m_minimum = minimum;
    // A minimum above the maximum takes the maximum along: 0 to 1 with a new minimum of 5 becomes
    // 5 to 5, and the value is then clamped to 5.
    m_maximum = std::max(m_maximum, minimum);
    setValue(m_value);
}

void Slider::setMaximumValue(double maximum)
{
    m_maximum = maximum;
    m_minimum = std::min(m_minimum, maximum);
    setValue(m_value);
}

gfx::Rect Slider::trackRect() const
{
    auto area = bounds();
    return { area.minX(), area.midY() - 2, area.width(), 4 };
}

gfx::Rect Slider::thumbRect() const
{
    auto area = bounds();
    double range = m_maximum - m_minimum;
    // An empty range puts the thumb at the left end instead of dividing by zero. In a slider 228
    // wide the thumb travels 200, so 0.25 of the range puts its left edge at 50.
    double fraction = range > 0 ? (m_value - m_minimum) / range : 0;
    double x = area.minX() + fraction * std::max(0.0, area.width() - thumbDiameter);
    return { x, area.midY() - thumbDiameter / 2, thumbDiameter, thumbDiameter };
}

double Slider::valueAt(double x) const
{
    auto area = bounds();
    double travel = area.width() - thumbDiameter;
    // The reverse of thumbRect, for the thumb's centre: at 228 wide, x = 64 gives (64 - 14) / 200
    // = 0.25. Places beyond the ends are clamped below.
    double fraction = travel > 0 ? (x - area.minX() - thumbDiameter / 2) / travel : 0;
    return m_minimum + std::clamp(fraction, 0.0, 1.0) * (m_maximum - m_minimum);
}

bool Slider::beginTracking(const Touch& touch, const Event&)
{
    auto location = touch.locationIn(this);
    auto thumb = thumbRect();
    m_valueAtStart = m_value;
    // Only the thumb (with a finger's margin) picks up the slider.
    if (!thumb.insetBy(-10, -10).contains(location))
        return false;
    // Keeping the finger's distance from the thumb's centre stops the thumb from jumping under the
    // finger when the drag starts.
    m_grabOffset = location.x - thumb.midX();
    return true;
}

bool Slider::continueTracking(const Touch& touch, const Event&)
{
    double before = m_value;
    setValue(valueAt(touch.locationIn(this).x - m_grabOffset));
    // The comparison is with the clamped value, so dragging on past an end sends nothing more.
    if (m_continuous && m_value != before)
        sendActions(ControlEvent::ValueChanged);
    return true;
}

void Slider::endTracking(const Touch*, const Event*)
{
    // A slider that is not continuous reports once, and not at all if the thumb came back to its
    // starting value.
    if (!m_continuous && m_value != m_valueAtStart)
        sendActions(ControlEvent::ValueChanged);
}

void Slider::draw(gfx::Context& context, gfx::Rect)
{
    auto track = trackRect();
    auto thumb = thumbRect();
    double split = thumb.midX();
    context.setFillColor(m_maximumTrackTint.value_or(gfx::Color::grey(0.85)));
    // The two parts of the track meet at the thumb's centre, where the thumb drawn last covers the
    // seam.
    context.fillRect({ split, track.minY(), track.maxX() - split, track.height() });
    context.setFillColor(m_minimumTrackTint.value_or(tintColor()));
    context.fillRect({ track.minX(), track.minY(), split - track.minX(), track.height() });
    context.setShadow({ 0, 1 }, 3, gfx::Color::black().withAlpha(0.25));
    context.setFillColor(m_thumbTint.value_or(gfx::Color::white()));
    context.fillEllipse(thumb.insetBy(1, 1));
    context.clearShadow();
}

}
