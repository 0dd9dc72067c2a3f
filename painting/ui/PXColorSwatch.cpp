// A single colour as a tile with chosen rounded corners and a white edge.
#include "painting/ui/PXColorSwatch.h"

#include "platform/gfx/Context.h"

namespace px {

// The local subclass gives make_shared a public constructor to call, since the class's own is
// protected; callers can only get a swatch already held by a shared_ptr.
std::shared_ptr<PXColorSwatch> PXColorSwatch::create(gfx::Rect frame)
{
    struct Made : PXColorSwatch {
        explicit Made(gfx::Rect frame) : PXColorSwatch(frame) { }
    };
    return std::make_shared<Made>(frame);
}

PXColorSwatch::PXColorSwatch(gfx::Rect frame)
    : Control(frame)
    , m_color(PXColor::whiteColor())
{
    setOpaque(false);
    setDrawsContent(true);
}

void PXColorSwatch::setColor(PXColor::Ptr color)
{
    m_color = std::move(color);
    setNeedsDisplay();
}

void PXColorSwatch::setRoundedCorners(uint32_t corners)
{
    m_corners = corners;
    setNeedsDisplay();
}

gfx::Path PXColorSwatch::outline() const
{
    // Each corner is square unless its bit is set: 5 is 1 + 4, so it rounds the top-left and
    // bottom-left corners and leaves the right side square.
    constexpr double radius = 9;
    gfx::CornerRadii radii {
        .topLeft = (m_corners & 1) ? radius : 0,
        .topRight = (m_corners & 2) ? radius : 0,
        .bottomRight = (m_corners & 8) ? radius : 0,
        .bottomLeft = (m_corners & 4) ? radius : 0,
    };
    return gfx::Path::roundedRect(bounds().insetBy(0.5, 0.5), radii);
}

void PXColorSwatch::draw(gfx::Context& context, gfx::Rect)
{
    auto shape = outline();
    if (m_color) {
        // The clip keeps the fill inside the rounded corners and is dropped before the edge is
        // stroked; otherwise the outer half of the line would be cut off. With a null colour only
        // the edge is drawn.
        context.save();
        context.clipToPath(shape);
        context.setFillColor(m_color->UIColor());
        context.fillRect(bounds());
        context.restore();
    }
    context.setStrokeColor(gfx::Color::white());
    context.setLineWidth(1.5);
    context.stroke(shape);
}

}
