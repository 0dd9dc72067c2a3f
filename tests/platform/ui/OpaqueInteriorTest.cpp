// Tests of a picture's opaque interior and of kept pixels inside it.
#include "LiveFrameFixture.h"
#include "PixelDifference.h"

#include "platform/gfx/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/OpaqueInterior.h"

#include <cairo.h>

#include <cstdint>
#include <functional>

using namespace ui;

namespace {

// A premultiplied ARGB32 surface whose pixel (x, y) is `pixel(x, y)`.
cairo_surface_t* surfaceOf(int width, int height, const std::function<std::uint32_t(int, int)>& pixel)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x)
            line[x] = pixel(x, y);
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

constexpr std::uint32_t kOpaque = 0xFF336699;
// Alpha 254: not opaque, though it nearly is.
constexpr std::uint32_t kNearlyOpaque = 0xFE326598;
constexpr std::uint32_t kClear = 0;

struct InteriorCase {
    const char* name;
    int width, height, minimumSide;
    std::function<std::uint32_t(int, int)> pixel;
    std::optional<gfx::Rect> expected;
};

bool inside(int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x < x1 && y >= y0 && y < y1; }

}

TEST(OpaqueInterior, IsTheRectangleOfOpaquePixelsGrownFromTheMiddleRow)
{
    const InteriorCase cases[] = {
        { "all opaque", 100, 80, 16, [](int, int) { return kOpaque; }, gfx::Rect { 0, 0, 100, 80 } },
        { "a clear border of 10", 100, 80, 16, [](int x, int y) { return inside(x, y, 10, 10, 90, 70) ? kOpaque : kClear; },
            gfx::Rect { 10, 10, 80, 60 } },
        // The longer of the two runs the column leaves in the middle row.
        { "a nearly opaque column", 100, 80, 16,
            [](int x, int y) { return !inside(x, y, 10, 10, 90, 70) ? kClear : x == 50 ? kNearlyOpaque : kOpaque; },
            gfx::Rect { 10, 10, 40, 60 } },
        // A row above the middle with one pixel short of opaque ends the rectangle below it.
        { "a nearly opaque pixel above the middle", 100, 80, 16,
            [](int x, int y) { return y == 20 && x == 70 ? kNearlyOpaque : kOpaque; }, gfx::Rect { 0, 21, 100, 59 } },
        { "too narrow a run", 100, 80, 64, [](int x, int) { return x % 50 == 0 ? kClear : kOpaque; }, std::nullopt },
        { "too few rows", 100, 80, 64, [](int, int y) { return y % 30 == 0 ? kClear : kOpaque; }, std::nullopt },
        { "nothing opaque", 100, 80, 16, [](int, int) { return 0x80000000u; }, std::nullopt },
        { "smaller than the least side", 40, 40, 64, [](int, int) { return kOpaque; }, std::nullopt },
    };
    for (const auto& c : cases) {
        cairo_surface_t* surface = surfaceOf(c.width, c.height, c.pixel);
        EXPECT_EQ(opaqueInterior(surface, c.minimumSide), c.expected) << c.name;
        cairo_surface_destroy(surface);
    }
}

namespace {

// A picture with a translucent stripe down its middle and a clear margin.
gfx::Image stripedPicture()
{
    gfx::ImageContext context({ 240, 200 }, false, 1);
    auto& drawing = context.context();
    drawing.setFillColor(gfx::Color::red());
    drawing.fillRect({ 10, 10, 220, 180 });
    drawing.clearRect({ 110, 10, 12, 180 });
    drawing.setFillColor(gfx::Color::rgb(0, 0, 1, 0.5));
    drawing.fillRect({ 110, 10, 12, 180 });
    return context.image();
}

}

// A layer without a background of its own is kept as pixels; moved by whole
// pixels, those inside its opaque part are copied and the rest blended, and
// the frame is the exact one.
TEST_F(LiveFrameFixture, KeptPixelsCopiedInsideTheirOpaquePartMatchTheExactFrame)
{
    auto card = View::create({ 20, 40, 240, 200 });
    window->addSubview(card);
    auto picture = ImageView::create({ 0, 0, 240, 200 });
    picture->setImage(stripedPicture());
    card->addSubview(picture);
    liveFrame();
    liveFrame();
    card->setCenter({ card->center().x + 10, card->center().y + 5 });
    liveFrame();
    card->setCenter({ card->center().x + 7, card->center().y - 3 });
    auto moved = liveFrame();
    EXPECT_LE(largestDifference(moved, exactFrame()), kRounding);
}
