#pragma once

#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"

// A plain picture of `width` × `height` points; a small scale keeps big
// pictures cheap.
inline gfx::Image solidImage(double width, double height, gfx::Color color, double scale = 1)
{
    gfx::ImageContext canvas({ width, height }, true, scale);
    canvas.context().setFillColor(color);
    canvas.context().fillRect(gfx::Rect(0, 0, width, height));
    return canvas.image();
}
