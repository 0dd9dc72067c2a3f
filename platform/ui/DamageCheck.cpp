// A frame drawn over what changed against the same frame drawn whole.
#include "platform/ui/DamageCheck.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/LargeBitmaps.h"

#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace ui {

namespace {

std::filesystem::path keptPicturesFolder()
{
    // An empty variable counts as unset and falls back on the temporary folder.
    const char* artifacts = std::getenv("ORNIVEL_TEST_ARTIFACTS");
    std::filesystem::path folder = artifacts && *artifacts ? std::filesystem::path(artifacts)
                                                           : std::filesystem::temp_directory_path();
    return folder / "damage-check";
}

// Whether two pixels differ by more than `tolerance` in a channel (without
// alpha, the fourth byte of a pixel means nothing).
bool differs(std::uint32_t p, std::uint32_t q, int channels, int tolerance)
{
    // Channels are taken from the lowest byte up, so three channels leave out the top byte. The
    // casts to int let the difference go negative before abs; a difference equal to the tolerance
    // still passes.
    for (int channel = 0; channel < channels; ++channel) {
        int shift = 8 * channel;
        if (std::abs(int(p >> shift & 0xFF) - int(q >> shift & 0xFF)) > tolerance)
            return true;
    }
    return false;
}

// Whether the pixel at (x, y) lies in one of `areas`.
bool within(const std::vector<gfx::Rect>& areas, int x, int y)
{
    return std::any_of(areas.begin(), areas.end(), [&](const gfx::Rect& area) {
        // Right and bottom edges are outside: an area of 10 by 10 at the origin holds pixels 0 to
        // 9, so touching areas share none.
        return x >= area.minX() && x < area.maxX() && y >= area.minY() && y < area.maxY();
    });
}

// The box of the pixels where a channel differs by more than `tolerance`
// (by more than `repaintedTolerance` inside `repainted`); a null rectangle
// when there are none.
gfx::Rect differingBox(cairo_surface_t* a, cairo_surface_t* b, int tolerance, const std::vector<gfx::Rect>& repainted,
    int repaintedTolerance)
{
    int width = cairo_image_surface_get_width(a);
    int height = cairo_image_surface_get_height(a);
    int stride = cairo_image_surface_get_stride(a);
    const unsigned char* pa = cairo_image_surface_get_data(a);
    const unsigned char* pb = cairo_image_surface_get_data(b);
    int channels = cairo_image_surface_get_format(a) == CAIRO_FORMAT_RGB24 ? 3 : 4;
    // Starts inside out, so the first differing pixel sets all four sides, and a maxX still at -1
    // means none was found.
    int minX = width, minY = height, maxX = -1, maxY = -1;
    for (int y = 0; y < height; ++y) {
        auto* rowA = reinterpret_cast<const std::uint32_t*>(pa + std::ptrdiff_t(y) * stride);
        auto* rowB = reinterpret_cast<const std::uint32_t*>(pb + std::ptrdiff_t(y) * stride);
        // Skips identical rows without looking at pixels. Rows differing just in an unused fourth
        // byte fall through to the loop, which ignores that byte.
        if (std::memcmp(rowA, rowB, std::size_t(width) * 4) == 0)
            continue;
        for (int x = 0; x < width; ++x) {
            if (!differs(rowA[x], rowB[x], channels, tolerance))
                continue;
            // With tolerances 0 and 2, a difference of 2 is ignored inside a repainted area and
            // counted outside. The area search comes last because it is the costliest test and few
            // pixels need it.
            if (repaintedTolerance > tolerance && !differs(rowA[x], rowB[x], channels, repaintedTolerance) && within(repainted, x, y))
                continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0)
        return gfx::Rect::null();
    // Both ends are included, hence the 1: columns 3 to 5 are 3 wide.
    return { double(minX), double(minY), double(maxX - minX + 1), double(maxY - minY + 1) };
}

// Its address names the copy kept with a target among its user data.
const cairo_user_data_key_t kCopyKey {};

void destroyCopy(void* copy)
{
    // Cairo calls this when the target is destroyed or another copy takes its place, giving up the
    // target's own reference.
    cairo_surface_destroy(static_cast<cairo_surface_t*>(copy));
}

// A surface for the copy of `target`'s pixels: the one kept with the target
// when no check holds it, so a window's frames do not each map and clear
// pixels of their own.
cairo_surface_t* copySurfaceFor(cairo_surface_t* target, cairo_format_t format, int width, int height)
{
    auto* kept = static_cast<cairo_surface_t*>(cairo_surface_get_user_data(target, &kCopyKey));
    if (kept && cairo_image_surface_get_format(kept) == format && cairo_image_surface_get_width(kept) == width
        && cairo_image_surface_get_height(kept) == height) {
        // A count of 1 means the target alone holds the copy. The caller gets a reference of its
        // own, and while it keeps it the count is 2, which sends a second check on the same target
        // to the line below.
        if (cairo_surface_get_reference_count(kept) == 1)
            return cairo_surface_reference(kept);
        // Not stored with the target, so the caller's reference is the sole one and the surface
        // goes when the check ends.
        return gfx::createImageSurface(format, width, height);
    }
    cairo_surface_t* copy = gfx::createImageSurface(format, width, height);
    // Once stored, the first reference belongs to the target and a second is taken for the caller.
    // If creation or storing fails, the caller keeps the first. Either way it has exactly one to
    // destroy.
    if (cairo_surface_status(copy) == CAIRO_STATUS_SUCCESS
        && cairo_surface_set_user_data(target, &kCopyKey, copy, destroyCopy) == CAIRO_STATUS_SUCCESS)
        cairo_surface_reference(copy);
    return copy;
}

std::string describe(const gfx::Rect& rect)
{
    char text[96];
    std::snprintf(text, sizeof text, "%g,%g %gx%g", rect.minX(), rect.minY(), rect.width(), rect.height());
    return text;
}

}

bool DamageCheck::enabled()
{
    // Read once, on the first call; later changes to the environment have no effect. Unset, empty
    // and "0" mean off.
    static const bool on = [] {
        const char* value = std::getenv("ORNIVEL_CHECK_DAMAGE");
        return value && *value && std::strcmp(value, "0") != 0;
    }();
    return on;
}

bool DamageCheck::againstExactLayers()
{
    static const bool on = [] {
        const char* value = std::getenv("ORNIVEL_CHECK_DAMAGE");
        // Needs exactly "2", a value that turns on enabled() as well.
        return value && std::strcmp(value, "2") == 0;
    }();
    return on;
}

DamageCheck::DamageCheck(gfx::Context& target)
    : m_target(cairo_surface_reference(cairo_get_target(target.cairo())))
{
    // Cairo may hold back drawing, so it is flushed before the pixels are read directly. The copy
    // thus starts from what the target held before this frame is drawn.
    cairo_surface_flush(m_target);
    auto format = cairo_image_surface_get_format(m_target);
    int width = cairo_image_surface_get_width(m_target);
    int height = cairo_image_surface_get_height(m_target);
    m_copy = copySurfaceFor(m_target, format, width, height);
    int from = cairo_image_surface_get_stride(m_target);
    int to = cairo_image_surface_get_stride(m_copy);
    const unsigned char* source = cairo_image_surface_get_data(m_target);
    unsigned char* copy = cairo_image_surface_get_data(m_copy);
    if (source && copy) {
        // Goes row by row and copies the shorter stride, so neither buffer is overrun when their
        // row lengths differ.
        for (int y = 0; y < height; ++y)
            std::memcpy(copy + std::ptrdiff_t(y) * to, source + std::ptrdiff_t(y) * from, std::size_t(std::min(from, to)));
    }
    // Tells cairo that the pixels were changed without it, so that it keeps no stale view of them.
    cairo_surface_mark_dirty(m_copy);
    m_whole = std::make_unique<gfx::Context>(m_copy, target.baseTransform());
    cairo_matrix_t matrix;
    cairo_get_matrix(target.cairo(), &matrix);
    // The current matrix is carried over along with the base transform, so the same drawing calls
    // land on the same pixels in both surfaces.
    cairo_set_matrix(m_whole->cairo(), &matrix);
}

DamageCheck::~DamageCheck()
{
    // The context goes before the surface it draws on. Releasing the copy brings a kept one back
    // to a count of 1, ready for the next check.
    m_whole.reset();
    cairo_surface_destroy(m_copy);
    cairo_surface_destroy(m_target);
}

void DamageCheck::compare(const std::vector<gfx::Rect>& repainted, int tolerance, const char* reference)
{
    // Drawing still pending on either side would otherwise show up as a difference.
    m_whole->flush();
    cairo_surface_flush(m_copy);
    cairo_surface_flush(m_target);
    if (!cairo_image_surface_get_data(m_target) || !cairo_image_surface_get_data(m_copy))
        return;
    // The maximum keeps the limit inside repainted areas from being stricter than the one outside.
    auto box = differingBox(m_target, m_copy, tolerance, repainted, std::max(tolerance, kClipRounding));
    if (box.isNull())
        return;
    auto folder = keptPicturesFolder();
    std::error_code error;
    // Takes an error code so that a failure does not throw; the report on stderr and the abort
    // follow even when no pictures can be kept.
    std::filesystem::create_directories(folder, error);
    // The process id keeps programs running side by side from overwriting each other's pictures;
    // process 4711 writes frame-4711-drawn.png.
    auto stem = folder / ("frame-" + std::to_string(getpid()));
    cairo_surface_write_to_png(m_target, (stem.string() + "-drawn.png").c_str());
    cairo_surface_write_to_png(m_copy, (stem.string() + "-whole.png").c_str());
    {
        // The enclosing block closes the stream and so writes the file out before the abort, which
        // runs no destructors.
        std::ofstream areas(stem.string() + "-areas.txt");
        areas << "the frame drawn (-drawn.png) against " << reference << " (-whole.png)\n"
              << "pixels differing by more than " << tolerance << " (" << std::max(tolerance, kClipRounding)
              << " where repainted) within " << describe(box)
              << "\nrepainted areas (device pixels):\n";
        for (auto& area : repainted)
            areas << describe(area) << "\n";
    }
    std::fprintf(stderr,
        "ORNIVEL_CHECK_DAMAGE: a frame on screen differs from %s within %s (device pixels); "
        "pictures and repainted areas kept in %s-*\n",
        reference, describe(box).c_str(), stem.c_str());
    std::fflush(stderr);
    // Stops at the first differing frame, with the stack still inside the drawing that produced
    // it.
    std::abort();
}

}
