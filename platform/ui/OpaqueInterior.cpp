// Finding the fully opaque rectangle of kept pixels that composites copy.
#include "platform/ui/OpaqueInterior.h"

#include <cairo.h>

#include <cstdint>

namespace ui {

std::optional<gfx::Rect> opaqueInterior(cairo_surface_t* surface, int minimumSide)
{
    // The pixel reads below rely on 32-bit pixels with alpha in the top byte, which only an ARGB32
    // image surface provides.
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE
        || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return std::nullopt;
    // Cairo may still hold pending drawing; it must reach memory before the pixels are read
    // directly.
    cairo_surface_flush(surface);
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    if (width < minimumSide || height < minimumSide)
        return std::nullopt;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // The stride is in bytes, so the offset is applied before the cast to pixels.
    auto row = [&](int y) { return reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride); };
    auto opaque = [](std::uint32_t pixel) { return (pixel >> 24) == 0xFF; };

    // The longest run of opaque pixels in the middle row.
    int middle = height / 2;
    int left = 0, right = 0;
    const std::uint32_t* line = row(middle);
    for (int x = 0; x < width;) {
        if (!opaque(line[x])) {
            ++x;
            continue;
        }
        int start = x;
        while (x < width && opaque(line[x]))
            ++x;
        // Strictly longer, so the first of equal runs wins. Runs at 2–4 and 10–17 leave left at 10
        // and right at 18, the end being exclusive.
        if (x - start > right - left) {
            left = start;
            right = x;
        }
    }
    if (right - left < minimumSide)
        return std::nullopt;
    auto opaqueOverRun = [&](int y) {
        const std::uint32_t* pixels = row(y);
        for (int x = left; x < right; ++x)
            if (!opaque(pixels[x]))
                return false;
        return true;
    };
    // The middle row is known to be opaque over the run, so growth starts around it and stops at
    // the first row with a gap. With height 100 and rows 20–89 opaque, top becomes 20 and bottom
    // 90.
    int top = middle, bottom = middle + 1;
    while (top > 0 && opaqueOverRun(top - 1))
        --top;
    while (bottom < height && opaqueOverRun(bottom))
        ++bottom;
    if (bottom - top < minimumSide)
        return std::nullopt;
    return gfx::Rect { double(left), double(top), double(right - left), double(bottom - top) };
}

}
