// Tests that drawing a large scaled picture in row bands gives the pixels of one draw.
#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "platform/gfx/RowBands.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace gfx;

namespace {

// Smooth colour under a fine texture, so that a pixel weighed from the
// wrong source pixels or blended the wrong way shows.
uint32_t texturedPixel(int x, int y, bool alpha)
{
    // The hash depends on the position alone, so every run and every surface gets the same
    // texture.
    uint32_t h = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u;
    h ^= h >> 15;
    // Alpha runs through all its values across a row and shifts with y: at (100, 20) it is 320 %
    // 256 = 64.
    uint32_t a = alpha ? (x * 3 + y) % 256 : 255;
    // Each channel wraps to 8 bits and is then scaled by alpha, so it never exceeds alpha, as
    // premultiplied pixels require: 200 at alpha 64 becomes 12800 / 255 = 50.
    auto channel = [&](uint32_t value) { return (value & 0xFF) * a / 255; };
    // Red follows x, green y and blue their sum, each with its own bits of the hash, so a shift
    // along either axis changes the pixel.
    return a << 24 | channel(uint32_t(x) + (h & 15)) << 16 | channel(uint32_t(y) * 2 + (h >> 4 & 15)) << 8
        | channel(uint32_t(x + y) + (h >> 8 & 31));
}

// Owns one reference to the surface and drops it at the end of the scope. Copying is deleted
// because two owners would release the same reference twice.
struct Surface {
    cairo_surface_t* surface;
    explicit Surface(cairo_format_t format, int width, int height)
        : surface(cairo_image_surface_create(format, width, height))
    {
    }
    ~Surface() { cairo_surface_destroy(surface); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

// A picture as a Cairo surface (premultiplied).
void fillTextured(cairo_surface_t* surface, bool alpha)
{
    // Direct writes to the pixels have to stand between a flush, which finishes pending drawing,
    // and the mark_dirty below, which tells Cairo that its view of the surface is stale.
    cairo_surface_flush(surface);
    int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + ptrdiff_t(y) * stride);
        for (int x = 0; x < width; ++x)
            row[x] = texturedPixel(x, y, alpha);
    }
    cairo_surface_mark_dirty(surface);
}

// Copies every row at its full stride, so the result outlives the surface. The unused byte of each
// RGB24 pixel is copied as well and therefore takes part in the comparison.
std::vector<uint8_t> bytesOf(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    return { data, data + ptrdiff_t(cairo_image_surface_get_stride(surface)) * cairo_image_surface_get_height(surface) };
}

// How many four-byte pixels differ between two equally long bitmaps.
size_t differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    size_t differing = 0;
    for (size_t at = 0; at + 4 <= a.size() && at + 4 <= b.size(); at += 4)
        differing += std::memcmp(&a[at], &b[at], 4) != 0;
    // Different lengths add one, so a bitmap that merely begins like the other never counts as
    // equal.
    return differing + (a.size() != b.size());
}

constexpr int kWidth = 400;
constexpr int kHeight = 300;

// How one case draws: on the context it is given, after its clip.
struct BandCase {
    std::string name;
    cairo_format_t format { CAIRO_FORMAT_ARGB32 };
    // When false, the target stays as cairo_image_surface_create leaves it, cleared to zero.
    bool paintedBelow { true };
    cairo_operator_t op { CAIRO_OPERATOR_OVER };
    // The picture's rectangle in user space; the context's clip in device pixels.
    double x, y, width, height;
    // Empty means no clip at all, not a clip that shuts everything out.
    std::vector<cairo_rectangle_t> clip;
    // Applies to the picture's rectangle but not to the clip, which prepare sets before scaling.
    double userScale { 1 };
    bool pictureAlpha { false };
    cairo_filter_t filter { CAIRO_FILTER_GOOD };
};

// The case's context state, as a caller would have set it before drawing.
void prepare(cairo_t* cairo, const BandCase& test)
{
    // The ramp starts at alpha 0.7, so on an ARGB32 target the operators also meet a backdrop that
    // is partly transparent. It is painted before the case's clip and operator are set, so it
    // covers the whole target.
    if (test.paintedBelow) {
        cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, kWidth, kHeight);
        cairo_pattern_add_color_stop_rgba(ramp, 0, 0.1, 0.6, 0.9, 0.7);
        cairo_pattern_add_color_stop_rgba(ramp, 1, 0.9, 0.2, 0.1, 1);
        cairo_set_source(cairo, ramp);
        cairo_paint(cairo);
        cairo_pattern_destroy(ramp);
    }
    for (const auto& rect : test.clip)
        cairo_rectangle(cairo, rect.x, rect.y, rect.width, rect.height);
    // Clipping to an empty path would leave nothing drawable, so a case without boxes must skip
    // this.
    if (!test.clip.empty())
        cairo_clip(cairo);
    // The scale has to follow the clip, or the boxes would no longer be in device pixels.
    cairo_scale(cairo, test.userScale, test.userScale);
    cairo_set_operator(cairo, test.op);
}

// A 600 × 500 picture scaled into the case's rectangle, as a card's photo is.
std::function<void(cairo_t*)> drawPicture(const BandCase& test, cairo_surface_t* picture)
{
    // The case is copied into the closure, but the picture is a bare pointer and must outlive it.
    // All drawing goes to the context passed in, so the same closure serves the single draw and
    // every band.
    return [test, picture](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, test.x, test.y);
        // Maps the picture's own pixels to the rectangle: 600 × 500 into 400 × 300 gives factors
        // of 0.667 and 0.6. From here on, coordinates are in picture pixels.
        cairo_scale(cr, test.width / cairo_image_surface_get_width(picture),
            test.height / cairo_image_surface_get_height(picture));
        cairo_rectangle(cr, 0, 0, cairo_image_surface_get_width(picture), cairo_image_surface_get_height(picture));
        cairo_clip(cr);
        cairo_set_source_surface(cr, picture, 0, 0);
        // Padding repeats the border pixels when the filter reaches past the picture; without it
        // the edges would blend with transparency. The clip above keeps the padding from spreading
        // over the target.
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(cairo_get_source(cr), test.filter);
        cairo_paint(cr);
        cairo_restore(cr);
    };
}

class RowBandsMatchOneDraw : public ::testing::TestWithParam<BandCase> {};

// Each thread's context repeats the whole one's transform, clip and operator
// on its own rows, which lie about the centre of the picture's pixels as
// Cairo's sampling does: the target ends up as one draw leaves it, whatever
// the number of threads, also where a rounded edge moves that centre.
TEST_P(RowBandsMatchOneDraw, TargetHoldsTheSamePixels)
{
    const BandCase& test = GetParam();
    Surface picture(test.pictureAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, 600, 500);
    fillTextured(picture.surface, test.pictureAlpha);
    auto draw = drawPicture(test, picture.surface);

    // The reference comes from plain Cairo in a single draw and is made once, then compared with
    // each thread count.
    Surface whole(test.format, kWidth, kHeight);
    cairo_t* one = cairo_create(whole.surface);
    prepare(one, test);
    draw(one);
    cairo_destroy(one);
    auto expected = bytesOf(whole.surface);

    // The picture's own clip, in device pixels.
    double scale = test.userScale;
    // Takes left, top, right and bottom in device pixels: with a user scale of 2, y 1.5 and height
    // 140 give 3 to 283.
    PixelBox reach = roundedOutAsCairo(test.x * scale, test.y * scale, (test.x + test.width) * scale,
        (test.y + test.height) * scale);
    // Each count starts on a fresh target, since drawing twice with OVER or MULTIPLY would change
    // the result. The 300 rows do not divide evenly by 7.
    for (size_t threads : { 2, 3, 7 }) {
        Surface banded(test.format, kWidth, kHeight);
        cairo_t* cairo = cairo_create(banded.surface);
        prepare(cairo, test);
        // A refusal paints nothing, so it has to fail here rather than show up as differing
        // pixels.
        ASSERT_TRUE(paintInRowBands(cairo, reach, draw, threads)) << test.name;
        // The context is left as it was found.
        EXPECT_EQ(cairo_get_operator(cairo), test.op) << test.name;
        cairo_destroy(cairo);
        EXPECT_EQ(differingPixels(bytesOf(banded.surface), expected), 0u) << test.name << " on " << threads << " threads";
    }
}

// The "hair past" edges lie closer to a whole pixel than Cairo's 1/256 pixel coordinates can tell.
// For example, 7.99968 × 1.25 = 9.9996, which Cairo takes as 10 while a plain floor gives 9; the
// extra row would move the centre that sampling is measured from. The bottom edge at 6.5 +
// 280.5002 = 287.0002 tries the same at the other end.
INSTANTIATE_TEST_SUITE_P(Table, RowBandsMatchOneDraw, ::testing::Values(
    BandCase { "shrunk onto a painted card", CAIRO_FORMAT_ARGB32, true, CAIRO_OPERATOR_OVER, 0, 0, 400, 300 },
    BandCase { "shrunk onto a clear opaque card", CAIRO_FORMAT_RGB24, false, CAIRO_OPERATOR_OVER, 0, 0, 400, 300 },
    BandCase { "fractional edges", CAIRO_FORMAT_ARGB32, true, CAIRO_OPERATOR_OVER, 13.3, 7.6, 301.7, 250.45 },
    BandCase { "covering past the card", CAIRO_FORMAT_ARGB32, true, CAIRO_OPERATOR_OVER, -40.5, -30.25, 480, 410 },
    BandCase { "picture with alpha, multiplied", CAIRO_FORMAT_ARGB32, true, CAIRO_OPERATOR_MULTIPLY, 5.5, 3, 390, 290,
        {}, 1, true },
    BandCase { "copied inside a clip box", CAIRO_FORMAT_ARGB32, true, CAIRO_OPERATOR_SOURCE, 2, 2.5, 396, 295,
        { { 10, 20, 350, 241 } } },
    BandCase { "edges a hair past whole pixels", CAIRO_FORMAT_ARGB32, true, CAIRO_OPERATOR_OVER, 10.4, 4.9991, 370.3,
        279.6 },
    BandCase { "edges a hair past whole pixels, scaled", CAIRO_FORMAT_ARGB32, true, CAIRO_OPERATOR_OVER, 7.3, 7.99968, 300.5,
        201.2, {}, 1.25 },
    BandCase { "edges a hair past whole pixels, scaled more", CAIRO_FORMAT_ARGB32, true, CAIRO_OPERATOR_OVER, 3.1, 11.9998,
        280.5, 170.2, {}, 1.5 },
    BandCase { "bottom a hair past whole pixels", CAIRO_FORMAT_ARGB32, true, CAIRO_OPERATOR_OVER, 10.4, 6.5, 370.3,
        280.5002 },
    BandCase { "clipped to a box, user space scaled", CAIRO_FORMAT_ARGB32, true, CAIRO_OPERATOR_OVER, 1.25, 1.5, 195,
        140, { { 0, 33, 400, 200 } }, 2, true },
    BandCase { "enlarged, best filter", CAIRO_FORMAT_ARGB32, true, CAIRO_OPERATOR_OVER, -100, -100, 1200, 1000, {}, 1,
        false, CAIRO_FILTER_BEST }),
    [](const auto& info) {
        // GoogleTest does not accept spaces or commas in parameter names, so they become
        // underscores. Names must stay distinct after that: "fractional edges" turns into
        // "fractional_edges".
        std::string name;
        for (char c : info.param.name)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// Where a thread's context could not repeat the caller's, nothing is drawn
// and the caller draws the usual way.
TEST(RowBands, RefusedWhereABandCouldNotRepeatTheContext)
{
    // The defaults ask for all 300 rows on 4 threads, so a case that keeps them must be refused
    // for its context state and not for its size.
    struct Refusal {
        const char* name;
        std::function<void(cairo_surface_t*, cairo_t*)> prepare;
        int rows { kHeight };
        size_t threads { 4 };
    };
    // The boxes are captured by value because the returned closure runs long after the argument is
    // gone.
    auto clipTo = [](std::vector<cairo_rectangle_t> rects) {
        return [rects](cairo_surface_t*, cairo_t* cairo) {
            for (const auto& rect : rects)
                cairo_rectangle(cairo, rect.x, rect.y, rect.width, rect.height);
            cairo_clip(cairo);
        };
    };
    // The clip at 10.5 cuts through pixels, two boxes do not form one rectangle, a group sends
    // drawing to a temporary surface, and a device offset shifts it by 5 pixels. The last case
    // leaves the context alone and lowers the rows to 40.
    const Refusal refusals[] = {
        { "clip across pixels", clipTo({ { 10.5, 10, 200, 200 } }) },
        { "two clip boxes", clipTo({ { 0, 0, 100, 100 }, { 200, 150, 100, 100 } }) },
        { "inside a group", [](cairo_surface_t*, cairo_t* cairo) { cairo_push_group(cairo); } },
        { "device offset", [](cairo_surface_t* surface, cairo_t*) { cairo_surface_set_device_offset(surface, 5, 0); } },
        { "too few rows to share", [](cairo_surface_t*, cairo_t*) {}, 40, 0 },
    };
    for (const auto& refusal : refusals) {
        // Checked besides the return value, so that a refusal after some band was already drawn
        // fails too.
        bool drawn = false;
        Surface target(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
        cairo_t* cairo = cairo_create(target.surface);
        refusal.prepare(target.surface, cairo);
        EXPECT_FALSE(paintInRowBands(cairo, { 0, 0, kWidth, refusal.rows }, [&drawn](cairo_t*) { drawn = true; },
            refusal.threads))
            << refusal.name;
        EXPECT_FALSE(drawn) << refusal.name;
        // True for the group case, where drawing is still redirected. Popping hands over a pattern
        // that the caller must release.
        if (cairo_get_group_target(cairo) != target.surface)
            cairo_pattern_destroy(cairo_pop_group(cairo));
        cairo_destroy(cairo);
    }
}

// A large photo drawn by the context (where its rows are shared out between
// threads) lands as Cairo draws it in one pass: scaled into the rectangle
// with its edges padded, over what lies below, inside the clip.
TEST(RowBands, AContextDrawsALargeScaledPictureAsCairoDoes)
{
    Surface picture(CAIRO_FORMAT_RGB24, 1400, 800);
    fillTextured(picture.surface, false);
    Image photo = Image::fromARGB32(1400, 800, cairo_image_surface_get_data(picture.surface),
        size_t(cairo_image_surface_get_stride(picture.surface)), AlphaInfo::NoneSkipFirst);
    // The blend and op fields name the same operation for the two ways of drawing, so they must be
    // changed together.
    struct Placement {
        double scale;
        Rect rect;
        std::vector<Rect> clip;
        BlendMode blend;
        cairo_operator_t op;
    };
    for (const Placement& placement : { Placement { 1, { 0, 0, 1050, 600 }, {}, BlendMode::Normal, CAIRO_OPERATOR_OVER },
             Placement { 2, { 10.3, -5.2, 500, 300.7 }, { { 0, 20, 400, 250 } }, BlendMode::Multiply,
                 CAIRO_OPERATOR_MULTIPLY },
             Placement { 1, { -20, 33.5, 1100, 520 }, { { 10, 100, 1000, 400 } }, BlendMode::Copy,
                 CAIRO_OPERATOR_SOURCE } }) {
        // Dividing by the scale keeps the bitmap at 1050 × 600 pixels: at scale 2 the card is 525
        // × 300 units.
        Size card { 1050 / placement.scale, 600 / placement.scale };
        ImageContext drawn(card, false, placement.scale);
        Context& context = drawn.context();
        // A backdrop of alpha 0.6 lets Normal, Multiply and Copy leave different pixels behind.
        context.setFillColor(Color::rgb(0.2, 0.5, 0.7).withAlpha(0.6));
        context.fillRect({ 0, 0, card.width, card.height });
        context.setInterpolationQuality(InterpolationQuality::High);
        context.setBlendMode(placement.blend);
        if (!placement.clip.empty()) {
            for (const Rect& rect : placement.clip)
                context.addRect(rect);
            context.clip();
        }
        context.drawImage(photo, placement.rect);

        // The expected picture repeats the same steps with direct Cairo calls; the card size,
        // scale and backdrop have to match those above.
        ImageContext expected(card, false, placement.scale);
        expected.context().setFillColor(Color::rgb(0.2, 0.5, 0.7).withAlpha(0.6));
        expected.context().fillRect({ 0, 0, card.width, card.height });
        cairo_t* cairo = expected.context().cairo();
        // Added before the translation and scaling below, so the boxes are in card units, like
        // those given to the context.
        for (const Rect& rect : placement.clip)
            cairo_rectangle(cairo, rect.minX(), rect.minY(), rect.width(), rect.height());
        if (!placement.clip.empty())
            cairo_clip(cairo);
        cairo_set_operator(cairo, placement.op);
        cairo_translate(cairo, placement.rect.minX(), placement.rect.minY());
        // A full card gives 1050 / 1400 = 600 / 800 = 0.75, while the other placements scale the
        // two axes differently.
        cairo_scale(cairo, placement.rect.width() / 1400, placement.rect.height() / 800);
        cairo_rectangle(cairo, 0, 0, 1400, 800);
        cairo_clip(cairo);
        cairo_set_source_surface(cairo, picture.surface, 0, 0);
        cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
        // The counterpart of InterpolationQuality::High above; another filter here would weigh the
        // source pixels differently.
        cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_GOOD);
        cairo_paint(cairo);

        Image ours = drawn.image(), theirs = expected.image();
        // With both ends given, std::equal also fails when the lengths differ, and the bytes must
        // match exactly, with no tolerance for rounding.
        EXPECT_TRUE(std::equal(ours.bytes().begin(), ours.bytes().end(), theirs.bytes().begin(), theirs.bytes().end()))
            << "at scale " << placement.scale << " with " << placement.clip.size() << " clip boxes";
    }
}

}
