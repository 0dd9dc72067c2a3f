// The buffer a frame drawn over what changed is drawn into whole, and the copies of its repainted areas.
#include "platform/ui/RepaintBuffer.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/LargeBitmaps.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace ui {

namespace {

// Its address names the buffer among the target surface's user data.
const cairo_user_data_key_t kBufferKey {};

void destroyBuffer(void* buffer)
{
    cairo_surface_destroy(static_cast<cairo_surface_t*>(buffer));
}

// The buffer kept with `target`, made anew when the target's size or format changed.
cairo_surface_t* bufferFor(cairo_surface_t* target)
{
    auto format = cairo_image_surface_get_format(target);
    int width = cairo_image_surface_get_width(target);
    int height = cairo_image_surface_get_height(target);
    auto* kept = static_cast<cairo_surface_t*>(cairo_surface_get_user_data(target, &kBufferKey));
    if (kept && cairo_image_surface_get_format(kept) == format && cairo_image_surface_get_width(kept) == width
        && cairo_image_surface_get_height(kept) == height)
        return kept;
    cairo_surface_t* buffer = gfx::createImageSurface(format, width, height);
    if (cairo_surface_set_user_data(target, &kBufferKey, buffer, destroyBuffer) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(buffer);
        return nullptr;
    }
    return buffer;
}

// Copies the pixels of `areas` from one surface to another of the same size and format.
void copyAreas(cairo_surface_t* from, cairo_surface_t* to, const std::vector<gfx::Rect>& areas)
{
    cairo_surface_flush(from);
    cairo_surface_flush(to);
    const unsigned char* source = cairo_image_surface_get_data(from);
    unsigned char* destination = cairo_image_surface_get_data(to);
    if (!source || !destination)
        return;
    int width = cairo_image_surface_get_width(to);
    int height = cairo_image_surface_get_height(to);
    int fromStride = cairo_image_surface_get_stride(from);
    int toStride = cairo_image_surface_get_stride(to);
    for (auto& area : areas) {
        int x0 = std::clamp(int(area.minX()), 0, width), x1 = std::clamp(int(area.maxX()), 0, width);
        int y0 = std::clamp(int(area.minY()), 0, height), y1 = std::clamp(int(area.maxY()), 0, height);
        if (x1 <= x0)
            continue;
        for (int y = y0; y < y1; ++y)
            std::memcpy(destination + std::ptrdiff_t(y) * toStride + x0 * 4,
                source + std::ptrdiff_t(y) * fromStride + x0 * 4, std::size_t(x1 - x0) * 4);
    }
    cairo_surface_mark_dirty(to);
}

}

RepaintBuffer::RepaintBuffer(gfx::Context& target, const std::vector<gfx::Rect>& areas)
    : m_target(cairo_surface_reference(cairo_get_target(target.cairo())))
    , m_areas(areas)
{
    m_buffer = bufferFor(m_target);
    if (m_buffer && cairo_surface_status(m_buffer) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_reference(m_buffer);
        // What lies beneath the frame's first paint in the repainted areas is
        // the target's, as beneath a whole frame's.
        copyAreas(m_target, m_buffer, m_areas);
    } else {
        // No memory for a buffer: the frame is drawn whole onto the target.
        m_buffer = cairo_surface_reference(m_target);
        m_areas.clear();
    }
    m_context = std::make_unique<gfx::Context>(m_buffer, target.baseTransform());
    cairo_matrix_t matrix;
    cairo_get_matrix(target.cairo(), &matrix);
    cairo_set_matrix(m_context->cairo(), &matrix);
}

RepaintBuffer::~RepaintBuffer()
{
    m_context.reset();
    cairo_surface_destroy(m_buffer);
    cairo_surface_destroy(m_target);
}

void RepaintBuffer::putOnTarget()
{
    m_context->flush();
    if (m_buffer != m_target)
        copyAreas(m_buffer, m_target, m_areas);
}

}
