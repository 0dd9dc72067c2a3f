// Large bitmaps mapped on 2 MB boundaries and advised to use large pages, so first touches do not stall.
#include "platform/gfx/LargeBitmaps.h"

#include <cairo.h>

#include <cstdint>
#include <memory>

#include <sys/mman.h>

namespace gfx {

namespace {

constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
// Cairo's limit on a side.
constexpr int kLargestSide = 32767;

uintptr_t roundUp(uintptr_t value) { return (value + kLargePage - 1) & ~(kLargePage - 1); }

// Pixels mapped for one surface, unmapped when the surface goes.
struct Mapping {
    void* start { nullptr };
    size_t bytes { 0 };
};

const cairo_user_data_key_t kMappedPixels {};

void unmap(void* data)
{
    std::unique_ptr<Mapping> mapping(static_cast<Mapping*>(data));
    munmap(mapping->start, mapping->bytes);
}

// Fresh anonymous memory, zeroed by the kernel and touched only when drawn
// on (as Cairo's own calloc'd pixels), starting on a 2 MB boundary.
void* mapAligned(size_t bytes)
{
    size_t span = bytes + kLargePage;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    auto begin = reinterpret_cast<uintptr_t>(raw);
    uintptr_t aligned = roundUp(begin);
    if (aligned > begin)
        munmap(raw, aligned - begin);
    if (uintptr_t end = begin + span; end > aligned + bytes)
        munmap(reinterpret_cast<void*>(aligned + bytes), end - (aligned + bytes));
    return reinterpret_cast<void*>(aligned);
}

}

void adviseLargePages(const void* start, size_t bytes)
{
    auto begin = reinterpret_cast<uintptr_t>(start);
    uintptr_t first = roundUp(begin);
    uintptr_t end = (begin + bytes) & ~(kLargePage - 1);
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

cairo_surface_t* createImageSurface(int format, int width, int height)
{
    auto cairoFormat = static_cast<cairo_format_t>(format);
    int stride = cairo_format_stride_for_width(cairoFormat, width);
    if (stride <= 0 || width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide
        || size_t(stride) * size_t(height) < kLargePage)
        return cairo_image_surface_create(cairoFormat, width, height);
    auto mapping = std::make_unique<Mapping>();
    mapping->bytes = roundUp(size_t(stride) * size_t(height));
    mapping->start = mapAligned(mapping->bytes);
    if (!mapping->start)
        return cairo_image_surface_create(cairoFormat, width, height);
    adviseLargePages(mapping->start, mapping->bytes);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(mapping->start), cairoFormat, width, height, stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        munmap(mapping->start, mapping->bytes); // an error surface holds no pixels
        return surface;
    }
    if (cairo_surface_set_user_data(surface, &kMappedPixels, mapping.get(), unmap) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        munmap(mapping->start, mapping->bytes);
        return cairo_image_surface_create(cairoFormat, width, height);
    }
    mapping.release(); // the surface unmaps its pixels when it goes
    return surface;
}

}
