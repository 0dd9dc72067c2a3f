// The inset frame over a picture: an inner shadow below the top edge and a thin white border.
#include "painting/ui/PXInsetView.h"

#include "platform/gfx/Context.h"

namespace px {

// Draws a frame meant to lie over other content: it has no background, takes no touches, and
// paints only a shadow along the inside and a border.
std::shared_ptr<PXInsetView> PXInsetView::create(gfx::Rect frame)
{
    struct Made : PXInsetView {
        explicit Made(gfx::Rect frame) : PXInsetView(frame) { }
    };
    return std::make_shared<Made>(frame);
}

PXInsetView::PXInsetView(gfx::Rect frame)
    : View(frame)
{
    setOpaque(false);
    setBackgroundColor(std::nullopt);
    setUserInteractionEnabled(false);
    setDrawsContent(true);
}

// The even-odd rule fills only the band between the two shapes, and the band's shadow falls into
// the hole. The caller clips away the band itself.
void PXFillInnerShadow(gfx::Context& context, const gfx::Path& inside, const gfx::Rect& outside, double offsetY, double blur)
{
    context.save();
    context.setShadow({ 0, offsetY }, blur);
    gfx::Path ring;
    ring.addRect(outside);
    ring.addPath(inside);
    context.setFillColor(gfx::Color::black());
    context.fill(ring, gfx::FillRule::EvenOdd);
    context.restore();
}

void PXInsetView::draw(gfx::Context& context, gfx::Rect)
{
    auto b = bounds();
    context.save();
    context.clipToRect(b);
    // The hole is one point larger than the bounds on each side, so the black band stays outside
    // the clip and only its shadow shows.
    PXFillInnerShadow(context, gfx::Path::rect(b.insetBy(-1, -1)), b.insetBy(-20, -20), 4, 8);
    context.restore();
    context.setStrokeColor(gfx::Color::white());
    context.setLineWidth(1);
    // A line is centred on its path, so the half-point inset keeps its full width inside the
    // bounds.
    context.strokeRect(b.insetBy(0.5, 0.5));
}

}
