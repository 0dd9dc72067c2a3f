// A label that paints its fill colour everywhere but its letters.
#include "components/LAHollowLabel.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/Screen.h"

namespace ornivel {

std::shared_ptr<LAHollowLabel> LAHollowLabel::create(gfx::Rect frame)
{
    struct Made : LAHollowLabel {
        explicit Made(gfx::Rect f) : LAHollowLabel(f) { }
    };
    return std::make_shared<Made>(frame);
}

LAHollowLabel::LAHollowLabel(gfx::Rect frame)
    : ui::Label(frame)
{
    setTextColor(gfx::Color::white());
}

void LAHollowLabel::drawText(gfx::Context& context, gfx::Rect rect)
{
    // Views render straight into the window here, so the letters are drawn
    // apart, into a picture of the label alone, which becomes the mask that
    // holds the fill back. Without a mask only the text is drawn.
    gfx::ImageContext letters(bounds().size, false, ui::Screen::main().scale());
    ui::Label::drawText(letters.context(), rect);
    auto drawn = letters.image();
    auto mask = drawn ? gfx::Image::imageMask(drawn) : gfx::Image {};
    if (!mask) {
        ui::Label::drawText(context, rect);
        return;
    }
    context.save();
    context.translate(0, rect.height());
    context.scale(1, -1);
    context.clipToMask(rect, mask);
    context.setFillColor(fillColor);
    context.fillRect(bounds());
    context.restore();
}

} // namespace ornivel
