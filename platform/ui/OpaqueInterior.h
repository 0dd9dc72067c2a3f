#pragma once

// A rectangle of kept pixels that are all fully opaque, so a composite may
// copy them instead of blending them: over anything, an opaque pixel blends
// to itself.

#include "platform/gfx/Rect.h"

#include <optional>

typedef struct _cairo_surface cairo_surface_t;

namespace ui {

// Grown from the longest opaque run of the surface's middle row: the rows
// above and below join while they are opaque over the whole run. In the
// surface's pixels; none when smaller than `minimumSide` either way. The
// surface is premultiplied ARGB32.
std::optional<gfx::Rect> opaqueInterior(cairo_surface_t*, int minimumSide = 64);

}
