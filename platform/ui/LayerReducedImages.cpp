// Pictures drawn at a small fraction of their size, halved ahead of drawing.
#include "platform/ui/LayerReducedImages.h"

#include "platform/gfx/LargeBitmaps.h"

#include <cairo.h>

#include <algorithm>

namespace ui {

namespace {

// Averages each 2 × 2 block of premultiplied pixels (a lone edge pixel
// stands for its missing neighbours); null on failure.
cairo_surface_t* halved(cairo_surface_t* source)
{
    cairo_surface_flush(source);
    int width = cairo_image_surface_get_width(source);
    int height = cairo_image_surface_get_height(source);
    if (width < 2 && height < 2)
        return nullptr;
    int outWidth = (width + 1) / 2, outHeight = (height + 1) / 2;
    cairo_surface_t* out = gfx::createImageSurface(CAIRO_FORMAT_ARGB32, outWidth, outHeight);
    if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(out);
        return nullptr;
    }
    const unsigned char* in = cairo_image_surface_get_data(source);
    int inStride = cairo_image_surface_get_stride(source);
    unsigned char* data = cairo_image_surface_get_data(out);
    int outStride = cairo_image_surface_get_stride(out);
    for (int y = 0; y < outHeight; ++y) {
        auto* top = reinterpret_cast<const std::uint32_t*>(in + static_cast<ptrdiff_t>(2 * y) * inStride);
        auto* bottom = reinterpret_cast<const std::uint32_t*>(
            in + static_cast<ptrdiff_t>(std::min(2 * y + 1, height - 1)) * inStride);
        auto* line = reinterpret_cast<std::uint32_t*>(data + static_cast<ptrdiff_t>(y) * outStride);
        for (int x = 0; x < outWidth; ++x) {
            int left = 2 * x, right = std::min(2 * x + 1, width - 1);
            std::uint32_t pixels[4] = { top[left], top[right], bottom[left], bottom[right] };
            // Two channels at a time, each with room for the sum of four.
            std::uint32_t even = 0x00020002, odd = 0x00020002;
            for (auto pixel : pixels) {
                even += pixel & 0x00FF00FF;
                odd += (pixel >> 8) & 0x00FF00FF;
            }
            line[x] = ((even >> 2) & 0x00FF00FF) | (((odd >> 2) & 0x00FF00FF) << 8);
        }
    }
    cairo_surface_mark_dirty(out);
    return out;
}

}

std::shared_ptr<cairo_surface_t> LayerReducedImages::reduced(const gfx::Image& image, int level)
{
    if (!image || level < 1)
        return nullptr;
    // Halved from the nearest smaller copy kept, or from the picture itself.
    Entry* start = nullptr;
    for (auto& entry : m_entries)
        if (entry.image == image && entry.level <= level && (!start || entry.level > start->level))
            start = &entry;
    if (start && start->level == level) {
        start->lastUse = ++m_clock;
        return start->surface;
    }
    auto surface = start ? start->surface : image.cairoSurface();
    int from = start ? start->level : 0;
    if (!surface)
        return nullptr;
    for (int step = from + 1; step <= level; ++step) {
        cairo_surface_t* next = halved(surface.get());
        if (!next)
            return nullptr;
        surface = std::shared_ptr<cairo_surface_t>(next, cairo_surface_destroy);
        // Small copies on the way are kept too: the next zoom may ask for them.
        if (step >= kFirstKeptStep || step == level)
            keep(image, step, surface);
    }
    return surface;
}

void LayerReducedImages::keep(const gfx::Image& image, int level, const std::shared_ptr<cairo_surface_t>& surface)
{
    if (m_entries.size() >= kKept) {
        auto oldest = std::min_element(m_entries.begin(), m_entries.end(),
            [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        m_entries.erase(oldest);
    }
    m_entries.push_back({ image, level, surface, ++m_clock });
}

}
