// Draws the program's artwork reproducibly: card backgrounds, logos, QR style previews, checker boards.
#include "tools/ArtworkPainter.h"
#include "platform/gfx/Contrast.h"

#include "tools/DesignKit.h"

#include "platform/gfx/Color.h"
#include "platform/gfx/Gradient.h"
#include "platform/gfx/ImageContext.h"
#include "platform/gfx/Path.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace tools {

using gfx::Color;
using gfx::Point;
using gfx::Rect;

namespace {

using design::kPi;
using design::Palette;
using design::palette;
using design::Random;

void fillPolygon(gfx::Context& context, std::initializer_list<Point> points)
{
    gfx::Path path;
    bool first = true;
    for (Point point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    path.close();
    context.fill(path);
}

void paintMotif(gfx::Context& context, double w, double h, int motif, const Palette& p, Random& random, bool back)
{
    const Color accent = back ? p.accent.withAlpha(0.55) : p.accent;
    switch (motif) {
    case 0: // diagonal bands across the right side
        for (int i = 0; i < 3; ++i) {
            context.setFillColor(i == 1 ? accent : p.light.withAlpha(0.12 + 0.08 * i));
            double x = w * (0.55 + 0.12 * i);
            fillPolygon(context, { { x, 0 }, { x + w * 0.08, 0 }, { x - w * 0.12, h }, { x - w * 0.2, h } });
        }
        break;
    case 1: // layered waves along the bottom
        for (int i = 0; i < 3; ++i) {
            gfx::Path wave;
            double top = h * (0.62 + 0.1 * i);
            wave.moveTo({ 0, top });
            wave.curveTo({ w * 0.3, top - h * 0.18 }, { w * 0.6, top + h * 0.18 }, { w, top - h * 0.05 });
            wave.lineTo({ w, h });
            wave.lineTo({ 0, h });
            wave.close();
            context.setFillColor(i == 2 ? accent : p.light.withAlpha(0.15 + 0.1 * i));
            context.fill(wave);
        }
        break;
    case 2: // overlapping circles in a corner
        for (int i = 0; i < 5; ++i) {
            double r = h * random.range(0.15, 0.45);
            double cx = w * random.range(0.7, 1.0), cy = h * random.range(0.0, 0.4);
            context.setFillColor(i % 2 ? accent.withAlpha(0.6) : p.light.withAlpha(0.14));
            context.fillEllipse({ cx - r, cy - r, 2 * r, 2 * r });
        }
        break;
    case 3: // pinstripes with an accent rule
        context.setStrokeColor(p.light.withAlpha(0.08));
        context.setLineWidth(2);
        for (double x = -h; x < w; x += 18) {
            context.beginPath();
            context.moveTo({ x, h });
            context.lineTo({ x + h, 0 });
            context.strokePath();
        }
        context.setFillColor(accent);
        context.fillRect({ 0, h * 0.78, w, h * 0.035 });
        break;
    case 4: // a side panel
        context.setFillColor(p.light);
        context.fillRect({ w * 0.62, 0, w * 0.38, h });
        context.setFillColor(accent);
        context.fillRect({ w * 0.6, 0, w * 0.02, h });
        break;
    case 5: // geometric triangles in the corners
        for (int i = 0; i < 6; ++i) {
            double s = h * random.range(0.2, 0.5);
            double x = i < 3 ? w - s * (i + 1) * 0.7 : s * (i - 3) * 0.7;
            double y = i < 3 ? 0 : h;
            context.setFillColor(i % 3 == 0 ? accent : p.light.withAlpha(0.1 + 0.05 * i));
            fillPolygon(context, { { x, y }, { x + s, y }, { x + s / 2, i < 3 ? y + s : y - s } });
        }
        break;
    case 6: // a dot grid fading to the left
        for (double y = 30; y < h; y += 36)
            for (double x = w * 0.4; x < w; x += 36) {
                double fade = (x - w * 0.4) / (w * 0.6);
                context.setFillColor(accent.withAlpha(0.15 + 0.7 * fade));
                context.fillEllipse({ x - 5, y - 5, 10, 10 });
            }
        break;
    case 7: // concentric arcs from the lower right
        context.setLineWidth(h * 0.025);
        for (int i = 1; i <= 7; ++i) {
            context.setStrokeColor(i % 3 == 0 ? accent : p.light.withAlpha(0.18));
            double r = h * 0.16 * i;
            context.strokeEllipse({ w - r, h - r, 2 * r, 2 * r });
        }
        break;
    case 8: // chevrons
        context.setLineWidth(h * 0.05);
        context.setLineJoin(gfx::LineJoin::Miter);
        for (int i = 0; i < 4; ++i) {
            context.setStrokeColor(i == 0 ? accent : p.light.withAlpha(0.12));
            double x = w * (0.6 + 0.09 * i);
            context.beginPath();
            context.moveTo({ x, -10 });
            context.lineTo({ x + h * 0.3, h / 2 });
            context.lineTo({ x, h + 10 });
            context.strokePath();
        }
        break;
    default: { // split with a soft accent glow
        gfx::Gradient glow({ accent.withAlpha(0.8), accent.withAlpha(0) });
        context.drawRadialGradient(glow, { w * 0.85, h * 0.2 }, 0, { w * 0.85, h * 0.2 }, h * 0.9);
        context.setFillColor(p.deep.withAlpha(0.5));
        fillPolygon(context, { { 0, h * 0.55 }, { w, h * 0.85 }, { w, h }, { 0, h } });
        break;
    }
    }
}

// Some premade layouts set dark texts on designs that other layouts use
// for light texts (the layouts' colours are fixed): these designs get a
// ground the texts read on, where they stand. A light ground carries dark
// texts; a middle one (WCAG luminance about 0.2) carries dark and white
// texts alike at about 4:1, where one layout's dark text meets another's
// white picture. Areas are fractions of the card.
enum class TextTone { Light, Middle };
struct TextGround {
    int number;
    bool back;
    TextTone tone;
    Rect area;
};
constexpr TextGround kTextGrounds[] = {
    { 1, true, TextTone::Light, { 0, 0, 0.45, 1 } },
    { 11, false, TextTone::Middle, { 0, 0, 1, 0.62 } },
    { 11, true, TextTone::Light, { 0, 0, 0.43, 1 } },
    { 59, false, TextTone::Light, { 0, 0.5, 1, 0.26 } },
    { 76, false, TextTone::Light, { 0, 0, 1, 1 } },
    { 76, true, TextTone::Light, { 0, 0, 1, 1 } },
};

// The palette's light tone, whitened for a light ground, or taken down
// towards its deep tone until it reaches the middle luminance.
Color textGroundColour(const Palette& p, TextTone tone)
{
    Color light = design::mix(p.light, Color::white(), 0.35);
    if (tone == TextTone::Light)
        return light;
    double low = 0, high = 1;
    for (int step = 0; step < 20; ++step) {
        double amount = (low + high) / 2;
        (gfx::relativeLuminance(design::mix(light, p.deep, amount)) > 0.2 ? low : high) = amount;
    }
    return design::mix(light, p.deep, low);
}

void paintTextGrounds(gfx::Context& context, double w, double h, int number, bool back, const Palette& p)
{
    for (const auto& ground : kTextGrounds) {
        if (ground.number != number || ground.back != back)
            continue;
        Rect area { ground.area.minX() * w, ground.area.minY() * h, ground.area.width() * w, ground.area.height() * h };
        // Nearly opaque: the design's motif still shows faintly through.
        context.setFillColor(textGroundColour(p, ground.tone).withAlpha(0.9));
        context.fillRect(area);
    }
}

}

void ArtworkPainter::paintBackground(gfx::Context& context, gfx::Size size, int number, bool back)
{
    const int design = number - 1;
    const int motif = design % 10;
    // Designs ten apart share a motif; the palette steps on by seven every
    // twenty designs so those never share their colours too.
    const Palette p = palette(design + 7 * (design / 20));
    const double w = size.width, h = size.height;
    Random random(uint32_t(number) * (back ? 7919u : 1u));
    context.save();
    // Light designs on every third number so the set is not all dark.
    const bool light = design % 3 == 2;
    Palette used = light ? Palette { p.light, p.light, p.accent, p.base, p.second } : p;
    gfx::Gradient ground({ used.base, used.deep });
    context.drawLinearGradient(ground, { 0, 0 }, { w, h });
    if (back) {
        // The back keeps the palette with a quieter version of the motif,
        // drawn apart and laid over the ground at once: fading each shape
        // on its own would composite the whole card per shape.
        gfx::ImageContext motifLayer(size, false, 1);
        paintMotif(motifLayer.context(), w, h, (motif + 5) % 10, used, random, true);
        context.setAlpha(0.6);
        context.drawImage(motifLayer.image(), Rect { 0, 0, w, h });
    } else {
        paintMotif(context, w, h, motif, used, random, false);
    }
    paintTextGrounds(context, w, h, number, back, used);
    context.restore();
}

void ArtworkPainter::paintLogo(gfx::Context& context, gfx::Size size, int seed)
{
    const Palette p = palette(seed * 5);
    const double s = std::min(size.width, size.height);
    Random random(uint32_t(seed) + 99);
    context.save();
    context.translate(size.width / 2, size.height / 2);
    const int shape = seed % 6;
    const int petals = 3 + seed % 5;
    switch (shape) {
    case 0: // petals around a centre
        for (int i = 0; i < petals; ++i) {
            context.save();
            context.rotate(2 * kPi * i / petals);
            context.setFillColor(i % 2 ? p.accent : p.base);
            context.fillEllipse({ -s * 0.1, -s * 0.45, s * 0.2, s * 0.38 });
            context.restore();
        }
        break;
    case 1: // a ring with an inner mark
        context.setStrokeColor(p.base);
        context.setLineWidth(s * 0.08);
        context.strokeEllipse({ -s * 0.4, -s * 0.4, s * 0.8, s * 0.8 });
        context.setFillColor(p.accent);
        fillPolygon(context, { { 0, -s * 0.22 }, { s * 0.2, s * 0.15 }, { -s * 0.2, s * 0.15 } });
        break;
    case 2: // stacked bars
        for (int i = 0; i < 4; ++i) {
            context.setFillColor(i % 2 ? p.accent : p.base);
            double bw = s * random.range(0.35, 0.8);
            context.fill(gfx::Path::roundedRect({ -bw / 2, -s * 0.4 + i * s * 0.21, bw, s * 0.15 }, s * 0.05));
        }
        break;
    case 3: // a hexagon badge
    {
        gfx::Path hexagon;
        for (int i = 0; i < 6; ++i) {
            Point corner { s * 0.44 * std::cos(kPi / 3 * i - kPi / 2), s * 0.44 * std::sin(kPi / 3 * i - kPi / 2) };
            if (i == 0)
                hexagon.moveTo(corner);
            else
                hexagon.lineTo(corner);
        }
        hexagon.close();
        context.setFillColor(p.base);
        context.fill(hexagon);
        context.setFillColor(p.accent);
        context.fillEllipse({ -s * 0.15, -s * 0.15, s * 0.3, s * 0.3 });
        break;
    }
    case 4: // interlocking squares
        context.rotate(kPi / 4);
        context.setFillColor(p.base.withAlpha(0.9));
        context.fillRect({ -s * 0.32, -s * 0.32, s * 0.4, s * 0.4 });
        context.setFillColor(p.accent.withAlpha(0.9));
        context.fillRect({ -s * 0.08, -s * 0.08, s * 0.4, s * 0.4 });
        break;
    default: // a star
    {
        gfx::Path star;
        const int points = petals + 2;
        for (int i = 0; i < points * 2; ++i) {
            double r = i % 2 ? s * 0.18 : s * 0.45;
            Point vertex { r * std::cos(kPi * i / points - kPi / 2), r * std::sin(kPi * i / points - kPi / 2) };
            if (i == 0)
                star.moveTo(vertex);
            else
                star.lineTo(vertex);
        }
        star.close();
        context.setFillColor(seed % 2 ? p.accent : p.base);
        context.fill(star);
        break;
    }
    }
    context.restore();
}

void ArtworkPainter::paintCheckerboard(gfx::Context& context, gfx::Size size, bool brighter)
{
    const double cell = size.width / 4;
    for (int y = 0; y * cell < size.height; ++y)
        for (int x = 0; x * cell < size.width; ++x) {
            bool dark = (x + y) % 2;
            context.setFillColor(Color::grey(dark ? (brighter ? 0.9 : 0.8) : 1.0));
            context.fillRect({ x * cell, y * cell, cell, cell });
        }
}

void ArtworkPainter::paintColorWheel(gfx::Context& context, gfx::Size size)
{
    // Hue goes round counter-clockwise from the right (angle 0 = red), full
    // saturation at the rim and white at the centre.
    const Point centre { size.width / 2, size.height / 2 };
    const double radius = std::min(size.width, size.height) / 2;
    const int segments = 360;
    for (int i = 0; i < segments; ++i) {
        double a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1.5) / segments;
        context.setFillColor(Color::hsb(double(i) / segments, 1, 1));
        fillPolygon(context, { centre, { centre.x + radius * std::cos(a0), centre.y - radius * std::sin(a0) },
                                  { centre.x + radius * std::cos(a1), centre.y - radius * std::sin(a1) } });
    }
    gfx::Gradient whiteCentre({ Color::white(), Color::white().withAlpha(0) });
    context.save();
    context.clipToPath(gfx::Path::ellipse({ centre.x - radius, centre.y - radius, 2 * radius, 2 * radius }));
    context.drawRadialGradient(whiteCentre, centre, 0, centre, radius);
    context.restore();
}

void ArtworkPainter::paintEmptyCard(gfx::Context& context, gfx::Size size)
{
    context.setFillColor(Color::white());
    context.fillRect({ 0, 0, size.width, size.height });
}

void ArtworkPainter::paintScreenBackdrop(gfx::Context& context, gfx::Size size)
{
    gfx::Gradient ground({ Color::rgb8(64, 80, 109), Color::rgb8(52, 66, 92) });
    context.drawLinearGradient(ground, { 0, 0 }, { 0, size.height });
}

}
