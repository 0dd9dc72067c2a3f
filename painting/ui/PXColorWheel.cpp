// The colour picker's hue ring with its knob.
#include "painting/ui/PXColorWheel.h"

#include "components/Icon.h"
#include "painting/model/PXEngineFunctions.h"
#include "painting/render/SharpCenter.h"
#include "painting/ui/PXColorIndicator.h"
#include "painting/ui/PXInsetView.h"
#include "platform/gfx/Context.h"
#include "platform/ui/Touch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace ornivel;

namespace px {

std::shared_ptr<PXColorWheel> PXColorWheel::create(gfx::Rect frame)
{
    struct Made : PXColorWheel {
        explicit Made(gfx::Rect frame) : PXColorWheel(frame) { }
    };
    auto wheel = std::make_shared<Made>(frame);
    // The knob is made after construction. Until this call m_indicator is null, and moveKnob()
    // dereferences it.
    wheel->awakeFromNib();
    return wheel;
}

PXColorWheel::PXColorWheel(gfx::Rect frame)
    : Control(frame)
{
    setOpaque(false);
    setDrawsContent(true);
    m_wheelImage = bundleImageNamed("color_wheel.png").value_or(gfx::Image {});
}

void PXColorWheel::awakeFromNib()
{
    // Half the shorter side, rounded down to whole points: 255 gives 127. It has to be set before
    // hueConstrainPoint() is called below, which measures the knob's distance from it.
    m_radius = static_cast<int>(std::floor(std::min(frame().width(), frame().height()) * 0.5));
    m_indicator = PXColorIndicator::create({ 0, 0, knobSize, knobSize });
    m_indicator->setOpaque(false);
    // No colour: only the white ring shows until a colour is set.
    m_indicator->setColor(nullptr);
    addSubview(m_indicator);
    m_value = hueConstrainPoint({ 0, 1 });
    moveKnob();
}

gfx::Point PXColorWheel::centre() const
{
    return bounds().center();
}

gfx::Point PXColorWheel::hueConstrainPoint(gfx::Point point) const
{
    auto c = centre();
    auto direction = PXNormalizePoint({ point.x - c.x, point.y - c.y });
    // The ring is drawn one point inside the bounds and is wheelWidth thick. With a radius of 100
    // it runs from 64 to 99, and its middle is 100 - 18.5 = 81.5.
    double distance = m_radius - (wheelWidth * 0.5 + 1);
    return { c.x + direction.x * distance, c.y + direction.y * distance };
}

void PXColorWheel::moveKnob()
{
    setSharpCenter(*m_indicator, m_value);
}

float PXColorWheel::hue() const
{
    auto c = centre();
    double angle = std::atan2(m_value.y - c.y, m_value.x - c.x);
    // Screen y grows downwards, so the angle is negated to make hue grow counter-clockwise. A knob
    // straight above the centre has angle -pi/2, giving 90 degrees and hue 0.25; straight below
    // gives 270 degrees and 0.75. The fmod folds a full turn back to 0.
    double degrees = (angle > 0 ? 2 * std::numbers::pi - angle : -angle) * 180 / std::numbers::pi;
    return static_cast<float>(std::fmod(degrees, 360.0) / 360.0);
}

PXColor::Ptr PXColorWheel::color() const
{
    // With no stored colour, saturation and brightness are both 0, so the result is black whatever
    // the knob's hue.
    return PXColor::colorWithHue(hue(), m_color ? m_color->saturation() : 0, m_color ? m_color->brightness() : 0, 1);
}

void PXColorWheel::setColor(PXColor::Ptr color)
{
    m_color = std::move(color);
    // A null colour is stored but leaves the knob where it was.
    if (!m_color)
        return;
    // The inverse of hue(): 0.25 becomes -pi/2, a point straight above the centre. Only the
    // direction matters, as hueConstrainPoint() sets the distance.
    double angle = -2 * std::numbers::pi * m_color->hue();
    auto c = centre();
    m_value = hueConstrainPoint({ c.x + std::cos(angle) * m_radius, c.y + std::sin(angle) * m_radius });
    moveKnob();
}

bool PXColorWheel::beginTracking(const ui::Touch& touch, const ui::Event&)
{
    auto point = touch.locationIn(this);
    auto c = centre();
    // The whole disc accepts a touch, the hole in the middle included; a touch at the radius or
    // beyond is refused.
    if (std::hypot(point.x - c.x, point.y - c.y) >= m_radius)
        return false;
    m_value = hueConstrainPoint(point);
    moveKnob();
    return true;
}

bool PXColorWheel::continueTracking(const ui::Touch& touch, const ui::Event& event)
{
    // There is no distance test while dragging, so the finger may leave the ring and the knob
    // still follows its direction.
    m_value = hueConstrainPoint(touch.locationIn(this));
    moveKnob();
    return Control::continueTracking(touch, event);
}

void PXColorWheel::draw(gfx::Context& context, gfx::Rect)
{
    auto b = bounds();
    auto r = b.insetBy(1, 1);
    gfx::Path ring = gfx::Path::ellipse(r);
    ring.addEllipse(r.insetBy(wheelWidth, wheelWidth));
    context.save();
    // Under the even-odd rule the inner ellipse cuts a hole, so the image and the shading reach
    // only the ring.
    context.clipToPath(ring, gfx::FillRule::EvenOdd);
    if (m_wheelImage)
        context.drawImage(m_wheelImage, b);
    // Only the shadow of this fill falls on the ring, darkening both its edges.
    gfx::Path edges = gfx::Path::ellipse(r.insetBy(-1, -1));
    // Both outlines lie one point beyond the ring, outside the clip.
    edges.addEllipse(r.insetBy(wheelWidth + 1, wheelWidth + 1));
    PXFillInnerShadow(context, edges, r.insetBy(-20, -20), 4, 8);
    context.restore();
    // The white borders are stroked after the clip is gone, or half of each line would be lost.
    context.setStrokeColor(gfx::Color::white());
    context.setLineWidth(1.5);
    context.strokeEllipse(r);
    context.strokeEllipse(r.insetBy(wheelWidth, wheelWidth));
}

}
