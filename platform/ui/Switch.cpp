// An on/off switch.
#include "platform/ui/Switch.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/Path.h"

namespace ui {

std::shared_ptr<Switch> Switch::create(gfx::Rect frame)
{
    struct Made : Switch {
        explicit Made(gfx::Rect f) : Switch(f) { }
    };
    return std::make_shared<Made>(frame);
}

// A switch has one size, whatever frame it is given.
Switch::Switch(gfx::Rect frame) : Control({ frame.origin, naturalSize })
{
    setDrawsContent(true);
}

// Sends no action itself; endTracking does that for a user's tap. Setting the present value
// returns early, with no redraw or transition. The animated block captures by reference, so it has
// to run before this method returns.
void Switch::setOn(bool on, bool animated)
{
    if (m_on == on)
        return;
    if (animated)
        transition(sharedView(), 0.25, ViewAnimationOptions::None, [&] { m_on = on; setNeedsDisplay(); });
    else {
        m_on = on;
        setNeedsDisplay();
    }
}

void Switch::endTracking(const Touch*, const Event*)
{
    if (!isTouchInside())
        return;
    setOn(!m_on, true);
    sendActions(ControlEvent::ValueChanged);
}

void Switch::draw(gfx::Context& context, gfx::Rect)
{
    auto area = gfx::Rect({}, naturalSize);
    double radius = area.height() / 2;
    context.setFillColor(m_on ? m_onTint.value_or(gfx::Color::rgb(0.2, 0.78, 0.35)) : gfx::Color::grey(0.9));
    context.fill(gfx::Path::roundedRect(area, radius));
    // The thumb is a 31-point square inset by 2, so a 27-point circle: it starts at x 2 when off
    // and at x 22 (51 - 31 + 2) when on.
    auto thumb = gfx::Rect(m_on ? area.maxX() - area.height() : 0, 0, area.height(), area.height()).insetBy(2, 2);
    // Set after the track is filled, so the thumb alone casts the shadow.
    context.setShadow({ 0, 2 }, 4, gfx::Color::black().withAlpha(0.25));
    context.setFillColor(m_thumbTint.value_or(gfx::Color::white()));
    context.fillEllipse(thumb);
    context.clearShadow();
}

}
