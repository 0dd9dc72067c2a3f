// The hue shifter's pointer: a patch of its colour in a white frame.
#include "painting/ui/PXHueIndicator.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/Path.h"

namespace px {

std::shared_ptr<PXHueIndicatorOverlay> PXHueIndicatorOverlay::create(gfx::Rect frame)
{
    struct Constructible : PXHueIndicatorOverlay {
        explicit Constructible(gfx::Rect f)
            : PXHueIndicatorOverlay(f)
        {
        }
    };
    return std::make_shared<Constructible>(frame);
}

PXHueIndicatorOverlay::PXHueIndicatorOverlay(gfx::Rect frame)
    : ui::View(frame)
{
    setDrawsContent(true);
    setOpaque(false);
    setUserInteractionEnabled(false);
    layer()->setShadowOpacity(0.5);
    layer()->setShadowRadius(1);
    layer()->setShadowOffset({ 0, 0 });
}

void PXHueIndicatorOverlay::draw(gfx::Context& context, gfx::Rect)
{
    // The indicator owns this overlay as a subview, so the link back is weak to avoid a cycle.
    // Once the indicator is gone nothing is drawn.
    auto indicator = m_indicator.lock();
    if (!indicator)
        return;
    gfx::Rect patch = indicator->colorRect();
    // The patch at (7, 5), 17 by 17, gives a frame from (5, 3) to (26, 23). Its bottom edge then
    // runs down to a tip at (16, 32) in the 32-point view.
    gfx::Rect outline = patch.insetBy(-2, -2);
    outline.size.height -= 1;
    gfx::Path frame;
    frame.moveTo({ outline.minX(), outline.minY() });
    frame.lineTo({ outline.maxX(), outline.minY() });
    frame.lineTo({ outline.maxX(), outline.maxY() });
    frame.lineTo({ bounds().midX(), bounds().maxY() });
    frame.lineTo({ outline.minX(), outline.maxY() });
    frame.close();
    // Under the even-odd rule this rectangle becomes the window. It is one point smaller than the
    // patch on each side, so the frame overlaps the colour's edge and no gap shows.
    frame.addRect(patch.insetBy(1, 1));
    context.setFillColor(gfx::Color::white());
    context.fill(frame, gfx::FillRule::EvenOdd);
}

std::shared_ptr<PXHueIndicator> PXHueIndicator::hueIndicator()
{
    struct Constructible : PXHueIndicator {
        explicit Constructible(gfx::Rect f)
            : PXHueIndicator(f)
        {
        }
    };
    auto indicator = std::make_shared<Constructible>(gfx::Rect { 0, 0, 32, 32 });
    auto overlay = PXHueIndicatorOverlay::create(indicator->bounds());
    // The weak link needs an indicator already owned by a shared_ptr, so the overlay is attached
    // here and not in the constructor.
    overlay->setIndicator(indicator);
    indicator->addSubview(overlay);
    return indicator;
}

PXHueIndicator::PXHueIndicator(gfx::Rect frame)
    : ui::View(frame)
    , m_color(PXColor::whiteColor())
{
    setDrawsContent(true);
    setOpaque(false);
    setUserInteractionEnabled(false);
}

void PXHueIndicator::setColor(PXColor::Ptr color)
{
    m_color = std::move(color);
    // Only the patch is redrawn; the overlay's frame does not depend on the colour.
    setNeedsDisplay();
}

void PXHueIndicator::draw(gfx::Context& context, gfx::Rect)
{
    // With a null colour the window stays empty while the overlay still draws its frame.
    if (!m_color)
        return;
    context.setFillColor(m_color->UIColor());
    context.fillRect(colorRect());
}

}
