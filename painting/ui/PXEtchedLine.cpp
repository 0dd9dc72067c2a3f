// An engraved separator line.
#include "painting/ui/PXEtchedLine.h"

#include "platform/gfx/Context.h"
#include "platform/ui/Screen.h"

namespace px {

std::shared_ptr<PXEtchedLine> PXEtchedLine::create(gfx::Rect frame)
{
    struct Constructible : PXEtchedLine {
        explicit Constructible(gfx::Rect f)
            : PXEtchedLine(f)
        {
        }
    };
    return std::make_shared<Constructible>(frame);
}

PXEtchedLine::PXEtchedLine(gfx::Rect frame)
    : ui::View(frame)
{
    setDrawsContent(true);
    setOpaque(false);
}

void PXEtchedLine::draw(gfx::Context& context, gfx::Rect)
{
    // A line is centred on its path, so the offsets are pixel centres. At scale 2 a pixel is 0.5
    // points and the lines lie at 0.25 and 0.75, each filling exactly one pixel row without
    // blurring into the next. Both are half transparent, so the background tints them, and both
    // stay at the view's top whatever its height.
    float pixel = 1.0f / static_cast<float>(ui::Screen::main().scale());
    float width = static_cast<float>(frame().size.width);
    float dark = pixel / 2;
    float light = pixel / 2 + pixel;
    context.setLineWidth(pixel);
    context.setStrokeColor(gfx::Color::grey(0.5, 0.5));
    context.beginPath();
    context.moveTo({ 0, dark });
    context.lineTo({ width, dark });
    context.strokePath();
    context.setStrokeColor(gfx::Color::grey(1, 0.5));
    context.beginPath();
    context.moveTo({ 0, light });
    context.lineTo({ width, light });
    context.strokePath();
}

}
