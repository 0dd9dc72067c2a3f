// A control for a hue offset: a hue strip sliding over a fixed one.
#include "painting/ui/PXHueShifter.h"

#include "painting/ui/PXHueStrip.h"
#include "painting/ui/PXInterfaceImage.h"
#include "painting/ui/PXViewAdditions.h"
#include "platform/gfx/Context.h"
#include "platform/ui/Touch.h"

#include <algorithm>

namespace px {

// Lets the user pick a hue offset by dragging over two hue strips. Touches go through trackTo,
// which turns the x position into a value with computeValue, asks for a redraw and moves the
// indicator. draw and indicatorCenter both work from that one value, so the pointer and the
// sliding strip move together.
std::shared_ptr<PXHueShifter> PXHueShifter::create(gfx::Rect frame)
{
    struct Constructible : PXHueShifter {
        explicit Constructible(gfx::Rect f)
            : PXHueShifter(f)
        {
        }
    };
    auto shifter = std::make_shared<Constructible>(frame);
    shifter->m_indicator = PXHueIndicator::hueIndicator();
    shifter->m_indicator->setColor(PXColor::colorWithHue(0.5, 1, 1, 1));
    shifter->addSubview(shifter->m_indicator);
    shifter->positionIndicator();
    return shifter;
}

PXHueShifter::PXHueShifter(gfx::Rect frame)
    : ui::Control(frame)
{
    setDrawsContent(true);
    setOpaque(false);
    setBackgroundColor(std::nullopt);
}

void PXHueShifter::setFloatValue(float value)
{
    // The value is stored as given; only computeValue limits it to -1 to 1.
    m_value = value;
    positionIndicator();
    setNeedsDisplay();
}

// Maps x linearly over the width and limits the result: at width 200, x 150 gives t 0.75 and value
// 0.5. Touches in the enlarged margin end up at -1 or 1.
float PXHueShifter::computeValue(double x) const
{
    gfx::Rect area = bounds();
    double t = (x - area.minX()) / area.size.width;
    if (t < 0)
        return -1;
    if (t > 1)
        return 1;
    return static_cast<float>((t - 0.5) * 2);
}

gfx::Point PXHueShifter::indicatorCenter() const
{
    // The inverse of computeValue: at width 200, value 0.5 gives x 150.
    double x = bounds().size.width * (m_value * 0.5 + 0.5);
    // std::clamp needs a lower bound no greater than the upper one, hence the inner max for very
    // narrow bounds.
    return { std::clamp(x, 1.0, std::max(1.0, bounds().maxX())), 10 };
}

void PXHueShifter::positionIndicator()
{
    if (m_indicator)
        setSharpCenter(*m_indicator, indicatorCenter());
}

void PXHueShifter::trackTo(const ui::Touch& touch)
{
    m_value = computeValue(touch.locationIn(this).x);
    setNeedsDisplay();
    positionIndicator();
}

bool PXHueShifter::beginTracking(const ui::Touch& touch, const ui::Event& event)
{
    trackTo(touch);
    return ui::Control::beginTracking(touch, event);
}

bool PXHueShifter::continueTracking(const ui::Touch& touch, const ui::Event& event)
{
    trackTo(touch);
    return ui::Control::continueTracking(touch, event);
}

bool PXHueShifter::pointInside(gfx::Point point, const ui::Event*) const
{
    return bounds().insetBy(-enlargedHitArea, -enlargedHitArea).contains(point);
}

const gfx::Image& PXHueShifter::hueImage()
{
    // A null image counts as not built, so a strip too narrow to make is tried again at the next
    // draw.
    if (!m_hueImage)
        m_hueImage = p_buildHueImage();
    return m_hueImage;
}

gfx::Image PXHueShifter::p_buildHueImage() const
{
    return PXHueStripImage(bounds().size.width, stripHeight);
}

void PXHueShifter::draw(gfx::Context& context, gfx::Rect)
{
    gfx::Rect area = bounds();
    double w = area.size.width;
    double shift = m_value * 0.5 * w;
    context.clipToRect(area);
    if (auto& strip = hueImage()) {
        // The shift is at most half the width either way, so the neighbouring copies fill the gap:
        // at width 200 and value 0.5 the main copy starts at 50 and the one at -150 covers 0 to
        // 50.
        for (double x : { shift, shift - w, shift + w })
            context.drawImage(strip, gfx::Rect { x, 0, w, stripHeight });
        context.drawImage(strip, gfx::Rect { 0, area.size.height - stripHeight, w, stripHeight });
    }
    auto overlay = interfaceImageNamed("hue_shifter_overlay.png");
    if (!overlay)
        return;
    // Leaves a single column to stretch between the caps: an overlay 40 wide gets caps of 10 and
    // 29.
    double right = std::max(0.0, overlay.size().width - 10 - 1);
    overlay = overlay.withCapInsets({ 0, 10, 0, right });
    context.save();
    context.setBlendMode(gfx::BlendMode::Multiply);
    context.setAlpha(0.4);
    context.drawImage(overlay, gfx::Rect { area.minX(), area.minY(), w, stripHeight });
    context.drawImage(overlay, gfx::Rect { area.minX(), area.size.height - stripHeight, w, stripHeight });
    context.restore();
}

}
