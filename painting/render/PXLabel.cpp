// A label that draws its own translucent badge: the canvas's messages.
#include "painting/render/PXLabel.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/Path.h"

namespace px {

// Draws a message badge in layers: shadowed fill, outline, then text. Instances come from
// create(), whose local subclass lets make_shared reach the protected constructor.
std::shared_ptr<PXLabel> PXLabel::create(gfx::Rect frame)
{
    struct Constructible : PXLabel {
        explicit Constructible(gfx::Rect f)
            : PXLabel(f)
        {
        }
    };
    return std::make_shared<Constructible>(frame);
}

PXLabel::PXLabel(gfx::Rect frame)
    : ui::Label(frame)
{
}

void PXLabel::draw(gfx::Context& context, gfx::Rect)
{
    gfx::Rect badge = bounds().insetBy(badgeInset, badgeInset);
    auto outline = gfx::Path::roundedRect(badge, cornerRadius);

    context.save();
    context.setShadow({ 0, 2 }, 4);
    context.setFillColor(gfx::Color::black().withAlpha(0.5));
    context.fill(outline);
    // Restoring drops the shadow, so the outline and text are drawn without one.
    context.restore();

    context.save();
    context.setStrokeColor(gfx::Color::white());
    // The line straddles the outline, reaching one point into the inset.
    context.setLineWidth(2);
    context.stroke(outline);
    context.restore();

    drawText(context, badge);
}

}
