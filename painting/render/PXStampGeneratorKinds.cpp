// The kinds table of stamp generators: each kind's properties, brush settings and drawing.
#include "painting/render/PXStampGeneratorKinds.h"

#include "painting/model/PXRandom.h"
#include "painting/render/PXPath.h"
#include "painting/render/PXStampGenerator.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace px {

namespace {

// Paints the grey pictures that stamps are made from, using cairo, and ties each drawing function
// to its name, property ranges and brush defaults in one table. A caller finds a row through
// PXStampKindNamed or PXStampKinds and calls its render function, which reads its settings with
// valueOf under the keys declared in the spec arrays. Drawing happens in base square units,
// centred on 256, over a black ground, so grey acts as the strength of a mark. Renderers that use
// PXRandom take their numbers in a fixed order, and swapping two draws changes the picture a given
// sequence produces.
constexpr float B = PXStampGenerator::kBaseDimension;
constexpr float kPi = std::numbers::pi_v<float>;

// The colour stays the context's source until the next call, so set it before the fill or stroke
// that should use it.
void setGrey(cairo_t* context, double grey, double alpha = 1)
{
    cairo_set_source_rgba(context, grey, grey, grey, alpha);
}

// The shrink is taken off all four sides: side 10 with shrink 2 leaves a mark 6 wide, still
// centred in its cell.
void fillSquare(cairo_t* context, float x, float y, float side, float shrink, bool ellipse)
{
    float w = side - 2 * shrink;
    // A shrink of half the side or more leaves nothing to draw. Leaving here also avoids a scale
    // of zero, which would put the context into an error state that stops all later drawing.
    if (w <= 0)
        return;
    if (ellipse) {
        cairo_save(context);
        cairo_translate(context, x + shrink + w / 2, y + shrink + w / 2);
        cairo_scale(context, w / 2, w / 2);
        cairo_arc(context, 0, 0, 1, 0, 2 * std::numbers::pi);
        // The path is not part of cairo's saved state, so the circle survives the restore and only
        // the scaling is dropped before the fill.
        cairo_restore(context);
    } else {
        cairo_rectangle(context, x + shrink, y + shrink, w, w);
    }
    cairo_fill(context);
}

// Paints a grey image (of any size) over the base square.
cairo_surface_t* surfaceFromGrey(const PXGreyImage& image, cairo_format_t format)
{
    // The caller owns the returned surface and must destroy it.
    cairo_surface_t* surface = cairo_image_surface_create(format, image.width, image.height);
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    // Rows may be padded: an A8 row 5 pixels wide takes 8 bytes. Rows are therefore stepped by the
    // stride and not by the width.
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            uint8_t g = image.at(x, y);
            // A8 holds one byte per pixel, so the grey becomes coverage. Otherwise the grey is
            // repeated in a 32-bit word: 0x80 is stored as 0xFF808080.
            if (format == CAIRO_FORMAT_A8)
                data[static_cast<size_t>(y) * stride + x] = g;
            else
                reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride)[x] = 0xFF000000u | (g << 16) | (g << 8) | g;
        }
    }
    // Cairo must be told that the pixels were written behind its back, just as the flush above had
    // to come before touching them.
    cairo_surface_mark_dirty(surface);
    return surface;
}

void drawFade(const PXStampGenerator& generator, cairo_t* context, float hardness)
{
    auto fade = generator.radialFadeWithHardness(hardness);
    cairo_surface_t* surface = surfaceFromGrey(*fade, CAIRO_FORMAT_RGB24);
    cairo_save(context);
    // Stretches the image over the base square whatever its own size: a fade 256 wide is scaled by
    // 2 for a base of 512.
    cairo_scale(context, B / fade->width, B / fade->height);
    cairo_set_source_surface(context, surface, 0, 0);
    cairo_paint(context);
    cairo_restore(context);
    // The restore has already put back the earlier source, so this drops the reference held here.
    cairo_surface_destroy(surface);
}

// Drops the fraction, so 7.9 counts as 7.
int wholeCount(float value)
{
    return static_cast<int>(value);
}

// Goes to the nearest whole number, so 4.6 counts as 5; used where the count is a number of
// corners or points.
int roundedCount(float value)
{
    return static_cast<int>(std::round(value));
}

void renderRoundHard(const PXStampGenerator& generator, cairo_t* context, PXRandom&)
{
    drawFade(generator, context, 1.0f);
}

void renderRound(const PXStampGenerator& generator, cairo_t* context, PXRandom&)
{
    drawFade(generator, context, generator.valueOf("hardness"));
}

// Fills an n by n grid with marks of random grey, row by row. Dots are circles and ignore the
// deviation; otherwise the marks are squares whose inset is scaled by it, so a deviation of 0
// gives squares that fill their cells.
void renderGrid(cairo_t* context, PXRandom& R, int n, float deviation, bool dots)
{
    // Also keeps the division below from running with zero.
    if (n < 1)
        return;
    float c = B / n;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // With n = 4 a cell is 128 wide, and a draw of 0.5 insets a dot by 16, leaving it 96
            // wide. Both branches take one number even when the deviation is 0, so changing the
            // deviation alters the sizes but leaves the sequence of greys alone.
            float t = dots ? R.nextFloat() * 0.25f * c : c * 0.25f * R.nextFloat() * deviation;
            setGrey(context, R.nextFloat());
            fillSquare(context, j * c, i * c, c, t, dots);
        }
    }
}

void renderMosaic(const PXStampGenerator& generator, cairo_t* context, PXRandom& R)
{
    renderGrid(context, R, wholeCount(generator.valueOf("density")), generator.valueOf("deviation"), false);
}

void renderSquareBristle(const PXStampGenerator& generator, cairo_t* context, PXRandom& R)
{
    renderGrid(context, R, wholeCount(generator.valueOf("bristleDensity")), 0, true);
}

void renderVerticalBristle(const PXStampGenerator& generator, cairo_t* context, PXRandom& R)
{
    int n = wholeCount(generator.valueOf("bristleDensity"));
    if (n < 1)
        return;
    float c = B / n;
    // Centres the single column: n = 4 gives cells of 128 starting at x = 192.
    float x0 = 256 - c / 2;
    for (int k = 0; k < n; ++k) {
        float t = c * (0.1f * R.nextFloat());
        // The floor of a quarter keeps each bristle visible against the black ground.
        setGrey(context, std::max(R.nextFloat(), 0.25f));
        fillSquare(context, x0, k * c, c, t, true);
    }
}

void renderRect(const PXStampGenerator& generator, cairo_t* context, PXRandom&)
{
    float blur = generator.blurRadius();
    float sx = blur, sy = blur, sw = B - 2 * blur, sh = B - 2 * blur;
    // The width property narrows the shape from left and right only. With a blur radius of 5 and a
    // width of 0.5, sw is 502 and shrink 125.5, so the rectangle is 251 wide and 502 high. The
    // blur margin stays clear on every side.
    float shrink = (sw - sw * generator.valueOf("width")) / 2;
    setGrey(context, 1);
    cairo_rectangle(context, sx + shrink, sy, sw - 2 * shrink, sh);
    cairo_fill(context);
}

void renderPolygon(const PXStampGenerator& generator, cairo_t* context, PXRandom&)
{
    int n = roundedCount(generator.valueOf("sideCount"));
    if (n < 1)
        return;
    float step = 2 * kPi / n;
    // One unit short of the half side, so the corners stay inside the square.
    float r = B / 2 - 1;
    for (int i = 0; i < n; ++i) {
        float x = 256 + r * std::cos(i * step), y = 256 + r * std::sin(i * step);
        // The first corner lies at angle 0, level with the centre, and opens the path; the rest
        // follow at equal steps, 90° apart for four sides.
        if (i == 0)
            cairo_move_to(context, x, y);
        else
            cairo_line_to(context, x, y);
    }
    cairo_close_path(context);
    setGrey(context, 1);
    cairo_fill(context);
}

void renderStar(const PXStampGenerator& generator, cairo_t* context, PXRandom&)
{
    int n = roundedCount(generator.valueOf("pointCount"));
    if (n < 1)
        return;
    // An odd star starts on the vertical axis, which makes it symmetrical from left to right. An
    // even one starts on the horizontal axis.
    float start = n % 2 == 0 ? 0 : kPi / 2;
    float k = 0.2f;
    if (n >= 5) {
        // Ratio of inner to outer radius at which the edges of points two apart fall on one
        // straight line, as in a pentagram: about 0.38 for n = 5 and 0.58 for n = 6. It is 0 for n
        // = 4 and negative for n = 3, hence the fixed 0.2 below five points.
        float k0 = std::cos(2 * kPi / n) / std::cos(kPi / n);
        // The ratio nears 1 as n grows, which would flatten the points, so from nine points it is
        // cut by a third: for n = 9 from about 0.82 to 0.54.
        k = n <= 8 ? k0 : k0 * 2 / 3;
    }
    float r = B / 2 - 1;
    // Half the angle between two points. Even multiples of it give the tips and odd multiples the
    // notches, 36° apart for five points.
    float step = kPi / n;
    bool first = true;
    for (int i = 0; i < 2 * n; i += 2) {
        float outer = i * step + start, inner = (i + 1) * step + start;
        if (first)
            cairo_move_to(context, 256 + r * std::cos(outer), 256 + r * std::sin(outer));
        else
            cairo_line_to(context, 256 + r * std::cos(outer), 256 + r * std::sin(outer));
        first = false;
        cairo_line_to(context, 256 + r * k * std::cos(inner), 256 + r * k * std::sin(inner));
    }
    cairo_close_path(context);
    setGrey(context, 1);
    cairo_fill(context);
}

void renderZigZag(const PXStampGenerator& generator, cairo_t* context, PXRandom&)
{
    int n = wholeCount(generator.valueOf("density"));
    if (n < 1)
        return;
    float s = B / (n + 1);
    // P runs along the top and then down the right side, Q down the left side and then along the
    // bottom. Joining them in turn gives the slanting strokes. For n = 3, s is 128, P has 5 points
    // from (128, 128) to (384, 384), and Q has 4, starting at (128, 256).
    std::vector<std::pair<float, float>> P, Q;
    for (int i = 1; i <= n; ++i)
        P.emplace_back(s * i, s);
    for (int j = 2; j <= n; ++j)
        P.emplace_back(s * n, s * j);
    for (int k = 2; k <= n; ++k)
        Q.emplace_back(s, s * k);
    for (int l = 2; l <= n; ++l)
        Q.emplace_back(s * l, s * n);

    // The line is drawn aside, then painted through the fade as a mask.
    cairo_push_group(context);
    cairo_move_to(context, P[0].first, P[0].second);
    for (size_t i = 1; i < P.size(); ++i) {
        // Q holds 2n - 2 points, one fewer than P, so each point of P after the first is reached
        // by way of one from Q.
        if (i - 1 < Q.size())
            cairo_line_to(context, Q[i - 1].first, Q[i - 1].second);
        cairo_line_to(context, P[i].first, P[i].second);
    }
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(context, s / 5);
    setGrey(context, 1);
    cairo_stroke(context);
    // This also ends the state saved by the push, so the line width, cap and join set for the
    // zigzag do not leak out.
    cairo_pop_group_to_source(context);

    auto fade = generator.radialFadeWithHardness(0.25f);
    // A8 makes the fade's grey act as opacity when it is used as a mask.
    cairo_surface_t* mask = surfaceFromGrey(*fade, CAIRO_FORMAT_A8);
    cairo_save(context);
    // Only the mask is stretched: cairo ties a source to the transform in force when it was set,
    // and the zigzag became the source before this scale.
    cairo_scale(context, B / fade->width, B / fade->height);
    cairo_mask_surface(context, mask, 0, 0);
    cairo_restore(context);
    cairo_surface_destroy(mask);
}

void renderCircles(const PXStampGenerator& generator, cairo_t* context, PXRandom& R)
{
    float density = generator.valueOf("density");
    // The count is compared as a float, so a density of 2.5 would give three rings.
    for (int i = 0; i < density; ++i) {
        float x = R.nextFloat() * (B - 20) + 20;
        float y = R.nextFloat() * (B - 20) + 20;
        float w = R.nextFloat() * 8 + 2;
        float e = std::min({ x, B - x, y, B - y });
        float radius = e - (w / 2 + 1);
        // Drawn before the check below so that a skipped ring uses up as many random numbers as a
        // painted one.
        float grey = std::max(R.nextFloat(), 0.5f);
        // A centre too close to an edge gives no ring.
        if (radius <= 0)
            continue;
        cairo_new_path(context);
        cairo_arc(context, x, y, radius, 0, 2 * std::numbers::pi);
        cairo_set_line_width(context, w);
        cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
        setGrey(context, grey);
        cairo_stroke(context);
    }
}

void renderSpiral(const PXStampGenerator& generator, cairo_t* context, PXRandom& R)
{
    constexpr float k = 0.19999999f;
    float density = generator.valueOf("density");
    for (int i = 0; i < density; ++i) {
        float x = R.nextFloat() * (B - 20) + 20;
        float y = R.nextFloat() * (B - 20) + 20;
        float e = std::min({ x, B - x, y, B - y });
        // The divisor is exp(k * 15π/4), the growth reached at the last point of the loop, so the
        // spiral ends 2 units from the nearest edge. With e = 100, a is about 9.29 and the radius
        // grows from there to 98.
        float a = (e - 2) / 10.550722098537786f;
        float rotation = 2 * kPi * R.nextFloat();
        cairo_save(context);
        cairo_translate(context, x, y);
        cairo_rotate(context, rotation);
        cairo_new_path(context);
        float px = 0, py = 0, hx = 0, hy = 0;
        // Sixteen points an eighth of a turn apart, joined by fifteen curves: nearly two full
        // turns.
        for (int j = 0; j <= 15; ++j) {
            float t = j * kPi / 4;
            float r = a * std::exp(k * t);
            float cx = r * std::cos(t), cy = r * std::sin(t);
            // The tangent is the derivative of the spiral by t; the terms with k come from the
            // radius growing as it turns.
            float tx = k * r * std::cos(t) - r * std::sin(t);
            float ty = r * std::cos(t) + k * r * std::sin(t);
            // A third of the step in t is the length that turns a tangent into a Bézier handle, so
            // neighbouring curves meet without a kink.
            float handle = (kPi / 4) / 3;
            float qx = tx * handle, qy = ty * handle;
            if (j == 0)
                cairo_move_to(context, cx, cy);
            else
                cairo_curve_to(context, px + hx, py + hy, cx - qx, cy - qy, cx, cy);
            // The next curve leaves from this point along the same tangent.
            px = cx;
            py = cy;
            hx = qx;
            hy = qy;
        }
        // Drops the move and the turn; the path already built keeps its place.
        cairo_restore(context);
        float grey = R.nextFloat();
        float width = R.nextFloat() * 9 + 1;
        setGrey(context, grey);
        cairo_set_line_width(context, width);
        cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(context);
    }
}

void renderCrossHatch(const PXStampGenerator& generator, cairo_t* context, PXRandom& R)
{
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    int n = wholeCount(generator.valueOf("density"));
    if (n < 1)
        return;
    float deviation = generator.valueOf("deviation");
    // n lines leave n + 1 gaps: for n = 3 they start from 128, 256 and 384.
    float g = B / (n + 1);
    float h = g / 2;
    // Upright lines come first, so the level ones lie on top where they cross.
    for (int vertical = 1; vertical >= 0; --vertical) {
        for (int k = 1; k <= n; ++k) {
            float width = R.nextFloat() * 5 + 5;
            float grey = std::max(R.nextFloat(), 0.5f);
            // Each end is shifted by its own draw, which tilts the line. With g = 128, a deviation
            // of 0.5 and a draw of 0.5, the first line's end moves from 128 to 144. The shift is
            // limited to half a gap, so neighbours do not cross.
            float a = k * g + h * R.nextFloat() * deviation;
            float b = k * g + h * R.nextFloat() * deviation;
            if (vertical) {
                // The round cap reaches at most 5 beyond the end of a line up to 10 wide, so
                // starting at 6 keeps it inside the square.
                cairo_move_to(context, a, 6);
                cairo_line_to(context, b, B - 6);
            } else {
                cairo_move_to(context, 6, a);
                cairo_line_to(context, B - 6, b);
            }
            cairo_set_line_width(context, width);
            setGrey(context, grey);
            cairo_stroke(context);
        }
    }
}

void renderBristles(const PXStampGenerator& generator, cairo_t* context, PXRandom& R)
{
    // A density of 0.5 gives 510 dots and a density of 1 gives 1000.
    int count = static_cast<int>(generator.valueOf("bristleDensity") * 980) + 20;
    if (count < 1)
        return;
    // The largest radius grows with the generator's own size: at width 512 and a bristle size of
    // 1, m is 30 and the radii run from 0 to 29.
    uint32_t m = static_cast<uint32_t>(static_cast<int>(generator.valueOf("bristleSize") * (generator.size().width * 0.05)) + 5);
    if (m < 1)
        m = 1;
    for (int i = 0; i < count; ++i) {
        float r = static_cast<float>(R.nextInt() % m);
        // Keeps the whole dot inside the circle of radius 255: a dot of radius 20 has its centre
        // at most 235 from the middle. Since the distance is drawn and not the area, dots gather
        // towards the middle.
        float d = R.nextFloat() * (256 - r - 1);
        float theta = 2 * kPi * R.nextFloat();
        float grey = R.nextFloat();
        cairo_new_path(context);
        cairo_arc(context, 256 + d * std::cos(theta), 256 + d * std::sin(theta), r, 0, 2 * std::numbers::pi);
        setGrey(context, grey);
        cairo_fill(context);
    }
}

void fillSplat(const PXStampGenerator& generator, cairo_t* context, const gfx::Rect& rect, PXRandom& R, double grey, double alpha, bool greyFirst)
{
    auto path = generator.splatInRect(rect, 0.1f, R);
    if (greyFirst)
        setGrey(context, grey, alpha);
    cairo_new_path(context);
    path->addToContext(context);
    cairo_fill(context);
}

void renderSplotch(const PXStampGenerator& generator, cairo_t* context, PXRandom& R)
{
    float splotchiness = generator.valueOf("splotchiness");
    for (int i = 0; i < splotchiness; ++i) {
        gfx::Rect q = generator.randomRect(R, 0.2f, 1.0f);
        auto path = generator.splatInRect(q, 0.1f, R);
        float grey = R.nextFloatMin(0.5f, 1.0f);
        cairo_new_path(context);
        path->addToContext(context);
        // Half opacity lets overlaps build up: one white layer over black gives 0.5, a second on
        // top gives 0.75.
        setGrey(context, grey, 0.5);
        cairo_fill(context);
    }
}

void renderSplat(const PXStampGenerator& generator, cairo_t* context, PXRandom& R)
{
    // One white splat covers the base, then the loop paints smaller black ones over it as holes. A
    // splotchiness of 0 leaves the white splat whole.
    fillSplat(generator, context, generator.baseBounds(), R, 1, 1, true);
    float splotchiness = generator.valueOf("splotchiness");
    for (int i = 0; i < splotchiness; ++i) {
        gfx::Rect q = generator.randomRect(R, 0.3f, 0.6f);
        fillSplat(generator, context, q, R, 0, 1, true);
    }
}

// The key in each spec must match the string its render function passes to valueOf. Fractions
// carry a conversion factor of 100, whole counts a factor of 1.
constexpr PXStampPropertySpec kHardness[] = { { "hardness", "Hardness", 0, 1, 100, false } };
constexpr PXStampPropertySpec kMosaic[] = { { "density", "Density", 2, 50, 1, false }, { "deviation", "Deviation", 0, 1, 100, true } };
constexpr PXStampPropertySpec kZigZag[] = { { "density", "Density", 2, 20, 1, false } };
constexpr PXStampPropertySpec kPolygon[] = { { "sideCount", "Number of Sides", 3, 10, 1, false } };
constexpr PXStampPropertySpec kCircles[] = { { "density", "Density", 1, 20, 1, false } };
constexpr PXStampPropertySpec kVerticalBristle[] = { { "bristleDensity", "Bristle Density", 2, 20, 1, false } };
constexpr PXStampPropertySpec kRect[] = { { "width", "Width", 0.05f, 1, 100, false } };
// Shared by two rows of the table, so a change here affects both.
constexpr PXStampPropertySpec kOldBrush[] = { { "bristleDensity", "Bristle Density", 0.01f, 1, 100, false }, { "bristleSize", "Bristle Size", 0.01f, 1, 100, false } };
constexpr PXStampPropertySpec kSpiral[] = { { "density", "Density", 1, 20, 1, false } };
constexpr PXStampPropertySpec kSquareBristle[] = { { "bristleDensity", "Bristle Density", 2, 30, 1, false } };
constexpr PXStampPropertySpec kSplotch[] = { { "splotchiness", "Splotchiness", 5, 50, 1, false } };
constexpr PXStampPropertySpec kStar[] = { { "pointCount", "Number of Points", 3, 20, 1, false } };
constexpr PXStampPropertySpec kCrossHatch[] = { { "density", "Density", 1, 15, 1, false }, { "deviation", "Deviation", 0, 1, 100, true } };
constexpr PXStampPropertySpec kSplat[] = { { "splotchiness", "Splotchiness", 0, 25, 1, false } };

// These sets are filled by position, in the field order of PXBrushDefaults. Reordering that struct
// would shift the values without a compile error.
constexpr PXBrushDefaults kScatteredDefaults { 0.2f, 0, 0.02f, 0, 0.5f, 1, 0, 1 };
constexpr PXBrushDefaults kCrossHatchDefaults { 0.3f, 0, 0.02f, 0, 0.5f, 1, 0, 1 };
constexpr PXBrushDefaults kRectDefaults { 0.15f, 90, 0.02f, 0, 0.5f, 1, 0, 1 };
constexpr PXBrushDefaults kZigZagDefaults { 0.25f, 0, 0.1f, 1, 0, 0, 0, 0 };
constexpr PXBrushDefaults kShapeDefaults { 1, 0, 1, 1, 0, 0, 0, 0 };
constexpr PXBrushDefaults kVerticalBristleDefaults { 0.25f, 0, 0.02f, 0, 0, 1, 0, 0 };
constexpr PXBrushDefaults kBristleDefaults { 0.25f, 0, 0.02f, 1, 1, 0, 0, 0 };
constexpr PXBrushDefaults kSplotchDefaults { 0.25f, 0, 0.1f, 1, 0.2f, 0, 0, 0.75f };

}

const std::vector<PXStampKind>& PXStampKinds()
{
    // Built on the first call and constant afterwards, so pointers to its rows stay valid. In each
    // row usesSeed is true exactly when the render function draws from PXRandom; keep the two in
    // step when adding a kind.
    static const std::vector<PXStampKind> kinds = {
        { "PXRoundGeneratorHard", kHardness, 0, false, kBaseBrushDefaults, renderRoundHard },
        { "PXRoundGenerator", kHardness, 0, false, kBaseBrushDefaults, renderRound },
        { "PXMosaicGenerator", kMosaic, 0, true, kScatteredDefaults, renderMosaic },
        { "PXZigZagGenerator", kZigZag, 0, false, kZigZagDefaults, renderZigZag },
        { "PXPolygonGenerator", kPolygon, 0, false, kShapeDefaults, renderPolygon },
        { "PXCirclesGenerator", kCircles, 0, true, kBaseBrushDefaults, renderCircles },
        { "PXVerticalBristleGenerator", kVerticalBristle, 5, true, kVerticalBristleDefaults, renderVerticalBristle },
        { "PXRectGenerator", kRect, 5, false, kRectDefaults, renderRect },
        { "PXOldBrushGenerator", kOldBrush, 0, true, kBristleDefaults, renderBristles },
        { "PXSpiralGenerator", kSpiral, 0, true, kBaseBrushDefaults, renderSpiral },
        { "PXSquareBristleGenerator", kSquareBristle, 0, true, kScatteredDefaults, renderSquareBristle },
        { "PXSplotchGenerator", kSplotch, 10, true, kSplotchDefaults, renderSplotch },
        { "PXStarGenerator", kStar, 0, false, kShapeDefaults, renderStar },
        { "PXCrossHatchGenerator", kCrossHatch, 0, true, kCrossHatchDefaults, renderCrossHatch },
        { "PXBristleGenerator", kOldBrush, 0, true, kBristleDefaults, renderBristles },
        { "PXSplatGenerator", kSplat, 10, true, kBaseBrushDefaults, renderSplat },
    };
    return kinds;
}

const PXStampKind* PXStampKindNamed(std::string_view name)
{
    for (auto& kind : PXStampKinds()) {
        // Compares the characters, with case, and not the pointers. An unknown name ends in a null
        // result, which the caller must check.
        if (name == kind.name)
            return &kind;
    }
    return nullptr;
}

}
