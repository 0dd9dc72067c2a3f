// Hue, saturation and brightness of a colour, its hexadecimal text, and a picture drawn by a renderer.
#include "editor/paint/CPColorValues.h"

#include "platform/gfx/ImageContext.h"
#include "platform/ui/Screen.h"

#include <cmath>
#include <cstdio>

namespace ornivel {

void colorHSBAComponents(const gfx::Color& color, HsvColorValues& out)
{
    auto hsba = color.hsba();
    if (!hsba) {
        out = {};
        return;
    }
    out = { hsba->hue, hsba->saturation, hsba->brightness };
}

std::string hexStringFromColor(const gfx::Color& color)
{
    auto rgba = color.rgba().value_or(gfx::RGBA {});
    // A colour brought back from hue, saturation and brightness can fall a
    // hair short of the step it was read from (0x3A coming back as 57.999...):
    // that much is counted as the step, so a typed code reads back as typed.
    auto byte = [](double component) { return static_cast<uint32_t>(std::floor(component * 255 + 1e-6)) & 255; };
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", (byte(rgba.red) << 16) | (byte(rgba.green) << 8) | byte(rgba.blue));
    return text;
}

gfx::Image imageWithSize(gfx::Size size, const std::function<void(gfx::Context&, gfx::Rect)>& renderer, bool opaque)
{
    gfx::ImageContext context(size, opaque, ui::Screen::main().scale());
    renderer(context.context(), { 0, 0, size.width, size.height });
    return context.takeImage();
}

} // namespace ornivel
