// Drawing one operation in shares of rows on several threads.
#include "platform/gfx/RowBands.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace gfx {

namespace {

// Fewer rows than this to a thread are not worth one.
constexpr int kMinimumRowsPerThread = 48;

// The clip in device pixels when it is one box of whole pixels (as with no
// clip, the surface's bounds).
bool singleBoxClip(cairo_t* cairo, PixelBox& box)
{
    cairo_save(cairo);
    cairo_identity_matrix(cairo);
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cairo);
    cairo_restore(cairo);
    bool single = list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles == 1;
    if (single) {
        const cairo_rectangle_t& r = list->rectangles[0];
        single = r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.width == std::floor(r.width)
            && r.height == std::floor(r.height);
        box = { int(r.x), int(r.y), int(r.x + r.width), int(r.y + r.height) };
    }
    cairo_rectangle_list_destroy(list);
    return single;
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

struct ContextDeleter {
    void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
};

int roundedToFixed(double value, bool up)
{
    constexpr double limit = 1 << 22;
    double fixed = std::nearbyint(std::clamp(value, -limit, limit) * 256) / 256;
    return int(up ? std::ceil(fixed) : std::floor(fixed));
}

}

PixelBox roundedOutAsCairo(double x0, double y0, double x1, double y1)
{
    return { roundedToFixed(x0, false), roundedToFixed(y0, false), roundedToFixed(x1, true), roundedToFixed(y1, true) };
}

bool paintInRowBands(cairo_t* cairo, PixelBox reach, const std::function<void(cairo_t*)>& draw, size_t requestedThreads)
{
    cairo_surface_t* target = cairo_get_target(cairo);
    if (cairo_get_group_target(cairo) != target || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    double offsetX = 0, offsetY = 0, scaleX = 1, scaleY = 1;
    cairo_surface_get_device_offset(target, &offsetX, &offsetY);
    cairo_surface_get_device_scale(target, &scaleX, &scaleY);
    if (offsetX != 0 || offsetY != 0 || scaleX != 1 || scaleY != 1)
        return false;
    PixelBox clip;
    if (!singleBoxClip(cairo, clip))
        return false;
    int width = cairo_image_surface_get_width(target), height = cairo_image_surface_get_height(target);
    // Where the drawing lands, as Cairo bounds it: the thread's rows lie
    // about its centre.
    PixelBox drawn { std::max({ reach.x0, clip.x0, 0 }), std::max({ reach.y0, clip.y0, 0 }),
        std::min({ reach.x1, clip.x1, width }), std::min({ reach.y1, clip.y1, height }) };
    if (drawn.empty())
        return false;
    int rows = drawn.y1 - drawn.y0;
    size_t cores = std::max<size_t>(1, std::thread::hardware_concurrency());
    size_t threadCount = requestedThreads ? requestedThreads : std::min<size_t>(cores, size_t(rows / kMinimumRowsPerThread));
    // Each takes at least a row above the centre.
    threadCount = std::min<size_t>(threadCount, size_t(rows / 2));
    if (threadCount < 2)
        return false;

    cairo_matrix_t matrix;
    cairo_get_matrix(cairo, &matrix);
    cairo_operator_t op = cairo_get_operator(cairo);
    cairo_antialias_t antialias = cairo_get_antialias(cairo);
    double tolerance = cairo_get_tolerance(cairo);
    cairo_format_t format = cairo_image_surface_get_format(target);
    int stride = cairo_image_surface_get_stride(target);
    // Written behind Cairo's back: what it holds of the surface goes first.
    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    if (!data)
        return false;

    // Thread k takes a share of the rows above the centre and their mirror
    // below it; the last one also the middle between.
    int half = rows / 2;
    auto paintShare = [&](size_t share) {
        int top = drawn.y0 + int(size_t(half) * share / threadCount);
        int bottom = drawn.y0 + int(size_t(half) * (share + 1) / threadCount);
        int mirrored = drawn.y0 + drawn.y1;
        // The surface starts at the target's first row: a device offset would
        // move the fixed-point transform Cairo hands pixman.
        std::unique_ptr<cairo_surface_t, SurfaceDeleter> rowsSurface(
            cairo_image_surface_create_for_data(data, format, width, height, stride));
        std::unique_ptr<cairo_t, ContextDeleter> shareContext(cairo_create(rowsSurface.get()));
        cairo_t* cr = shareContext.get();
        cairo_set_antialias(cr, antialias);
        cairo_set_tolerance(cr, tolerance);
        if (share + 1 == threadCount) {
            cairo_rectangle(cr, clip.x0, top, clip.x1 - clip.x0, mirrored - 2 * top);
        } else {
            cairo_rectangle(cr, clip.x0, top, clip.x1 - clip.x0, bottom - top);
            cairo_rectangle(cr, clip.x0, mirrored - bottom, clip.x1 - clip.x0, bottom - top);
        }
        cairo_clip(cr);
        cairo_set_matrix(cr, &matrix);
        cairo_set_operator(cr, op);
        draw(cr);
    };
    {
        // Shares no thread could be started for are painted here.
        std::vector<size_t> ownShares { 0 };
        std::vector<std::jthread> workers;
        for (size_t share = 1; share < threadCount; ++share) {
            try {
                workers.emplace_back([&paintShare, share] { paintShare(share); });
            } catch (const std::system_error&) {
                ownShares.push_back(share);
            }
        }
        for (size_t share : ownShares)
            paintShare(share);
    }
    cairo_surface_mark_dirty_rectangle(target, drawn.x0, drawn.y0, drawn.x1 - drawn.x0, rows);
    return true;
}

}
