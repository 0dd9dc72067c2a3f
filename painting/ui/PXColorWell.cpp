// A single colour in a rounded well with a soft shadow.
#include "painting/ui/PXColorWell.h"

#include "painting/model/PXTransparencyDrawing.h"
#include "platform/gfx/Context.h"

namespace px {

std::shared_ptr<PXColorWell> PXColorWell::create(gfx::Rect frame)
{
    struct Made : PXColorWell {
        explicit Made(gfx::Rect frame) : PXColorWell(frame) { }
    };
    return std::make_shared<Made>(frame);
}

// The shape is built here as well as on a mode change, so draw() and the layer's shadow have a
// path from the start.
PXColorWell::PXColorWell(gfx::Rect frame)
    : Control(frame)
{
    buildShape();
    setOpaque(false);
    setBackgroundColor(std::nullopt);
    setDrawsContent(true);
}

void PXColorWell::buildShape()
{
    // For 44 by 44 bounds the normal well is 27 by 27 at (8.5, 9.5), and the landscape one 21 by
    // 21 at (11.5, 12.5). The last half-point inset leaves room for half the width of the
    // one-point edge.
    double inset = m_phoneLandscapeMode ? 11 : 8;
    double radius = m_phoneLandscapeMode ? 3 : 5;
    auto rect = bounds().insetBy(inset, inset).offsetBy(0, 1).insetBy(0.5, 0.5);
    m_shape = gfx::Path::roundedRect(rect, radius);
    layer()->setShadowRadius(1);
    layer()->setShadowOpacity(0.8);
    layer()->setShadowOffset({ 0, 0 });
    // The shadow path is the same outline that draw() fills, so both must be replaced together.
    layer()->setShadowPath(m_shape);
}

void PXColorWell::setColor(PXColor::Ptr color)
{
    m_color = std::move(color);
    setNeedsDisplay();
}

void PXColorWell::setPhoneLandscapeMode(bool mode)
{
    m_phoneLandscapeMode = mode;
    buildShape();
    setNeedsDisplay();
}

void PXColorWell::draw(gfx::Context& context, gfx::Rect)
{
    if (m_color) {
        // A translucent colour needs something to show through it. The triangle drawing covers the
        // whole bounds, so it is clipped to the well first.
        if (m_color->alpha() < 1) {
            context.save();
            context.clipToPath(m_shape);
            PXDrawTransparencyTriangle(context, bounds());
            context.restore();
        }
        context.setFillColor(m_color->UIColor());
        context.fill(m_shape);
    }
    context.setStrokeColor(gfx::Color::white());
    context.setLineWidth(1);
    context.stroke(m_shape);
}

}
