// Tests of large-page image surfaces.
#include "platform/gfx/LargeBitmaps.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>

using namespace gfx;

namespace {

// The largePages flag is an expected result, not a request: createImageSurface is given the format
// and size alone, and the test compares the flag with the alignment it finds.
struct SurfaceCase {
    const char* name;
    cairo_format_t format;
    int width;
    int height;
    bool largePages;
};

class ImageSurfaces : public ::testing::TestWithParam<SurfaceCase> { };

}

// Whether from the heap or from memory set out for 2 MB pages, a surface
// starts cleared, has Cairo's stride and takes drawing like Cairo's own.
TEST_P(ImageSurfaces, StartClearedAndDrawLikeCairosOwn)
{
    const auto& c = GetParam();
    cairo_surface_t* surface = createImageSurface(c.format, c.width, c.height);
    ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_format(surface), c.format);
    EXPECT_EQ(cairo_image_surface_get_width(surface), c.width);
    EXPECT_EQ(cairo_image_surface_get_height(surface), c.height);
    int stride = cairo_image_surface_get_stride(surface);
    EXPECT_EQ(stride, cairo_format_stride_for_width(c.format, c.width));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // This is checked both ways: a large surface must start on a 2 MiB boundary and a small one
    // must not.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(data) % (uintptr_t(2) << 20) == 0, c.largePages);
    size_t nonZero = 0;
    // Whole strides are read, so row padding must be zero too: the mask 2051 pixels wide has rows
    // of 2052 bytes.
    for (size_t i = 0; i < size_t(stride) * size_t(c.height); ++i)
        nonZero += data[i] != 0;
    EXPECT_EQ(nonZero, 0u);

    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_rectangle(cr, c.width - 2, c.height - 2, 2, 2);
    cairo_fill(cr);
    cairo_destroy(cr);
    // Cairo may hold drawing back until a flush, and the bytes are read directly below.
    cairo_surface_flush(surface);
    int bytesPerPixel = c.format == CAIRO_FORMAT_A8 ? 1 : 4;
    // For the 1083 × 640 picture the last pixel starts at 4332 × 639 + 1082 × 4 = 2772476; on a
    // little-endian machine its alpha is 3 bytes further on.
    const unsigned char* last = data + size_t(stride) * size_t(c.height - 1) + size_t(c.width - 1) * bytesPerPixel;
    EXPECT_EQ(last[bytesPerPixel - 1], 0xFF) << "the bottom right pixel is drawn";
    EXPECT_EQ(data[0], 0) << "the top left stays clear";
    cairo_surface_destroy(surface);
}

// The small cases take 60000 and 1960000 bytes, the large ones 2257200 and 2772480, on either side
// of 2 MiB (2097152).
INSTANTIATE_TEST_SUITE_P(Sizes, ImageSurfaces,
    ::testing::Values(SurfaceCase { "SmallMask", CAIRO_FORMAT_A8, 300, 200, false },
        SurfaceCase { "SmallPicture", CAIRO_FORMAT_ARGB32, 700, 700, false },
        SurfaceCase { "LargeMaskOfAnOddWidth", CAIRO_FORMAT_A8, 2051, 1100, true },
        SurfaceCase { "LargePicture", CAIRO_FORMAT_ARGB32, 1083, 640, true }),
    [](const auto& info) { return std::string(info.param.name); });

// A size Cairo refuses gives Cairo's error surface, not a crash or a leak.
TEST(ImageSurfaces, ASizeCairoRefusesGivesAnErrorSurface)
{
    // Cairo's image surfaces stop at 32767 pixels a side.
    cairo_surface_t* surface = createImageSurface(CAIRO_FORMAT_ARGB32, 40000, 40000);
    EXPECT_NE(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
}
