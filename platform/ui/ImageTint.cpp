// A template image drawn in the tint colour through its alpha.
#include "platform/ui/ImageTint.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"

namespace ui {

// Turns a template image into a one-colour copy shaped by its alpha, and hands other images back
// as given.
gfx::Image tintedForDisplay(const gfx::Image& image, const gfx::Color& tint)
{
    if (image.isNull() || image.renderingMode() != gfx::Image::RenderingMode::AlwaysTemplate)
        return image;
    auto size = image.size();
    gfx::ImageContext bitmap(size, false, image.scale());
    auto& context = bitmap.context();
    context.drawImage(image, gfx::Rect({}, size));
    // SourceIn keeps the fill only where the image just drawn has alpha, so the image must go
    // first.
    context.setBlendMode(gfx::BlendMode::SourceIn);
    context.setFillColor(tint);
    context.fillRect(gfx::Rect({}, size));
    return bitmap.takeImage();
}

}
