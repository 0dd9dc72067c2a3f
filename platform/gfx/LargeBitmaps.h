#pragma once

#include <cstddef>

typedef struct _cairo_surface cairo_surface_t;

namespace gfx {

// Bitmaps of a card's or the screen's size are megabytes, and the first touch
// of every 4 KB page of fresh memory is a fault the kernel serves one at a
// time: on a loaded machine tens of milliseconds for one bitmap, on the main
// thread. These ask for 2 MB pages instead.

// Advises the kernel to back the whole 2 MB pages inside [start, start + bytes)
// with 2 MB pages. Only advice: where it declines, small pages serve.
void adviseLargePages(const void* start, size_t bytes);

// A cleared Cairo image surface, like cairo_image_surface_create; one of two
// megabytes or more lies in memory aligned for 2 MB pages and advised so.
// Check its status as with Cairo's own.
cairo_surface_t* createImageSurface(int format, int width, int height);

}
