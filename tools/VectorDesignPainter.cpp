// Emblems and ornaments on a transparent ground ("vectorDesign<n>", "customVectorDesign<n>", "vectorQR<n>").
#include "tools/VectorDesignPainter.h"

#include "tools/DesignKit.h"

#include <algorithm>
#include <cmath>

namespace tools {

using gfx::Color;
using gfx::Point;
using gfx::Rect;
using namespace design;

namespace {

// A design is drawn around the origin in a box of radius 100 (the painter
// scales it to the picture), in an ink and an accent colour.
struct Mark {
    // All drawing goes through this one context, so a colour, line width or transform set here
    // stays in force until it is changed or a restore drops it.
    gfx::Context& c;
    Color ink, accent;
    // Counts finished rounds of the family table: seeds 1 to 25 give 0, 26 to 50 give 1. The
    // families take it modulo small numbers to choose counts and sizes.
    int variant;
    Random random;

    void circle(double cx, double cy, double r) { c.fillEllipse({ cx - r, cy - r, 2 * r, 2 * r }); }
    // The stroke straddles the radius, so the outer edge lies at r + width / 2: ring(92, 8)
    // reaches 96. The line width stays changed afterwards.
    void ring(double r, double width)
    {
        c.setLineWidth(width);
        c.strokeEllipse({ -r, -r, 2 * r, 2 * r });
    }
    // Shapes are drawn pointing up, towards negative y, and turned about the origin into place.
    // Without the restore the angles in the callers' loops would add up.
    void rotated(double angle, auto draw)
    {
        c.save();
        c.rotate(angle);
        draw();
        c.restore();
    }
};

void star(Mark& m)
{
    // Variant 0 gives 5 points and an inner value of 0.38, variant 5 gives 10 and 0.44. As the
    // moduli 6 and 4 differ, the same pair comes back after 12 rounds rather than 6.
    const int points = 5 + m.variant % 6;
    const double inner = 0.38 + 0.06 * (m.variant % 4);
    m.c.setFillColor(m.ink);
    m.c.fill(regularPolygon({ 0, 0 }, 96, points, 0, inner));
    m.c.setFillColor(m.accent);
    m.c.fill(regularPolygon({ 0, 0 }, 40, points, kPi / points, inner + 0.1));
}

void rosette(Mark& m)
{
    const int petals = 6 + m.variant % 7;
    const double width = 14 + 3 * (m.variant % 4);
    for (int i = 0; i < petals; ++i)
        m.rotated(2 * kPi * i / petals, [&] {
            // Colours alternate on odd variants; on even ones the condition is false for each
            // petal and the whole flower is ink.
            m.c.setFillColor(i % 2 && m.variant % 2 ? m.accent : m.ink);
            // A petal runs from 96 to 26 away from the centre and the middle disc has radius 18,
            // so a gap of 8 stays open and the silhouette keeps its parts.
            m.c.fillEllipse({ -width, -96, 2 * width, 70 });
        });
    m.c.setFillColor(m.accent);
    m.circle(0, 0, 18);
}

void mandala(Mark& m)
{
    // Kept even, because the star in the middle takes petals / 2 points: 10 petals give it 5.
    const int petals = 8 + 2 * (m.variant % 4);
    for (int i = 0; i < petals; ++i)
        m.rotated(2 * kPi * i / petals, [&] {
            m.c.setFillColor(m.ink);
            m.c.fill(polygon({ { 0, -97 }, { 14, -70 }, { 0, -58 }, { -14, -70 } }));
            m.c.setFillColor(m.accent);
            m.circle(0, -48, 6);
        });
    m.c.setStrokeColor(m.ink);
    // The ring covers 33.5 to 38.5, between the dots, which come in to 42, and the star, which
    // goes out to 26. Changing one of these radii closes or widens the gaps.
    m.ring(36, 5);
    m.c.setFillColor(m.ink);
    m.c.fill(regularPolygon({ 0, 0 }, 26, petals / 2, 0, 0.5));
}

void badge(Mark& m)
{
    const int corners = 6 + 2 * (m.variant % 3);
    m.c.setFillColor(m.ink);
    m.c.fill(regularPolygon({ 0, 0 }, 96, corners, kPi / corners));
    m.c.setStrokeColor(m.accent);
    m.c.setLineWidth(5);
    // Same corner count and turn as the filled shape, so this line runs parallel to its sides.
    m.c.stroke(regularPolygon({ 0, 0 }, 78, corners, kPi / corners));
    m.c.setFillColor(m.accent);
    m.c.fill(regularPolygon({ 0, 0 }, 40, 5, 0, 0.42));
}

void laurel(Mark& m)
{
    const int leaves = 7 + m.variant % 3;
    m.c.setFillColor(m.ink);
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < leaves; ++i) {
            // kPi / 2 points straight down, as y grows downwards. With 7 leaves the offsets run
            // from 0.35 to about 2.32 radians on each side, short of the kPi that would be the
            // top, so the wreath is open at both ends.
            const double angle = kPi / 2 + side * (0.35 + 2.3 * i / leaves);
            const Point at { 80 * std::cos(angle), 80 * std::sin(angle) };
            m.c.save();
            m.c.translate(at.x, at.y);
            m.c.rotate(angle + side * 0.5);
            m.c.fillEllipse({ -7, -22, 14, 30 });
            m.c.restore();
        }
    m.c.setFillColor(m.accent);
    m.c.fill(regularPolygon({ 0, -8 }, 34, 5, 0, 0.45));
}

void spiralArms(Mark& m)
{
    const int arms = 3 + m.variant % 4;
    for (int arm = 0; arm < arms; ++arm)
        for (int k = 0; k < 14; ++k) {
            // Dividing by 13 takes t from 0 to exactly 1 over the 14 dots. The last dot sits at
            // radius 86 with size 10 and so reaches 96, inside the box.
            const double t = k / 13.0;
            const double angle = 2 * kPi * arm / arms + t * 2.6;
            const double r = 12 + 74 * t;
            m.c.setFillColor(k % 5 == 4 ? m.accent : m.ink);
            m.circle(r * std::cos(angle), r * std::sin(angle), 3 + 7 * t);
        }
}

void rings(Mark& m)
{
    const int count = 3 + m.variant % 4;
    // The reach is offset + r + half the line width: 38 + 52 + 5 = 95. Raise one of them and
    // another has to shrink to stay in the box.
    const double offset = 38, r = 52;
    m.c.setLineWidth(10);
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * kPi * i / count - kPi / 2;
        m.c.setStrokeColor(i == 0 ? m.accent : m.ink);
        m.c.strokeEllipse({ offset * std::cos(angle) - r, offset * std::sin(angle) - r, 2 * r, 2 * r });
    }
}

void arrowBurst(Mark& m)
{
    const int arrows = 4 + m.variant % 5;
    for (int i = 0; i < arrows; ++i)
        m.rotated(2 * kPi * i / arrows, [&] {
            m.c.setFillColor(i % 2 ? m.accent : m.ink);
            // The shaft starts 30 from the centre, leaving 10 clear around the disc of radius 20.
            m.c.fill(polygon({ { -7, -30 }, { 7, -30 }, { 7, -66 }, { 20, -66 }, { 0, -96 }, { -20, -66 }, { -7, -66 } }));
        });
    m.c.setFillColor(m.ink);
    m.circle(0, 0, 20);
}

void branch(Mark& m)
{
    const int leaves = 5 + m.variant % 3;
    // Leaves reach past the stem's ends; the whole branch is kept in the box.
    m.c.scale(0.82, 0.82);
    m.c.setStrokeColor(m.ink);
    m.c.setLineWidth(6);
    m.c.setLineCap(gfx::LineCap::Round);
    m.c.beginPath();
    m.c.moveTo({ -20, 96 });
    m.c.curveTo({ -40, 40 }, { 40, -20 }, { 10, -96 });
    m.c.strokePath();
    for (int i = 0; i < leaves; ++i) {
        // The added 0.6 and 0.5 hold the leaves off the stem's ends: with 5 leaves t runs from
        // about 0.11 to 0.84.
        const double t = (i + 0.6) / (leaves + 0.5);
        // Leaves are placed by this formula, not read off the curve. At t = 0 it gives the stem's
        // foot, (-20, 96), and at t = 1 (10, -94), so a new stem shape needs new numbers here too.
        const Point at { -20 + t * 30 + 25 * std::sin(t * kPi), 96 - t * 190 };
        const int side = i % 2 ? 1 : -1;
        m.c.save();
        m.c.translate(at.x, at.y);
        m.c.rotate(side * 0.9);
        m.c.setFillColor(i % 3 == 2 ? m.accent : m.ink);
        // Both ellipses are 42 long and begin 2 away from the leaf's origin: 2 to 44 on the right,
        // -44 to -2 on the left.
        m.c.fillEllipse({ side > 0 ? 2.0 : -44.0, -10, 42, 20 });
        m.c.restore();
    }
}

// Two mirrored curves join the tip at 0.9 of size to the notch at -0.4. The control points lie as
// far out as 1.3, but the curve itself swings to about 0.76 of size on either side, so size 92 is
// roughly 70 each way.
gfx::Path heartPath(double size)
{
    gfx::Path heart;
    heart.moveTo({ 0, size * 0.9 });
    heart.curveTo({ -size * 1.3, size * 0.05 }, { -size * 0.7, -size * 1.0 }, { 0, -size * 0.4 });
    heart.curveTo({ size * 0.7, -size * 1.0 }, { size * 1.3, size * 0.05 }, { 0, size * 0.9 });
    heart.close();
    return heart;
}

void heart(Mark& m)
{
    m.c.setFillColor(m.ink);
    m.c.fill(heartPath(92));
    if (m.variant % 2) {
        m.c.setStrokeColor(m.accent);
        m.c.setLineWidth(6);
        m.c.stroke(heartPath(58));
    } else {
        m.c.setFillColor(m.accent);
        m.c.fill(heartPath(38));
    }
}

void sun(Mark& m)
{
    const int rays = 10 + 2 * (m.variant % 5);
    m.c.setFillColor(m.ink);
    for (int i = 0; i < rays; ++i)
        m.rotated(2 * kPi * i / rays, [&] { m.c.fill(polygon({ { -8, -56 }, { 0, -97 }, { 8, -56 } })); });
    m.circle(0, 0, 48);
    m.c.setFillColor(m.accent);
    m.circle(0, 0, 30);
}

void blocks(Mark& m)
{
    // A 3 by 3 grid of rounded squares with some left out, like a monogram;
    // bit i of the mask keeps square i.
    static constexpr int kMasks[] = { 0b111101111, 0b010111010, 0b111010111, 0b101111101,
        0b110111011, 0b011111110, 0b111111000 | 0b010, 0b100111111 };
    // Bits 0 to 2 are the top row and bit 4 the centre. Variant 1 has 0b010111010, which keeps 1,
    // 3, 4, 5 and 7 and makes a plus; the mask for variant 0 lacks bit 4 and so shows no accent
    // square.
    const int mask = kMasks[m.variant % 8];
    for (int i = 0; i < 9; ++i) {
        if (!((mask >> i) & 1))
            continue;
        // Squares of 54 on a pitch of 62 leave 8 between them and span -90 to 88.
        const double x = -90 + (i % 3) * 62, y = -90 + (i / 3) * 62;
        m.c.setFillColor(i == 4 ? m.accent : m.ink);
        m.c.fill(gfx::Path::roundedRect({ x, y, 54, 54 }, 10 + 4 * (m.variant % 3)));
    }
}

void waveEmblem(Mark& m)
{
    m.c.save();
    m.c.clipToPath(gfx::Path::ellipse({ -96, -96, 192, 192 }));
    const int bands = 4 + m.variant % 3;
    for (int band = 0; band < bands; ++band) {
        gfx::Path wave;
        const double top = -60 + band * 150.0 / bands;
        wave.moveTo({ -100, top });
        for (double x = -100; x <= 100; x += 8)
            wave.lineTo({ x, top + 12 * std::sin(x / 22 + band) });
        // The way back follows the same sine 16 lower, so a band is 16 thick at each x. Steps of 8
        // divide 200 evenly, which makes both passes use the same x values.
        for (double x = 100; x >= -100; x -= 8)
            wave.lineTo({ x, top + 16 + 12 * std::sin(x / 22 + band) });
        wave.close();
        m.c.setFillColor(band == 0 ? m.accent : m.ink);
        m.c.fill(wave);
    }
    // The clip has to go before the ring is stroked: the ring's outer edge, 92 + 4, lies right on
    // the clip's radius of 96.
    m.c.restore();
    m.c.setStrokeColor(m.ink);
    m.ring(92, 8);
}

void mountains(Mark& m)
{
    m.c.setStrokeColor(m.ink);
    m.ring(90, 9);
    m.c.save();
    // The ring's inner edge is at 85.5 and the clip at 80, so 5.5 stays clear between scene and
    // frame. The mountains run past the clip and are cut round by it.
    m.c.clipToPath(gfx::Path::ellipse({ -80, -80, 160, 160 }));
    m.c.setFillColor(m.accent);
    m.circle(28 - 10 * (m.variant % 3), -30, 18);
    m.c.setFillColor(m.ink);
    m.c.fill(polygon({ { -90, 80 }, { -30, -20.0 + 8 * (m.variant % 3) }, { 10, 30 }, { 40, 0 }, { 95, 80 } }));
    m.c.restore();
}

void flowerOfLife(Mark& m)
{
    const int petals = 6 + (m.variant % 2) * 2;
    const double r = 40;
    m.c.setStrokeColor(m.ink);
    m.c.setLineWidth(5);
    m.c.strokeEllipse({ -r, -r, 2 * r, 2 * r });
    for (int i = 0; i < petals; ++i) {
        const double angle = 2 * kPi * i / petals;
        // A circle whose centre is r away passes through the middle. With 6 petals the centres are
        // also r apart, so each circle runs through its neighbours' centres; with 8 they sit
        // closer.
        m.c.strokeEllipse({ r * std::cos(angle) - r, r * std::sin(angle) - r, 2 * r, 2 * r });
    }
    m.c.setStrokeColor(m.accent);
    m.ring(90, 6);
}

void nestedFrames(Mark& m)
{
    const int corners = 3 + m.variant % 4;
    for (int i = 0; i < 4; ++i) {
        m.c.setStrokeColor(i == 2 ? m.accent : m.ink);
        m.c.setLineWidth(8 - i);
        // Radii go 94, 72, 50, 28, and each frame turns a quarter of a corner step further: 0,
        // 22.5, 45 and 67.5 degrees for 4 corners.
        m.c.stroke(regularPolygon({ 0, 0 }, 94 - i * 22, corners, i * kPi / corners / 2));
    }
}

void halftone(Mark& m)
{
    const double step = 14 - m.variant % 3 * 2;
    for (double y = -96; y <= 96; y += step)
        for (double x = -96; x <= 96; x += step) {
            const double d = std::hypot(x, y);
            if (d > 94)
                continue;
            // Odd variants grow the dots outwards, even ones shrink them. The radius tops out at
            // 0.45 of the step, so neighbouring dots never touch.
            const double r = step * 0.45 * (m.variant % 2 ? d / 94 : 1 - d / 110);
            if (r < 0.8)
                continue;
            m.c.setFillColor(y < -40 + 10 * (m.variant % 4) && x > 0 ? m.accent : m.ink);
            m.circle(x, y, r);
        }
}

void crescents(Mark& m)
{
    // Each crescent is a disc less a smaller disc inside it touching its edge.
    const int count = 3 + m.variant % 3;
    for (int i = 0; i < count; ++i)
        m.rotated(2 * kPi * i / count, [&] {
            gfx::Path moon;
            moon.addEllipse({ -46, -96, 92, 92 });
            moon.addEllipse({ -46 + 22, -96 + 6, 74, 74 });
            m.c.setFillColor(i == 0 ? m.accent : m.ink);
            // Even-odd filling leaves the area shared by the two discs empty. Painting the smaller
            // disc over the larger would need a ground colour, and the ground is transparent.
            m.c.fill(moon, gfx::FillRule::EvenOdd);
        });
}

void crown(Mark& m)
{
    const int spikes = 3 + m.variant % 3;
    gfx::Path path;
    path.moveTo({ -90, 60 });
    path.lineTo({ -90, -40 });
    // Each pass goes down to a notch at y = 0 and up to the next peak, so 3 spikes make 4 peaks,
    // at x = -90, -30, 30 and 90. That is why the loop for the dots runs to i <= spikes.
    for (int i = 0; i < spikes; ++i) {
        const double x0 = -90 + 180.0 * i / spikes, x1 = -90 + 180.0 * (i + 1) / spikes;
        path.lineTo({ (x0 + x1) / 2, 0 });
        path.lineTo({ x1, i % 2 ? -40.0 : -50.0 });
    }
    path.lineTo({ 90, 60 });
    path.close();
    m.c.setFillColor(m.ink);
    m.c.fill(path);
    m.c.fillRect({ -90, 70, 180, 18 });
    m.c.setFillColor(m.accent);
    for (int i = 0; i <= spikes; ++i)
        m.circle(-90 + 180.0 * i / spikes, -55, 9);
    m.circle(0, 35, 10);
}

void bolt(Mark& m)
{
    m.c.setFillColor(m.ink);
    if (m.variant % 2)
        m.c.fill(regularPolygon({ 0, 0 }, 96, 6));
    else
        m.circle(0, 0, 96);
    m.c.setFillColor(m.accent);
    m.c.fill(polygon({ { 14, -80 }, { -44, 10 }, { -4, 10 }, { -18, 80 }, { 44, -14 }, { 4, -14 } }));
}

void gem(Mark& m)
{
    const double top = -60, girdle = -20.0 + 4 * (m.variant % 3);
    m.c.setFillColor(m.ink);
    m.c.fill(polygon({ { -60, top }, { 60, top }, { 96, girdle }, { 0, 92 }, { -96, girdle } }));
    m.c.setFillColor(m.accent);
    m.c.fill(polygon({ { -30, top + 8 }, { 30, top + 8 }, { 44, girdle - 6 }, { -44, girdle - 6 } }));
    m.c.setStrokeColor(m.accent);
    m.c.setLineWidth(4);
    // The facet lines start 4 below the girdle and meet at y = 80, 12 short of the tip.
    for (double x : { -44.0, 0.0, 44.0 }) {
        m.c.beginPath();
        m.c.moveTo({ x, girdle + 4 });
        m.c.lineTo({ 0, 80 });
        m.c.strokePath();
    }
}

void snowflake(Mark& m)
{
    const int arms = 6 + (m.variant % 2) * 2;
    m.c.setStrokeColor(m.ink);
    m.c.setLineWidth(9);
    m.c.setLineCap(gfx::LineCap::Round);
    for (int i = 0; i < arms; ++i)
        m.rotated(2 * kPi * i / arms, [&] {
            m.c.beginPath();
            m.c.moveTo({ 0, 0 });
            m.c.lineTo({ 0, -90 });
            // Each moveTo opens a new piece of the same path, so the arm and its four twigs go
            // down in one stroke.
            for (double at : { -40.0, -64.0 }) {
                m.c.moveTo({ 0, at });
                m.c.lineTo({ -20, at - 20 });
                m.c.moveTo({ 0, at });
                m.c.lineTo({ 20, at - 20 });
            }
            m.c.strokePath();
        });
    m.c.setFillColor(m.accent);
    m.c.fill(regularPolygon({ 0, 0 }, 20, arms));
}

void compass(Mark& m)
{
    m.c.setStrokeColor(m.ink);
    m.ring(70, 6);
    const int points = 4 * (1 + m.variant % 2);
    for (int i = 0; i < points; ++i)
        m.rotated(2 * kPi * i / points, [&] {
            // With 8 points the odd ones end at 62, inside the ring at 70; with 4 they all reach
            // 96.
            const double length = i % 2 && points == 8 ? 62 : 96;
            m.c.setFillColor(m.ink);
            m.c.fill(polygon({ { 0, -length }, { 12, -12 }, { 0, 0 } }));
            // The left half is fainter, so a point still looks folded when the design is
            // recoloured by alpha alone. Point 0, at the top, takes the accent instead.
            m.c.setFillColor(i == 0 ? m.accent : m.ink.withAlpha(0.6));
            m.c.fill(polygon({ { 0, -length }, { -12, -12 }, { 0, 0 } }));
        });
}

void infinity(Mark& m)
{
    m.c.setStrokeColor(m.ink);
    m.c.setLineWidth(14);
    m.c.setLineCap(gfx::LineCap::Round);
    m.c.beginPath();
    const double a = 88, tilt = 0.1 * (m.variant % 4);
    // Step 120 lands on the starting point again and closes the loop. The curve is a lemniscate:
    // at a quarter turn cos(t) is 0, so it passes through the origin, where the accent dot covers
    // the crossing.
    for (int k = 0; k <= 120; ++k) {
        const double t = 2 * kPi * k / 120;
        const double d = 1 + std::sin(t) * std::sin(t);
        const Point p { a * std::cos(t) / d, a * std::sin(t) * std::cos(t) / d };
        const Point rotated { p.x * std::cos(tilt) - p.y * std::sin(tilt), p.x * std::sin(tilt) + p.y * std::cos(tilt) };
        if (k == 0)
            m.c.moveTo(rotated);
        else
            m.c.lineTo(rotated);
    }
    m.c.strokePath();
    m.c.setFillColor(m.accent);
    m.circle(0, 0, 10);
}

void shield(Mark& m)
{
    gfx::Path path;
    path.moveTo({ 0, -96 });
    path.lineTo({ 80, -70 });
    path.curveTo({ 80, 10 }, { 50, 60 }, { 0, 96 });
    // The left side goes back up through the right side's control points in reverse order with x
    // negated. Change both curves together or the halves stop mirroring each other.
    path.curveTo({ -50, 60 }, { -80, 10 }, { -80, -70 });
    path.close();
    m.c.setFillColor(m.ink);
    m.c.fill(path);
    m.c.setFillColor(m.accent);
    if (m.variant % 2)
        m.c.fill(polygon({ { -10, -70 }, { 10, -70 }, { 10, 70 }, { -10, 70 } }));
    else
        m.c.fill(regularPolygon({ 0, -5 }, 36, 5, 0, 0.45));
}

using Family = void (*)(Mark&);
// The order fixes which design a seed gets, so moving an entry changes designs already in use by
// number. Fewer entries than kFamilyCount would still compile and leave null pointers for paint to
// call.
constexpr Family kFamilies[VectorDesignPainter::kFamilyCount] = {
    star, rosette, mandala, badge, laurel, spiralArms, rings, arrowBurst, branch, heart, sun, blocks,
    waveEmblem, mountains, flowerOfLife, nestedFrames, halftone, crescents, crown, bolt, gem, snowflake, compass, shield, infinity,
};

void paintFrame(Mark& m, int style)
{
    m.c.setStrokeColor(m.ink);
    m.c.setFillColor(m.ink);
    m.c.setLineCap(gfx::LineCap::Round);
    switch (style) {
    case 0: // a ring of dots
        for (int i = 0; i < 28; ++i) {
            const double angle = 2 * kPi * i / 28;
            // Dots 0, 7, 14 and 21 are the larger ones and fall on the right, bottom, left and
            // top.
            m.circle(92 * std::cos(angle), 92 * std::sin(angle), i % 7 == 0 ? 6 : 3.5);
        }
        break;
    case 1: // a double ring
        m.ring(94, 4);
        m.ring(84, 2);
        break;
    case 2: // a ring broken into arcs
        m.c.setLineWidth(6);
        for (int i = 0; i < 4; ++i) {
            m.c.beginPath();
            // Trimming 0.2 radians from both ends of each quarter leaves gaps of 0.4, about 23
            // degrees, which the round caps narrow a little.
            m.c.addArc({ 0, 0 }, 91, kPi / 2 * i + 0.2, kPi / 2 * (i + 1) - 0.2, false);
            m.c.strokePath();
        }
        break;
    case 3: // a ring with ticks
        m.ring(86, 3);
        m.c.setLineWidth(3);
        for (int i = 0; i < 36; ++i)
            m.rotated(2 * kPi * i / 36, [&] {
                m.c.beginPath();
                m.c.moveTo({ 0, -90 });
                m.c.lineTo({ 0, i % 3 ? -94.0 : -97.0 });
                m.c.strokePath();
            });
        break;
    case 4: // a hexagon
        m.c.setLineWidth(5);
        m.c.stroke(regularPolygon({ 0, 0 }, 94, 6, kPi / 6));
        break;
    default: // a square standing on its corner
        m.c.setLineWidth(5);
        m.c.stroke(regularPolygon({ 0, 0 }, 95, 4));
        break;
    }
}

void paintMark(gfx::Context& context, gfx::Size size, int seed, auto family)
{
    // Seeds below 1 count as 1. Seed 30 gives index 29, variant 1 and palette(29 * 3 + 1), which
    // is palette(88).
    const int index = std::max(seed, 1) - 1;
    const Palette p = palette(index * 3 + index / VectorDesignPainter::kFamilyCount);
    Mark mark { context, p.deep, p.accent, index / VectorDesignPainter::kFamilyCount, Random(uint32_t(seed) + 31u) };
    context.save();
    // The design's box of radius 100 fills the picture less a clear margin.
    const double scale = std::min(size.width, size.height) * 0.45 / 100;
    // Moving comes before scaling, so the offset is in picture units. On a 200 by 100 picture the
    // scale is 0.45 and the box reaches 45 from the centre, leaving 5 clear above and below.
    context.translate(size.width / 2, size.height / 2);
    context.scale(scale, scale);
    if (mark.variant < 2) {
        family(mark);
    } else {
        // Later rounds of a family sit inside a frame of their own, so no
        // two designs share a silhouette.
        mark.c.save();
        // A family may leave the context changed; branch, for one, scales it and does not undo
        // that. This inner save and restore drops such changes, so the frame is drawn at full size
        // around a design whose 96 has shrunk to about 71.
        mark.c.scale(0.74, 0.74);
        family(mark);
        mark.c.restore();
        // Variant 2, seeds 51 to 75, gets frame 0; after frame 5 the styles start again.
        paintFrame(mark, (mark.variant - 2) % 6);
    }
    context.restore();
}

// The modules are random and encode nothing; a given seed repeats its pattern. Cells are sized
// from the width alone, so the box has to be square.
void qrModules(gfx::Context& c, Rect box, int seed, const Color& ink, const Color& accent)
{
    const int modules = 15;
    const double cell = box.width() / modules;
    Random random(uint32_t(seed) * 13u + 3u);
    auto finder = [&](int x, int y) { return (x < 5 && y < 5) || (x >= modules - 5 && y < 5) || (x < 5 && y >= modules - 5); };
    c.setFillColor(ink);
    // The finder test comes first and skips the random draw for cells in the three 5 by 5 corners.
    // Changing those corners therefore shifts the pattern in the cells after them.
    for (int y = 0; y < modules; ++y)
        for (int x = 0; x < modules; ++x)
            if (!finder(x, y) && random.next() < 0.5)
                c.fill(gfx::Path::roundedRect({ box.origin.x + x * cell + 1, box.origin.y + y * cell + 1, cell - 2, cell - 2 }, cell * 0.25));
    for (auto [fx, fy] : { std::pair { 0, 0 }, std::pair { modules - 5, 0 }, std::pair { 0, modules - 5 } }) {
        const Rect outer { box.origin.x + fx * cell, box.origin.y + fy * cell, cell * 5, cell * 5 };
        c.setStrokeColor(ink);
        c.setLineWidth(cell * 0.9);
        c.stroke(gfx::Path::roundedRect(outer.insetBy(cell * 0.45, cell * 0.45), cell));
        c.setFillColor(accent);
        c.fill(gfx::Path::roundedRect(outer.insetBy(cell * 1.6, cell * 1.6), cell * 0.4));
    }
}

void previewGround(gfx::Context& context, gfx::Size size, int seed)
{
    const Palette p = palette(seed);
    context.setFillColor(mix(p.light, Color::white(), 0.5));
    context.fillRect({ 0, 0, size.width, size.height });
}

}

// Seed 27 gives 26 % 25 = 1, the rosette, and paintMark works out variant 1 from the same seed.
void VectorDesignPainter::paint(gfx::Context& context, gfx::Size size, int seed)
{
    paintMark(context, size, seed, kFamilies[size_t((std::max(seed, 1) - 1) % kFamilyCount)]);
}

void VectorDesignPainter::paintQrEmblem(gfx::Context& context, gfx::Size size, int style)
{
    const Palette p = palette(style == 1 ? 0 : 4);
    // The style doubles as the seed. Styles 1 and 2 give variant 0, so no frame is added, and the
    // colours paintMark chose are replaced before anything is drawn.
    paintMark(context, size, style, [&](Mark& m) {
        m.ink = p.deep;
        m.accent = p.accent;
        if (style == 1) {
            // Corner brackets around the code: "scan here".
            m.c.setStrokeColor(m.ink);
            m.c.setLineWidth(9);
            m.c.setLineCap(gfx::LineCap::Round);
            for (int corner = 0; corner < 4; ++corner)
                m.rotated(kPi / 2 * corner, [&] {
                    m.c.beginPath();
                    m.c.moveTo({ -94, -54 });
                    m.c.lineTo({ -94, -94 });
                    m.c.lineTo({ -54, -94 });
                    m.c.strokePath();
                });
            qrModules(m.c, { -70, -70, 140, 140 }, style, m.ink, m.accent);
        } else {
            m.c.setFillColor(m.ink);
            m.circle(0, 0, 98);
            m.c.setFillColor(Color::white());
            // The half diagonal of this square is about 88, so it fits in the disc of 98. The code
            // inside spans 108 of its 124, which leaves a plain border of 8.
            m.c.fill(gfx::Path::roundedRect({ -62, -62, 124, 124 }, 12));
            qrModules(m.c, { -54, -54, 108, 108 }, style, m.ink, m.accent);
        }
    });
}

void VectorDesignPainter::paintPreview(gfx::Context& context, gfx::Size size, int seed)
{
    // The ground goes first because the design does not cover it. Its tint comes from
    // palette(seed), a different index from the one paintMark uses for the design.
    previewGround(context, size, seed);
    paint(context, size, seed);
}

void VectorDesignPainter::paintQrPreview(gfx::Context& context, gfx::Size size, int style)
{
    previewGround(context, size, style);
    paintQrEmblem(context, size, style);
}

}
