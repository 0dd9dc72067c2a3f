// A floating panel's body: nearly opaque white with chosen rounded corners.
#include "painting/ui/PXPaletteBackgroundView.h"

#include "platform/gfx/Context.h"

namespace px {

// Paints a translucent white panel whose corners can be rounded one by one. The setters store a
// radius and a corner mask and ask for a redraw when the value differs; draw() then turns both
// into a clip path around a plain fill. The view is not opaque, so what lies behind shows through
// the fill and at the cut corners.
std::shared_ptr<PXPaletteBackgroundView> PXPaletteBackgroundView::create(gfx::Rect frame)
{
    struct Made : PXPaletteBackgroundView {
        explicit Made(gfx::Rect frame) : PXPaletteBackgroundView(frame) { }
    };
    return std::make_shared<Made>(frame);
}

PXPaletteBackgroundView::PXPaletteBackgroundView(gfx::Rect frame)
    : View(frame)
{
    setOpaque(false);
    setBackgroundColor(std::nullopt);
    setDrawsContent(true);
}

void PXPaletteBackgroundView::setCornerRadius(float radius)
{
    if (radius == m_cornerRadius)
        return;
    m_cornerRadius = radius;
    setNeedsDisplay();
}

void PXPaletteBackgroundView::setRoundedCorners(uint32_t corners)
{
    if (corners == m_roundedCorners)
        return;
    m_roundedCorners = corners;
    setNeedsDisplay();
}

gfx::Path PXPaletteBackgroundView::roundedPath(const gfx::Rect& rect, uint32_t corners, double radius)
{
    // Bits 4 and 8 are bottom-left and bottom-right, while the radii list bottom-right first. A
    // mask of 3 rounds the top two corners and leaves the bottom square.
    gfx::CornerRadii radii {
        .topLeft = (corners & 1) ? radius : 0,
        .topRight = (corners & 2) ? radius : 0,
        .bottomRight = (corners & 8) ? radius : 0,
        .bottomLeft = (corners & 4) ? radius : 0,
    };
    return gfx::Path::roundedRect(rect, radii);
}

void PXPaletteBackgroundView::draw(gfx::Context& context, gfx::Rect)
{
    // Saving and restoring keeps the clip and the fill colour from leaking into later drawing on
    // the same context.
    context.save();
    if (hadRoundedCorners())
        context.clipToPath(roundedPath(bounds(), m_roundedCorners, m_cornerRadius));
    context.setFillColor(gfx::Color::grey(1, 0.95));
    context.fillRect(bounds());
    context.restore();
}

}
