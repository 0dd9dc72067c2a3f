// The colour controls' round knob: a disc of the colour in a white ring.
#include "painting/ui/PXColorIndicator.h"

#include "painting/model/PXTransparencyDrawing.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/Path.h"

namespace px {

std::shared_ptr<PXColorIndicator> PXColorIndicator::colorIndicator()
{
    return create({ 0, 0, defaultSize, defaultSize });
}

std::shared_ptr<PXColorIndicator> PXColorIndicator::create(gfx::Rect frame)
{
    struct Constructible : PXColorIndicator {
        explicit Constructible(gfx::Rect f)
            : PXColorIndicator(f)
        {
        }
    };
    auto indicator = std::make_shared<Constructible>(frame);
    // The ring is a subview, so it lies over the disc that draw paints. It takes its size from the
    // bounds at this moment, and half the width as corner radius rounds a square frame into a
    // circle: 12.5 for the default 25.
    auto ring = ui::View::create(indicator->bounds());
    ring->setUserInteractionEnabled(false);
    ring->layer()->setBorderColor(gfx::Color::white());
    ring->layer()->setBorderWidth(3);
    ring->layer()->setCornerRadius(indicator->bounds().size.width / 2);
    ring->layer()->setShadowOpacity(0.5);
    ring->layer()->setShadowRadius(1);
    ring->layer()->setShadowOffset({ 0, 0 });
    indicator->addSubview(ring);
    return indicator;
}

PXColorIndicator::PXColorIndicator(gfx::Rect frame)
    : ui::View(frame)
    , m_color(PXColor::whiteColor())
{
    setDrawsContent(true);
    setOpaque(false);
}

void PXColorIndicator::setColor(PXColor::Ptr color)
{
    // Both pointers must be set before the values are compared; the case of two nulls is caught by
    // the next test.
    if (color && m_color && *color == *m_color)
        return;
    if (!color && !m_color)
        return;
    m_color = std::move(color);
    setNeedsDisplay();
}

void PXColorIndicator::setAlphaMode(bool alphaMode)
{
    if (alphaMode == m_alphaMode)
        return;
    m_alphaMode = alphaMode;
    setNeedsDisplay();
}

void PXColorIndicator::draw(gfx::Context& context, gfx::Rect)
{
    if (!m_color)
        return;
    // The inset of 2 stays below the ring's border width of 3. At the default size the disc is 21
    // across.
    gfx::Rect circle = bounds().insetBy(2, 2);
    if (m_alphaMode) {
        // The triangle is clipped to the disc, and the clip is lifted before the colour is laid
        // over it with its own alpha. Outside alpha mode the opaque form is used, so a translucent
        // colour shows as solid.
        context.save();
        context.clipToPath(gfx::Path::ellipse(circle));
        PXDrawTransparencyTriangle(context, circle);
        context.restore();
        context.setFillColor(m_color->UIColor());
    } else {
        context.setFillColor(m_color->opaqueUIColor());
    }
    context.fillEllipse(circle);
}

}
