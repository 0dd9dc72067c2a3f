// Tinting a picture through its own alpha.
#include "editor/ImageTint.h"

#include "platform/gfx/ImageContext.h"

namespace ornivel {
namespace editor {

gfx::Image tintedImage(const gfx::Image& picture, gfx::Color color)
{
    if (!picture)
        return {};
    gfx::ImageContext context(picture.size(), false, picture.scale());
    auto& c = context.context();
    auto size = picture.size();
    // The mask is laid bottom-up, so the space is flipped first.
    c.translate(0, size.height);
    c.scale(1, -1);
    c.setBlendMode(gfx::BlendMode::Normal);
    c.clipToMask({ 0, 0, size.width, size.height }, picture);
    c.setFillColor(color);
    c.fillRect({ 0, 0, size.width, size.height });
    return context.takeImage();
}

}

} // namespace ornivel
