// The rounded colour tile that floats above the finger while a colour is dragged.
#include "painting/ui/PXDragChip.h"

#include "painting/model/PXTransparencyDrawing.h"
#include "platform/gfx/Context.h"

namespace px {

std::shared_ptr<PXDragChip> PXDragChip::create(gfx::Rect frame)
{
    struct Made : PXDragChip {
        explicit Made(gfx::Rect frame) : PXDragChip(frame) { }
    };
    return std::make_shared<Made>(frame);
}

PXDragChip::PXDragChip(gfx::Rect frame)
    : View(frame)
{
    setOpaque(false);
    setBackgroundColor(std::nullopt);
    setDrawsContent(true);
    // The chip floats above the finger; touches go to what lies below it.
    setUserInteractionEnabled(false);
    layer()->setShadowOffset({ 0, 2 });
    layer()->setShadowRadius(2);
    layer()->setShadowOpacity(0.25);
}

void PXDragChip::draw(gfx::Context& context, gfx::Rect)
{
    if (!m_color)
        return;
    auto outline = gfx::Path::roundedRect(bounds().insetBy(1, 1), 5);
    if (m_color->alpha() < 1) {
        context.save();
        context.clipToPath(outline);
        PXDrawTransparencyTriangle(context, bounds());
        context.restore();
    }
    context.setFillColor(m_color->UIColor());
    context.fill(outline);
    context.setStrokeColor(gfx::Color::white());
    context.setLineWidth(2);
    context.stroke(outline);
}

}
