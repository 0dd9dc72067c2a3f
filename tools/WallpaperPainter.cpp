// Full-bleed card wallpapers ("wp_<n>"): eighteen pattern families crossed with the palettes.
#include "tools/WallpaperPainter.h"

#include "tools/DesignKit.h"

#include "platform/gfx/Gradient.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tools {

using gfx::Color;
using gfx::Point;
using gfx::Rect;
using namespace design;

namespace {

// What one wallpaper is painted with: its colours, a scale step and a
// random source, all derived from the wallpaper's number.
struct Scene {
    gfx::Context& c;
    double w, h;
    Palette p;
    // ground and ink trade places between the palette's light and base colours from one round of a
    // family to the next; accent and second stay as the palette has them.
    Color ground, ink, accent, second;
    int variant;  // 0-7: how many times the family has come round
    // Families draw from this in loop order, so one draw added or removed changes everything
    // random that follows it in the same wallpaper.
    Random random;
};

// The stroke colour, cap and dash are the caller's; the line width stays set afterwards.
void stripe(gfx::Context& c, Point a, Point b, double width)
{
    c.beginPath();
    c.moveTo(a);
    c.lineTo(b);
    c.setLineWidth(width);
    c.strokePath();
}

void mosaicTriangles(Scene& s)
{
    const double cell = s.h / (3 + s.variant % 4);
    const double half = cell / 2;
    // Triangles are a full cell wide but columns advance by half a cell, so pointing up and
    // pointing down alternate and interlock. Column -1 fills the half triangle at the left edge.
    for (int row = 0; row * cell < s.h + cell; ++row)
        for (int column = -1; column * half < s.w + cell; ++column) {
            const double x = column * half, y = row * cell;
            // Comparing with 0 keeps the parity right for column -1, where % can give -1.
            const bool up = (row + column) % 2 == 0;
            const double shade = (x / s.w + y / s.h) / 2;
            Color colour = mix(s.ground, s.second, shade * 0.8 + s.random.range(-0.12, 0.12));
            if (s.random.next() < 0.07)
                colour = s.accent;
            s.c.setFillColor(colour);
            if (up)
                s.c.fill(polygon({ { x, y + cell }, { x + half, y }, { x + cell, y + cell } }));
            else
                s.c.fill(polygon({ { x, y }, { x + cell, y }, { x + half, y + cell } }));
        }
}

void honeycomb(Scene& s)
{
    const double r = s.h / (5 + s.variant % 3 * 2);
    // Spacing for hexagons standing on a corner: sqrt(3) * r across and 1.5 * r down, with odd
    // rows shifted by half a step. Row -1 shifts too, since -1 % 2 is -1 and counts as true.
    const double dx = r * std::sqrt(3.0), dy = r * 1.5;
    for (int row = -1; row * dy < s.h + r; ++row)
        for (int column = -1; column * dx < s.w + r; ++column) {
            Point centre { column * dx + (row % 2 ? dx / 2 : 0), row * dy };
            const double shade = centre.x / s.w;
            Color colour = mix(s.ground, s.p.deep, 0.25 + 0.5 * shade + s.random.range(-0.1, 0.1));
            if (s.random.next() < 0.08)
                colour = s.random.next() < 0.5 ? s.accent : s.second;
            s.c.setFillColor(colour);
            // Drawn at 0.9 of the full radius, so the ground laid down by paint shows as lines
            // between the cells.
            s.c.fill(regularPolygon(centre, r * 0.9, 6, 0));
        }
}

void diagonalStripes(Scene& s)
{
    s.c.setFillColor(s.ground);
    s.c.fillRect({ 0, 0, s.w, s.h });
    const Color colours[] = { s.accent, s.ink.withAlpha(0.85), s.second, s.p.deep };
    const double slope = 0.5 + 0.15 * (s.variant % 4);
    // A stripe leans right by h * slope on its way up. Starting that far left brings the first one
    // to the top left corner: with h = 600 and slope 0.5 it starts at x = -300 and reaches x = 0
    // at the top.
    double x = -s.h * slope;
    int i = 0;
    s.c.setLineCap(gfx::LineCap::Butt);
    while (x < s.w) {
        const double width = s.h * s.random.range(0.02, 0.09);
        const double gap = s.h * s.random.range(0.03, 0.14);
        s.c.setStrokeColor(colours[i++ % 4]);
        // Both ends go 10 past the picture, so the square-cut ends of a slanted stripe stay out of
        // sight at the lower and upper edges.
        stripe(s.c, { x, s.h + 10 }, { x + s.h * slope, -10 }, width);
        x += width + gap;
    }
}

void polkaDots(Scene& s)
{
    s.c.setFillColor(s.ground);
    s.c.fillRect({ 0, 0, s.w, s.h });
    // Rows lie 0.87 of a step apart, close to sqrt(3) / 2, which with the half-step shift makes
    // neighbouring dots nearly equally distant in all directions.
    const double step = s.h / (6 + s.variant % 3 * 2);
    for (int row = 0; row * step * 0.87 < s.h + step; ++row)
        for (int column = -1; column * step < s.w + step; ++column) {
            const double x = column * step + (row % 2 ? step / 2 : 0), y = row * step * 0.87;
            // Within a row one dot in three is big. Two big neighbours take up 0.56 of a step
            // between their centres, so they stay apart.
            const bool big = (row + column * 2) % 3 == 0;
            const double r = step * (big ? 0.28 : 0.14);
            s.c.setFillColor(big ? s.accent : s.ink.withAlpha(0.7));
            s.c.fillEllipse({ x - r, y - r, 2 * r, 2 * r });
        }
}

void ripples(Scene& s)
{
    s.c.setFillColor(s.ground);
    s.c.fillRect({ 0, 0, s.w, s.h });
    // One centre falls in the left part and one in the right, so the two sets of rings cross.
    // Values in braces are evaluated left to right, which fixes the order of the random draws.
    const Point centres[] = { { s.w * s.random.range(0.1, 0.35), s.h * s.random.range(0.2, 0.8) },
        { s.w * s.random.range(0.65, 0.95), s.h * s.random.range(0.2, 0.8) } };
    // At 1050 by 600 and variant 0 the gap is 60, and each centre gets 10 rings, the last at 600,
    // under the limit of 630.
    const double gap = s.h / (10 + s.variant % 3 * 3);
    s.c.setLineWidth(gap * 0.35);
    for (int k = 0; k < 2; ++k)
        for (int i = 1; i * gap < s.w * 0.6; ++i) {
            const double r = i * gap;
            s.c.setStrokeColor(k == 0 ? (i % 4 == 0 ? s.accent : s.ink.withAlpha(0.35)) : s.second.withAlpha(0.45));
            s.c.strokeEllipse({ centres[k].x - r, centres[k].y - r, 2 * r, 2 * r });
        }
}

void layeredWaves(Scene& s)
{
    const int bands = 6 + s.variant % 3;
    const double phase = s.random.range(0, 2 * kPi), wavelength = s.w / s.random.range(1.2, 2.5);
    // Each wave is filled down to the bottom edge and the next covers all but a strip of it, so
    // the bands must be painted from the top down.
    for (int band = 0; band <= bands; ++band) {
        const double top = s.h * band / bands - s.h * 0.05;
        gfx::Path wave;
        wave.moveTo({ 0, s.h });
        for (double x = 0; x <= s.w + 20; x += 20)
            wave.lineTo({ x, top + s.h * 0.06 * std::sin(phase + band * 0.7 + 2 * kPi * x / wavelength) });
        wave.lineTo({ s.w + 20, s.h });
        wave.close();
        const double amount = double(band) / bands;
        // The colour runs from ground at band 0 to second at the last one, apart from the third
        // from last, which takes the accent.
        s.c.setFillColor(band == bands - 2 ? s.accent : mix(s.ground, s.second, amount));
        s.c.fill(wave);
    }
}

void zigzag(Scene& s)
{
    const double band = s.h / (6 + s.variant % 4);
    const double tooth = band * 1.2;
    const Color colours[] = { s.ground, s.accent, s.ground, s.second, s.ground, s.ink };
    // Row -1 lies above the picture, but its lower edge dips to half a band inside it and fills
    // the notches along the top of row 0.
    for (int row = -1; row * band < s.h + band; ++row) {
        gfx::Path path;
        const double y = row * band;
        path.moveTo({ -tooth, y });
        for (double x = -tooth; x < s.w + tooth; x += tooth)
            path.lineTo({ x + tooth / 2, y + band * 0.5 }), path.lineTo({ x + tooth, y });
        // The way back traces the lower edge one band further down, with teeth of the same depth,
        // to close the outline.
        for (double x = s.w + tooth; x > -tooth; x -= tooth)
            path.lineTo({ x - tooth / 2, y + band * 1.5 }), path.lineTo({ x - tooth, y + band });
        path.close();
        // Adding 6 keeps the index from going negative: row -1 gives 5, the ink, and row 0 gives
        // 0, the ground.
        s.c.setFillColor(colours[size_t(row + 6) % 6]);
        s.c.fill(path);
    }
}

void lowPoly(Scene& s)
{
    const int columns = 9 + s.variant % 3 * 2, rows = 5 + s.variant % 3;
    std::vector<Point> points;
    for (int row = 0; row <= rows; ++row)
        for (int column = 0; column <= columns; ++column) {
            // Points on the border move along it but not off it, so the mesh still covers the
            // picture up to its edges.
            const bool edgeX = column == 0 || column == columns, edgeY = row == 0 || row == rows;
            // Below 0.5, so two neighbours shifted towards each other keep their order: at worst
            // they are 0.3 of a cell apart along that axis.
            const double jitter = 0.35;
            points.push_back({ (column + (edgeX ? 0 : s.random.range(-jitter, jitter))) * s.w / columns,
                (row + (edgeY ? 0 : s.random.range(-jitter, jitter))) * s.h / rows });
        }
    // Points are stored row by row with columns + 1 to a row, one more than there are cells.
    auto at = [&](int row, int column) { return points[size_t(row * (columns + 1) + column)]; };
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const Point a = at(row, column), b = at(row, column + 1), c = at(row + 1, column), d = at(row + 1, column + 1);
            // Both triangles share the diagonal from a to d. Each draws its own random shade, and
            // that difference is what makes the facets visible.
            for (int half = 0; half < 2; ++half) {
                const double amount = (a.x / s.w) * 0.6 + (a.y / s.h) * 0.4 + s.random.range(-0.08, 0.08);
                s.c.setFillColor(mix(s.p.deep, s.second, std::clamp(amount, 0.0, 1.0)));
                s.c.fill(half ? polygon({ a, b, d }) : polygon({ a, d, c }));
            }
        }
    gfx::Gradient glow({ s.accent.withAlpha(0.35), s.accent.withAlpha(0) });
    s.c.drawRadialGradient(glow, { s.w * 0.8, s.h * 0.25 }, 0, { s.w * 0.8, s.h * 0.25 }, s.h * 0.8);
}

void bokeh(Scene& s)
{
    gfx::Gradient ground({ s.p.deep, s.p.base });
    s.c.drawLinearGradient(ground, { 0, 0 }, { s.w, s.h });
    for (int i = 0; i < 36; ++i) {
        const double r = s.h * s.random.range(0.04, 0.2);
        const Point centre { s.w * s.random.next(), s.h * s.random.next() };
        const Color colour = i % 3 == 0 ? s.accent : (i % 3 == 1 ? s.second : s.p.light);
        // Alpha falls slowly from 0.55 to 0.3 over the inner 80 percent and then drops to 0 in the
        // rest, which gives each light a disc shape with a soft rim.
        gfx::Gradient light({ colour.withAlpha(0.55), colour.withAlpha(0.3), colour.withAlpha(0) }, { 0, 0.8, 1 });
        s.c.drawRadialGradient(light, centre, 0, centre, r);
    }
}

void confetti(Scene& s)
{
    s.c.setFillColor(s.p.light);
    s.c.fillRect({ 0, 0, s.w, s.h });
    // The grid starts half a step in, so at h = 600 and variant 0 the step is 150 and the rows sit
    // at 75, 225, 375 and 525 before the shift.
    const double step = s.h / (4 + s.variant % 3);
    const Color colours[] = { s.accent, s.second, s.p.base };
    for (double y = step / 2; y < s.h; y += step)
        for (double x = step / 2; x < s.w; x += step) {
            // The shift is at most a quarter of a step and the size at most 0.26 of one, so a
            // piece stays near its own cell and the spread looks even.
            const Point centre { x + s.random.range(-0.25, 0.25) * step, y + s.random.range(-0.25, 0.25) * step };
            const double size = step * s.random.range(0.16, 0.26);
            // below(3) has to match the number of colours above, as its result is used as an
            // index.
            const Color colour = colours[s.random.below(3)];
            s.c.save();
            s.c.translate(centre.x, centre.y);
            s.c.rotate(s.random.range(0, 2 * kPi));
            switch (s.random.below(4)) {
            case 0:
                s.c.setFillColor(colour);
                s.c.fill(regularPolygon({ 0, 0 }, size, 3));
                break;
            case 1:
                s.c.setStrokeColor(colour);
                s.c.setLineWidth(size * 0.35);
                s.c.strokeEllipse({ -size * 0.7, -size * 0.7, size * 1.4, size * 1.4 });
                break;
            case 2:
                s.c.setFillColor(colour);
                s.c.fillRect({ -size, -size * 0.25, size * 2, size * 0.5 });
                break;
            default:
                s.c.setStrokeColor(colour);
                s.c.setLineWidth(size * 0.25);
                s.c.setLineCap(gfx::LineCap::Round);
                s.c.beginPath();
                // Two curves meet at the origin, one bending up and the other down, to make a
                // squiggle.
                s.c.moveTo({ -size, 0 });
                s.c.quadCurveTo({ -size / 2, -size }, { 0, 0 });
                s.c.quadCurveTo({ size / 2, size }, { size, 0 });
                s.c.strokePath();
                break;
            }
            s.c.restore();
        }
}

void fishScales(Scene& s)
{
    s.c.setFillColor(s.ground);
    s.c.fillRect({ 0, 0, s.w, s.h });
    const double r = s.h / (6 + s.variant % 3 * 2);
    s.c.setLineWidth(r * 0.12);
    // Rows are half a radius apart and painted downwards, so each row covers the lower part of the
    // discs above it and leaves their top arcs showing as scales. The opposite order would turn
    // the scales over.
    for (int row = 0; row * r * 0.5 < s.h + r; ++row)
        for (int column = -1; column * 2 * r < s.w + 2 * r; ++column) {
            const double x = column * 2 * r + (row % 2 ? r : 0), y = row * r * 0.5;
            const double shade = y / s.h;
            s.c.setFillColor(mix(s.second, s.p.deep, shade));
            s.c.fillEllipse({ x - r, y - r, 2 * r, 2 * r });
            s.c.setStrokeColor(row % 5 == 2 ? s.accent : s.p.light.withAlpha(0.5));
            s.c.strokeEllipse({ x - r * 0.72, y - r * 0.72, r * 1.44, r * 1.44 });
        }
}

void plaid(Scene& s)
{
    s.c.setFillColor(s.ground);
    s.c.fillRect({ 0, 0, s.w, s.h });
    const double repeat = s.h / (1.5 + s.variant % 3 * 0.5);
    // Positions and widths are fractions of the repeat. At h = 600 and variant 0 the repeat is
    // 400, so the first band is 112 wide and the next starts at 144.
    const struct { double at, width; int colour; } bands[] = {
        { 0.0, 0.28, 0 }, { 0.36, 0.06, 1 }, { 0.5, 0.14, 2 }, { 0.72, 0.03, 1 }, { 0.8, 0.03, 3 },
    };
    const Color colours[] = { s.p.deep.withAlpha(0.45), s.accent.withAlpha(0.7), s.second.withAlpha(0.4), s.p.light.withAlpha(0.5) };
    for (double offset = 0; offset < s.w + repeat; offset += repeat)
        for (auto band : bands) {
            s.c.setFillColor(colours[band.colour]);
            s.c.fillRect({ offset + band.at * repeat, 0, band.width * repeat, s.h });
            // The same offsets and bands serve both directions, which makes the check square. The
            // colours are translucent, so crossings come out stronger; this test stops the
            // horizontal bands once they are past the bottom.
            if (offset < s.h + repeat)
                s.c.fillRect({ 0, offset + band.at * repeat, s.w, band.width * repeat });
        }
}

void argyle(Scene& s)
{
    s.c.setFillColor(s.ground);
    s.c.fillRect({ 0, 0, s.w, s.h });
    const double dw = s.h / (2.5 + s.variant % 3 * 0.5), dh = dw * 1.3;
    // Rows advance by half a diamond's height and odd ones shift by half its width, so the
    // diamonds fit together without gaps.
    for (int row = -1; row * dh / 2 < s.h + dh; ++row)
        for (int column = -1; column * dw < s.w + dw; ++column) {
            const double x = column * dw + (row % 2 ? dw / 2 : 0), y = row * dh / 2;
            // Colours change every two rows. Adding 4 keeps row -1 from going negative: it gives 3
            // and so the deep colour, like rows 2 and 3.
            s.c.setFillColor((row + 4) % 4 < 2 ? s.second : s.p.deep.withAlpha(0.6));
            s.c.fill(polygon({ { x, y - dh / 2 }, { x + dw / 2, y }, { x, y + dh / 2 }, { x - dw / 2, y } }));
        }
    s.c.setStrokeColor(s.accent);
    s.c.setLineWidth(2.5 * s.h / 600);
    s.c.setLineDash(0, { 10 * s.h / 600, 8 * s.h / 600 });
    // The lines move dw / dh across for each unit down, the slope of the diamonds' sides. -2 * h
    // is 5, 6 or 7 whole diamond widths, depending on the variant, so they pass through the
    // diamonds' centres.
    for (double x = -s.h * 2; x < s.w + s.h; x += dw) {
        stripe(s.c, { x, 0 }, { x + s.h * dw / dh, s.h }, 2.5 * s.h / 600);
        stripe(s.c, { x + s.h * dw / dh, 0 }, { x, s.h }, 2.5 * s.h / 600);
    }
    s.c.setLineDash(0, {});
}

void sunburst(Scene& s)
{
    s.c.setFillColor(s.ground);
    s.c.fillRect({ 0, 0, s.w, s.h });
    // Even variants put the centre at half height, odd ones just below the bottom edge, so the
    // rays rise from there.
    const Point centre { s.w * (0.2 + 0.2 * (s.variant % 4)), s.h * (s.variant % 2 ? 1.05 : 0.5) };
    const int rays = 24 + 4 * (s.variant % 3);
    // Long enough for the wedges' outer ends to stay out of sight: at 1050 by 600 the reach is
    // 1575, while the farthest corner is about 1050 from the centre.
    const double reach = s.w * 1.5;
    // Every second wedge is skipped and shows the ground; the painted ones alternate between the
    // two colours.
    for (int i = 0; i < rays; i += 2) {
        const double a0 = 2 * kPi * i / rays, a1 = 2 * kPi * (i + 1) / rays;
        s.c.setFillColor(i % 4 == 0 ? s.second.withAlpha(0.55) : s.p.deep.withAlpha(0.35));
        s.c.fill(polygon({ centre, { centre.x + reach * std::cos(a0), centre.y + reach * std::sin(a0) },
            { centre.x + reach * std::cos(a1), centre.y + reach * std::sin(a1) } }));
    }
    // Largest first, as a later disc covers the earlier one. The accent's share goes 0.3, 0.6 and
    // then full in the middle.
    for (int ring = 3; ring >= 1; --ring) {
        const double r = s.h * 0.09 * ring;
        s.c.setFillColor(ring == 1 ? s.accent : mix(s.ground, s.accent, 0.3 * (4 - ring)));
        s.c.fillEllipse({ centre.x - r, centre.y - r, 2 * r, 2 * r });
    }
}

void softBlobs(Scene& s)
{
    s.c.setFillColor(s.p.deep);
    s.c.fillRect({ 0, 0, s.w, s.h });
    const Color colours[] = { s.accent, s.second, s.p.base, s.p.light, s.second };
    // The loop count has to match the five colours above. The variant is not used here, so rounds
    // differ by palette and random draws.
    for (int i = 0; i < 5; ++i) {
        const Point centre { s.w * s.random.range(0.05, 0.95), s.h * s.random.range(0.05, 0.95) };
        const double r = s.h * s.random.range(0.5, 0.95);
        gfx::Gradient blob({ colours[i].withAlpha(i == 3 ? 0.35 : 0.8), colours[i].withAlpha(0) });
        s.c.drawRadialGradient(blob, centre, 0, centre, r);
    }
}

void terrazzo(Scene& s)
{
    s.c.setFillColor(mix(s.p.light, Color::white(), 0.4));
    s.c.fillRect({ 0, 0, s.w, s.h });
    const Color colours[] = { s.accent, s.second, s.p.base, mix(s.accent, s.p.light, 0.5) };
    const double step = s.h / (5 + s.variant % 3);
    for (double y = 0; y < s.h + step; y += step / 2)
        for (double x = 0; x < s.w + step; x += step / 2) {
            const Point centre { x + s.random.range(-0.2, 0.2) * step, y + s.random.range(-0.2, 0.2) * step };
            // About 15 in 100 chips are large, up to 0.32 of a step; the rest stay at 0.12 or less
            // and fill in between.
            const double size = step * (s.random.next() < 0.15 ? s.random.range(0.2, 0.32) : s.random.range(0.05, 0.12));
            gfx::Path chip;
            const int corners = 4 + s.random.below(3);
            for (int k = 0; k < corners; ++k) {
                // With at most 6 corners the angles are at least 1.04 radians apart, and two
                // shifts of 0.3 cannot swap neighbours, so the outline does not cross itself.
                const double angle = 2 * kPi * k / corners + s.random.range(-0.3, 0.3);
                const double r = size * s.random.range(0.6, 1.0);
                const Point vertex { centre.x + r * std::cos(angle), centre.y + r * std::sin(angle) };
                if (k == 0)
                    chip.moveTo(vertex);
                else
                    chip.lineTo(vertex);
            }
            chip.close();
            s.c.setFillColor(colours[s.random.below(4)]);
            s.c.fill(chip);
        }
}

void truchet(Scene& s)
{
    s.c.setFillColor(s.ground);
    s.c.fillRect({ 0, 0, s.w, s.h });
    const double cell = s.h / (4 + s.variant % 4);
    s.c.setLineWidth(cell * 0.18);
    s.c.setLineCap(gfx::LineCap::Butt);
    for (int row = 0; row * cell < s.h; ++row)
        for (int column = 0; column * cell < s.w; ++column) {
            const double x = column * cell, y = row * cell;
            const bool flip = s.random.next() < 0.5;
            s.c.setStrokeColor((row + column) % 5 == 0 ? s.accent : s.ink.withAlpha(0.8));
            // The two arcs sit on opposite corners of the cell: top left and bottom right when
            // flipped, otherwise top right and bottom left.
            const Point a = flip ? Point { x, y } : Point { x + cell, y };
            const Point b = flip ? Point { x + cell, y + cell } : Point { x, y + cell };
            const double start = flip ? 0 : kPi / 2;
            s.c.beginPath();
            // A radius of half a cell ends each arc at the middle of a side, so lines meet those
            // of the next cell whichever way either is turned.
            s.c.addArc(a, cell / 2, start, start + kPi / 2, false);
            s.c.strokePath();
            s.c.beginPath();
            s.c.addArc(b, cell / 2, start + kPi, start + 3 * kPi / 2, false);
            s.c.strokePath();
        }
}

void isometricCubes(Scene& s)
{
    const double r = s.h / (4 + s.variant % 3);
    // The same layout as in honeycomb, but at full radius, so the hexagons close up without gaps.
    const double dx = r * std::sqrt(3.0), dy = r * 1.5;
    const Color top = mix(s.second, Color::white(), 0.25), left = s.second, right = mix(s.second, s.p.deep, 0.5);
    for (int row = -1; row * dy < s.h + r; ++row)
        for (int column = -1; column * dx < s.w + r; ++column) {
            const Point c { column * dx + (row % 2 ? dx / 2 : 0), row * dy };
            const double hx = dx / 2, hy = r / 2;
            const bool accent = s.random.next() < 0.06;
            s.c.setFillColor(accent ? s.accent : top);
            // Each hexagon is split into three rhombi that meet at its centre c: the top, left and
            // right faces of a cube. An accent cube changes its top face alone.
            s.c.fill(polygon({ { c.x, c.y - r }, { c.x + hx, c.y - hy }, c, { c.x - hx, c.y - hy } }));
            s.c.setFillColor(left);
            s.c.fill(polygon({ { c.x - hx, c.y - hy }, c, { c.x, c.y + r }, { c.x - hx, c.y + hy } }));
            s.c.setFillColor(right);
            s.c.fill(polygon({ c, { c.x + hx, c.y - hy }, { c.x + hx, c.y + hy }, { c.x, c.y + r } }));
        }
}

using Family = void (*)(Scene&);
// A wallpaper's number picks its entry by position, so reordering this list changes the pattern
// behind existing numbers.
constexpr Family kFamilies[WallpaperPainter::kFamilyCount] = {
    mosaicTriangles, honeycomb, diagonalStripes, polkaDots, ripples, layeredWaves, zigzag, lowPoly, bokeh,
    confetti, fishScales, plaid, argyle, sunburst, softBlobs, terrazzo, truchet, isometricCubes,
};

}

void WallpaperPainter::paint(gfx::Context& context, gfx::Size size, int number)
{
    const int index = std::max(number, 1) - 1;
    // Number 20 gives index 19, so family 1, honeycomb, in round 1, with palette(1 * 3 + 1 * 7)
    // and, as 1 + 1 is even, the dark ground.
    const int family = index % kFamilyCount, round = index / kFamilyCount;
    // Stepping the palette by 7 gives every family a new palette each round.
    const Palette p = palette(family * 3 + round * 7);
    // Every other round of a family is light, so the set is not all dark.
    const bool light = (round + family) % 2 == 1;
    // Values are matched to Scene's fields by position, so a field added or moved there has to be
    // added or moved here too.
    Scene scene { context, size.width, size.height, p,
        light ? p.light : p.base, light ? p.base : p.light, p.accent, p.second, round, Random(uint32_t(number) * 97u + 5u) };
    context.save();
    // Laid down for all families, as some, such as honeycomb, leave gaps and count on it.
    context.setFillColor(scene.ground);
    context.fillRect({ 0, 0, size.width, size.height });
    kFamilies[family](scene);
    context.restore();
}

void WallpaperPainter::paintPreview(gfx::Context& context, gfx::Size size, int number)
{
    // The tile shows the middle of a card-sized wallpaper, as the cover
    // sizing on the card does.
    const gfx::Size card { 1050, 600 };
    // The larger ratio makes the card cover the tile. For a 200 by 200 tile it is 1/3: the card
    // becomes 350 by 200 and the shift of -75 crops both sides equally.
    const double scale = std::max(size.width / card.width, size.height / card.height);
    context.save();
    context.translate((size.width - card.width * scale) / 2, (size.height - card.height * scale) / 2);
    context.scale(scale, scale);
    // Families paint past the card's edges on purpose, to fill them completely; the clip cuts that
    // off.
    context.clipToRect({ 0, 0, card.width, card.height });
    // Painted at card size and shrunk by the transform, so the tile shows the same cells and
    // random draws as a wallpaper of 1050 by 600, not a pattern laid out for the tile.
    paint(context, card, number);
    context.restore();
}

}
