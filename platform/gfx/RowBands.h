#pragma once

#include <cairo.h>

#include <cstddef>
#include <functional>

namespace gfx {

// Device pixels [x0, x1) × [y0, y1).
struct PixelBox {
    int x0 { 0 }, y0 { 0 }, x1 { 0 }, y1 { 0 };
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The device pixels a clip to this device rectangle leaves, rounded out as
// Cairo rounds a clip: to its fixed point (1/256 pixel) first, then outward.
PixelBox roundedOutAsCairo(double x0, double y0, double x1, double y1);

// Runs `draw` for shares of the target's rows on several threads at once,
// each on a context of its own that repeats `cairo`'s transform, operator,
// antialiasing, tolerance and clip and is clipped to its rows. `reach` is
// where the drawing is bounded (its own clip, rounded out as Cairo does).
// Cairo samples a scaled picture as the centre of the pixels it draws fixes
// it, so each thread's rows lie as far above that centre as below it: the
// pixels come out as one `draw` on `cairo` makes them. `draw` may only use
// the context it is given. `threads` 0 picks one a core for as many rows as
// pay for one.
//
// False, with nothing drawn, where a thread's context could not repeat
// `cairo`'s: a target other than an image surface or behind a pushed group,
// a device offset or scale, a clip other than one box of whole pixels, or
// rows too few to share.
bool paintInRowBands(cairo_t*, PixelBox reach, const std::function<void(cairo_t*)>& draw, size_t threads = 0);

}
