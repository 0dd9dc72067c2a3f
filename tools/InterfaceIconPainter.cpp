// Interface icons drawn from words in their resource names, on a 24-unit grid.
#include "tools/ArtworkPainter.h"

#include "platform/gfx/Color.h"
#include "platform/gfx/Gradient.h"
#include "platform/gfx/Path.h"

#include <cmath>
#include <numbers>

// Interface icons: a glyph chosen from words in the resource name, drawn in
// a 24-unit grid scaled to the icon. "-highlighted" and "-modern" variants
// change the ink; "inactive" ones are grey; landscape ones match portrait.
namespace tools {

using gfx::Color;
using gfx::Point;
using gfx::Rect;

namespace {

constexpr double kPi = std::numbers::pi;

bool has(const std::string& name, const char* word) { return name.find(word) != std::string::npos; }

void line(gfx::Context& context, Point from, Point to)
{
    context.beginPath();
    context.moveTo(from);
    context.lineTo(to);
    context.strokePath();
}

void polyline(gfx::Context& context, std::initializer_list<Point> points, bool closed = false)
{
    context.beginPath();
    bool first = true;
    for (Point point : points) {
        if (first)
            context.moveTo(point);
        else
            context.lineTo(point);
        first = false;
    }
    if (closed)
        context.closePath();
    context.strokePath();
}

void eye(gfx::Context& context, bool crossed)
{
    context.beginPath();
    context.moveTo({ 2, 12 });
    context.quadCurveTo({ 12, 2 }, { 22, 12 });
    context.quadCurveTo({ 12, 22 }, { 2, 12 });
    context.strokePath();
    context.fillEllipse({ 9, 9, 6, 6 });
    if (crossed)
        line(context, { 4, 20 }, { 20, 4 });
}

void padlock(gfx::Context& context, bool open)
{
    context.fill(gfx::Path::roundedRect({ 5, 11, 14, 10 }, 2));
    // The shackle; an open lock lifts it and frees its right leg.
    const double lift = open ? 2.5 : 0;
    context.beginPath();
    context.moveTo({ 7.5, 11 });
    context.lineTo({ 7.5, 8.5 - lift });
    context.curveTo({ 7.5, 3 - lift }, { 16.5, 3 - lift }, { 16.5, 8.5 - lift });
    if (!open)
        context.lineTo({ 16.5, 11 });
    context.strokePath();
}

void arrow(gfx::Context& context, bool left)
{
    double d = left ? 1 : -1;
    polyline(context, { { 12 + 4 * d, 5 }, { 12 - 3 * d, 12 }, { 12 + 4 * d, 19 } });
}

void curvedArrow(gfx::Context& context, bool clockwise)
{
    context.save();
    if (!clockwise) {
        context.translate(24, 0);
        context.scale(-1, 1);
    }
    context.beginPath();
    context.addArc({ 12, 13 }, 7, kPi, kPi * 1.9, false);
    context.strokePath();
    polyline(context, { { 15, 4 }, { 19, 6.5 }, { 16, 10 } });
    context.restore();
}

// Pictures that screens stretch or use as masks rather than show as
// glyphs; each is drawn at its own pixel size. False for every other name.
bool paintStretchablePart(gfx::Context& context, gfx::Size size, const std::string& name)
{
    const double w = size.width, h = size.height;
    if (name == "row") {
        // A file row: white where it is stretched (its top), greying
        // slightly towards the bottom, the same all the way across.
        context.setFillColor(Color::white());
        context.fillRect({ 0, 0, w, h });
        gfx::Gradient shade({ { 0, Color::white() }, { 1, Color::grey(0.95) } });
        context.save();
        context.clipToRect({ 0, h * 0.25, w, h * 0.75 });
        context.drawLinearGradient(shade, { 0, h * 0.25 }, { 0, h });
        context.restore();
        return true;
    }
    if (name == "unlockFade") {
        // A mask that is solid in the middle and fades out towards both ends.
        gfx::Gradient fade({ { 0, Color::black().withAlpha(0) }, { 0.2, Color::black() }, { 0.8, Color::black() },
            { 1, Color::black().withAlpha(0) } });
        context.drawLinearGradient(fade, { 0, 0 }, { w, 0 });
        return true;
    }
    if (name == "blend_button") {
        // A light pill whose round ends fit inside its 16-point caps.
        const double unit = h / 26;
        auto pill = gfx::Path::roundedRect(Rect { 0, 0, w, h }.insetBy(unit, unit), h / 2 - unit);
        context.setFillColor(Color::grey(0.96));
        context.fill(pill);
        context.setStrokeColor(Color::grey(0.7));
        context.setLineWidth(unit * 2);
        context.stroke(pill);
        return true;
    }
    return false;
}

// The home screen's header band (a wide picture): a few faint cards tilted
// at either end, the middle left free for the looping animation over it.
void homeHeaderBand(gfx::Context& context, gfx::Size size)
{
    const double h = size.height, cardW = h * 0.7, cardH = cardW / 1.75;
    struct Card {
        double x, y, turn, alpha;
    };
    const Card cards[] = { { 0.08, 0.35, -0.25, 0.10 }, { 0.2, 0.62, 0.15, 0.07 }, { 0.92, 0.4, 0.25, 0.10 }, { 0.8, 0.66, -0.12, 0.07 } };
    for (const auto& card : cards) {
        context.save();
        context.translate(size.width * card.x, h * card.y);
        context.rotate(card.turn);
        context.setFillColor(Color::white().withAlpha(card.alpha));
        context.fill(gfx::Path::roundedRect({ -cardW / 2, -cardH / 2, cardW, cardH }, cardH * 0.08));
        context.restore();
    }
}

}

void ArtworkPainter::paintInterfaceIcon(gfx::Context& context, gfx::Size size, const std::string& name)
{
    if (paintStretchablePart(context, size, name))
        return;
    if (name.starts_with("downloadBGIcons")) {
        // The final screen's export panel: the scene's blue, the buttons go on it.
        context.setFillColor(Color::rgb8(64, 80, 109));
        context.fillRect({ 0, 0, size.width, size.height });
        return;
    }
    if (name == "topHomeTemplate") {
        homeHeaderBand(context, size);
        return;
    }
    context.save();
    context.scale(size.width / 24, size.height / 24);
    Color ink = Color::rgb8(0x2B, 0x2D, 0x42);
    if (has(name, "highlighted") || has(name, "modern"))
        ink = Color::rgb8(0x1E, 0x88, 0xE5);
    // The underline buttons sit on the text tools' dark panel: the chosen
    // style is drawn white there, the others grey.
    if (has(name, "text_underline"))
        ink = Color::white();
    // The gallery's delete bubble offers cancel and delete on its dark ground;
    // the layer settings' eye lies on its grey title band.
    if (name == "aiCancelButton" || name == "aiDeleteButton" || name == "layer_unHidden" || name == "layer_hidden")
        ink = Color::white();
    if (has(name, "inactive") || has(name, "Prev"))
        ink = Color::grey(0.6);
    context.setFillColor(ink);
    context.setStrokeColor(ink);
    context.setLineWidth(2);
    context.setLineCap(gfx::LineCap::Round);
    context.setLineJoin(gfx::LineJoin::Round);

    if (has(name, "settingsrowicon")) {
        // A rounded tile behind a star (rate, "5") or a speech bubble (feedback, "3").
        context.fill(gfx::Path::roundedRect({ 1, 1, 22, 22 }, 5));
        context.setFillColor(Color::white());
        context.setStrokeColor(Color::white());
        if (has(name, "5")) {
            gfx::Path star;
            for (int i = 0; i < 10; ++i) {
                double r = i % 2 ? 3.5 : 8;
                Point p { 12 + r * std::cos(kPi * i / 5 - kPi / 2), 12.5 + r * std::sin(kPi * i / 5 - kPi / 2) };
                if (i == 0)
                    star.moveTo(p);
                else
                    star.lineTo(p);
            }
            star.close();
            context.fill(star);
        } else {
            context.fill(gfx::Path::roundedRect({ 5, 6, 14, 9 }, 3));
            polyline(context, { { 8, 15 }, { 8, 19 }, { 12, 15 } });
        }
    } else if (has(name, "layer_unHidden") || name.starts_with("visible")) {
        eye(context, false);
    } else if (has(name, "layer_hidden") || name == "hidden" || has(name, "hiddenMessage")) {
        eye(context, true);
    } else if (has(name, "alpha_lock") || has(name, "alpha_unlock")) {
        context.setLineWidth(1.5);
        padlock(context, has(name, "unlock"));
        // A hole through the body, so the icon keeps its dot in any ink.
        context.save();
        context.setBlendMode(gfx::BlendMode::Clear);
        context.fillEllipse({ 10, 14, 4, 4 });
        context.restore();
    } else if (has(name, "unlock_thumb")) {
        // As tall as the slide track, with corners that follow the track's.
        context.setFillColor(Color::grey(0.94));
        context.fill(gfx::Path::roundedRect({ 1, 1, 22, 22 }, 5.5));
        context.setStrokeColor(Color::grey(0.6));
        context.setLineWidth(0.5);
        context.stroke(gfx::Path::roundedRect({ 1, 1, 22, 22 }, 5.5));
        context.setStrokeColor(ink);
        context.setLineWidth(2.5);
        arrow(context, false);
    } else if (has(name, "unlock") || has(name, "lock")) {
        padlock(context, has(name, "unlock"));
    } else if (has(name, "arrowLeft")) {
        arrow(context, true);
    } else if (has(name, "arrowRight")) {
        arrow(context, false);
    } else if (has(name, "undo")) {
        curvedArrow(context, false);
    } else if (has(name, "redo") || has(name, "refresh") || has(name, "rotate")) {
        curvedArrow(context, true);
    } else if (has(name, "trash") || has(name, "Delete") || has(name, "deleteButton")) {
        if (has(name, "Bubble")) {
            context.fillEllipse({ 1, 1, 22, 22 });
            context.setStrokeColor(Color::white());
        }
        polyline(context, { { 7, 8 }, { 8, 20 }, { 16, 20 }, { 17, 8 } });
        line(context, { 5, 7 }, { 19, 7 });
        line(context, { 10, 4 }, { 14, 4 });
    } else if (has(name, "dismiss") || has(name, "Cancel")) {
        line(context, { 6, 6 }, { 18, 18 });
        line(context, { 18, 6 }, { 6, 18 });
    } else if (has(name, "checkmark") || has(name, "okResize")) {
        polyline(context, { { 5, 12.5 }, { 10, 17.5 }, { 19, 7 } });
    } else if (has(name, "minus")) {
        line(context, { 5, 12 }, { 19, 12 });
    } else if (name == "qrcodeadd") {
        // "Add a QR code" on a card of any colour: a white plate with a
        // code's corner marks and a plus.
        context.setFillColor(Color::white());
        context.fill(gfx::Path::roundedRect({ 1, 1, 22, 22 }, 4));
        context.setFillColor(ink);
        context.setLineWidth(1.5);
        for (Rect corner : { Rect { 4, 4, 6, 6 }, Rect { 14, 4, 6, 6 }, Rect { 4, 14, 6, 6 } })
            context.strokeRect(corner);
        context.setLineWidth(2);
        line(context, { 17, 13.5 }, { 17, 20.5 });
        line(context, { 13.5, 17 }, { 20.5, 17 });
    } else if (has(name, "add") || has(name, "plus")) {
        if (has(name, "qrcode") || has(name, "swatch"))
            context.strokeRect({ 3, 3, 18, 18 });
        line(context, { 12, 6 }, { 12, 18 });
        line(context, { 6, 12 }, { 18, 12 });
    } else if (has(name, "duplicate")) {
        context.strokeRect({ 4, 8, 11, 12 });
        context.strokeRect({ 9, 4, 11, 12 });
    } else if (has(name, "viewfinder")) {
        // Corner brackets around what is scanned: a code or a person.
        for (int corner = 0; corner < 4; ++corner) {
            const double x = corner % 2 ? 21 : 3, y = corner / 2 ? 21 : 3;
            const double dx = corner % 2 ? -5 : 5, dy = corner / 2 ? -5 : 5;
            polyline(context, { { x, y + dy }, { x, y }, { x + dx, y } });
        }
        if (has(name, "person")) {
            context.fillEllipse({ 9.5, 6.5, 5, 5 });
            context.fill(gfx::Path::roundedRect({ 7, 12.5, 10, 5 }, 2.5));
        } else {
            context.setLineWidth(1.5);
            context.strokeRect({ 7, 7, 4, 4 });
            context.strokeRect({ 13, 7, 4, 4 });
            context.strokeRect({ 7, 13, 4, 4 });
            context.fillRect({ 13.5, 13.5, 3, 3 });
        }
    } else if (has(name, "person.text.rectangle")) {
        context.stroke(gfx::Path::roundedRect({ 2, 5, 20, 14 }, 2.5));
        context.fillEllipse({ 5, 8, 5, 5 });
        context.fill(gfx::Path::roundedRect({ 4.5, 13, 6, 3 }, 1.5));
        context.setLineWidth(1.5);
        line(context, { 13, 9.5 }, { 19, 9.5 });
        line(context, { 13, 13 }, { 19, 13 });
    } else if (has(name, "square.and.arrow.down")) {
        polyline(context, { { 8, 9 }, { 4, 9 }, { 4, 21 }, { 20, 21 }, { 20, 9 }, { 16, 9 } });
        line(context, { 12, 3 }, { 12, 15 });
        polyline(context, { { 8, 11 }, { 12, 15 }, { 16, 11 } });
    } else if (has(name, "dropbox_icon")) {
        // A page with a folded corner; what is on it tells the file kind.
        polyline(context, { { 14, 2 }, { 5, 2 }, { 5, 22 }, { 19, 22 }, { 19, 7 }, { 14, 2 } }, true);
        polyline(context, { { 14, 2 }, { 14, 7 }, { 19, 7 } });
        context.setLineWidth(1.5);
        if (has(name, "pennix")) {
            line(context, { 15, 10 }, { 10, 15 });
            context.fillEllipse({ 7.5, 15, 3.5, 3.5 });
        } else if (has(name, "unsupported")) {
            line(context, { 9, 11 }, { 15, 17 });
            line(context, { 15, 11 }, { 9, 17 });
        } else {
            line(context, { 8, 11 }, { 16, 11 });
            line(context, { 8, 14 }, { 16, 14 });
            line(context, { 8, 17 }, { 13, 17 });
        }
    } else if (has(name, "merge")) {
        polyline(context, { { 6, 4 }, { 12, 10 }, { 18, 4 } });
        line(context, { 12, 10 }, { 12, 20 });
    } else if (has(name, "qrcode") || has(name, "scan")) {
        for (Rect corner : { Rect { 3, 3, 7, 7 }, Rect { 14, 3, 7, 7 }, Rect { 3, 14, 7, 7 } })
            context.strokeRect(corner);
        context.fillRect({ 14, 14, 3, 3 });
        context.fillRect({ 18, 18, 3, 3 });
    } else if (has(name, "eraser")) {
        context.save();
        context.translate(12, 12);
        context.rotate(-kPi / 4);
        context.strokeRect({ -9, -4, 18, 8 });
        context.fillRect({ -9, -4, 7, 8 });
        context.restore();
    } else if (has(name, "brush")) {
        line(context, { 19, 4 }, { 10, 13 });
        context.fillEllipse({ 4, 13, 7, 7 });
    } else if (has(name, "text_underline") || has(name, "text_align")) {
        // A letter-like stem with the underline style below it.
        polyline(context, { { 7, 15 }, { 12, 4 }, { 17, 15 } });
        line(context, { 9, 11 }, { 15, 11 });
        if (has(name, "single") || has(name, "double"))
            line(context, { 5, 18 }, { 19, 18 });
        if (has(name, "double"))
            line(context, { 5, 21 }, { 19, 21 });
        if (has(name, "thick")) {
            context.setLineWidth(3.5);
            line(context, { 5, 19 }, { 19, 19 });
        }
        if (has(name, "align")) {
            context.setLineWidth(1.5);
            line(context, { 3, 18 }, { 21, 18 });
            line(context, { 3, 21 }, { 14, 21 });
        }
    } else if (has(name, "color-settings") || has(name, "blend")) {
        context.setFillColor(Color::rgb8(0xEF, 0x45, 0x45, 200));
        context.fillEllipse({ 3, 3, 12, 12 });
        context.setFillColor(Color::rgb8(0x45, 0xA0, 0xEF, 200));
        context.fillEllipse({ 9, 3, 12, 12 });
        context.setFillColor(Color::rgb8(0x45, 0xEF, 0x7A, 200));
        context.fillEllipse({ 6, 9, 12, 12 });
    } else if (has(name, "lockMessage")) {
        context.strokeEllipse({ 2, 2, 20, 20 });
        padlock(context, false);
    } else if (has(name, "download")) {
        line(context, { 12, 3 }, { 12, 15 });
        polyline(context, { { 7, 10 }, { 12, 15 }, { 17, 10 } });
        line(context, { 4, 20 }, { 20, 20 });
    } else if (has(name, "Template") || has(name, "bottomLeft")) {
        // Card outlines for the home screen.
        context.fill(gfx::Path::roundedRect({ 2, 6, 16, 10 }, 1.5));
        context.stroke(gfx::Path::roundedRect({ 6, 9, 16, 10 }, 1.5));
    } else if (has(name, "slider_border") || has(name, "hue_shifter")) {
        context.setLineWidth(1.5);
        context.stroke(gfx::Path::roundedRect({ 1, 1, 22, 22 }, 6));
    } else {
        context.fillEllipse({ 6, 6, 12, 12 });
    }
    context.restore();
}

}
