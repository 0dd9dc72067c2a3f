// Draws a QR document in its design: modules, eyes, pupils, fills and logo.
#include "platform/kit/QRRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <random>

namespace kit {

namespace {

constexpr double pi = 3.14159265358979323846;

struct CornerRadii {
    double topLeft { 0 };
    double topRight { 0 };
    double bottomRight { 0 };
    double bottomLeft { 0 };
};

CornerRadii uniform(double r) { return { r, r, r, r }; }

void addRoundedRect(cairo_t* cr, double x, double y, double w, double h, CornerRadii r)
{
    double limit = std::min(w, h) / 2;
    auto clampR = [&](double v) { return std::clamp(v, 0.0, limit); };
    double tl = clampR(r.topLeft), tr = clampR(r.topRight), br = clampR(r.bottomRight), bl = clampR(r.bottomLeft);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - tr, y + tr, tr, -pi / 2, 0);
    cairo_arc(cr, x + w - br, y + h - br, br, 0, pi / 2);
    cairo_arc(cr, x + bl, y + h - bl, bl, pi / 2, pi);
    cairo_arc(cr, x + tl, y + tl, tl, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void setSource(cairo_t* cr, const QRFill& fill, double x, double y, double w, double h)
{
    if (!fill.isGradient) {
        auto c = fill.color.rgba().value_or(gfx::RGBA { 0, 0, 0, 1 });
        cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
        return;
    }
    std::unique_ptr<cairo_pattern_t, decltype(&cairo_pattern_destroy)> pattern(
        cairo_pattern_create_linear(x + fill.start.x * w, y + fill.start.y * h, x + fill.end.x * w, y + fill.end.y * h),
        &cairo_pattern_destroy);
    for (const auto& stop : fill.gradient.stops()) {
        auto c = stop.color.rgba().value_or(gfx::RGBA { 0, 0, 0, 1 });
        cairo_pattern_add_color_stop_rgba(pattern.get(), stop.location, c.red, c.green, c.blue, c.alpha);
    }
    cairo_set_source(cr, pattern.get());
}

double luminance(const gfx::RGBA& c) { return 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue; }

// A scanner finds a code by its finder patterns, and codes drawn light on a
// dark ground are read inverted, where little contrast is left. There an eye
// or pupil colour too close to the ground is moved toward the module colour
// until it stands out enough; dark-on-light designs, gradients and
// well-contrasted colours stay exactly as given.
QRFill legibleFinderFill(const QRFill& fill, const QRFill& modules, const QRFill& background)
{
    if (fill.isGradient || modules.isGradient || background.isGradient)
        return fill;
    auto rgba = [](const QRFill& f) { return f.color.rgba().value_or(gfx::RGBA { 0, 0, 0, 1 }); };
    gfx::RGBA part = rgba(fill), module = rgba(modules), ground = rgba(background);
    double lb = luminance(ground) * ground.alpha, lm = luminance(module), lp = luminance(part);
    double wanted = 0.8 * (lm - lb);
    if (wanted <= 0 || std::abs(lm - lp) < 1e-6 || lp - lb >= wanted)
        return fill;
    double t = std::clamp((lb + wanted - lp) / (lm - lp), 0.0, 1.0);
    auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return QRFill::solid(gfx::Color::rgb(mix(part.red, module.red), mix(part.green, module.green), mix(part.blue, module.blue),
        mix(part.alpha, module.alpha)));
}

// Outside the code, or in a finder pattern with its separator.
bool isFinderOrQuietZone(int x, int y, int n)
{
    if (x < 0 || y < 0 || x >= n || y >= n)
        return true;
    bool nearLeft = x < 8, nearTop = y < 8, nearRight = x >= n - 8, nearBottom = y >= n - 8;
    return (nearLeft && nearTop) || (nearRight && nearTop) || (nearLeft && nearBottom);
}

// Draws the modules that are on into the current path: the dark data
// modules, or, negated, the light ones of the whole picture (quiet zone and
// finder patterns included), so that the dark ground between them reads as
// the code's dark modules.
void addModules(cairo_t* cr, const QRDocument& document, double originX, double originY, double module, int quiet,
    const std::optional<gfx::Rect>& knockout)
{
    const auto& shape = document.design.moduleShape;
    bool negated = document.design.negated;
    int n = document.size();
    std::mt19937 random(0x5eed);
    std::uniform_real_distribution<double> unit(0, 1);
    int first = negated ? -quiet : 0, last = negated ? n + quiet : n;
    auto on = [&](int x, int y) {
        if (x < first || y < first || x >= last || y >= last)
            return false;
        return negated ? !document.isDark(x, y) : document.isDark(x, y);
    };
    for (int y = first; y < last; ++y) {
        for (int x = first; x < last; ++x) {
            if (!on(x, y) || (!negated && document.isInFinder(x, y)))
                continue;
            double px = originX + x * module, py = originY + y * module;
            if (knockout && knockout->intersects(gfx::Rect(px, py, module, module)))
                continue;
            if (negated && isFinderOrQuietZone(x, y, n)) {
                // Light areas a scanner looks for first stay whole: the quiet
                // zone and the light rings of the finder patterns.
                cairo_rectangle(cr, px, py, module, module);
                continue;
            }
            switch (shape.kind) {
            case QRModuleShape::Kind::Square:
                cairo_rectangle(cr, px, py, module, module);
                break;
            case QRModuleShape::Kind::Circle: {
                double inset = std::clamp(shape.insetFraction, 0.0, 0.4) * module;
                if (shape.randomInset)
                    inset *= unit(random);
                double r = module / 2 - inset;
                cairo_new_sub_path(cr);
                cairo_arc(cr, px + module / 2, py + module / 2, r, 0, 2 * pi);
                cairo_close_path(cr);
                break;
            }
            case QRModuleShape::Kind::CurvedPixel:
            case QRModuleShape::Kind::RoundedEndIndent: {
                // A corner is rounded only where neither neighbour touching it is on,
                // so runs of modules join into smooth bars.
                double r = std::clamp(shape.cornerRadiusFraction, 0.0, 1.0) * module / 2;
                bool up = on(x, y - 1), down = on(x, y + 1), left = on(x - 1, y), right = on(x + 1, y);
                CornerRadii radii {
                    (!up && !left) ? r : 0,
                    (!up && !right) ? r : 0,
                    (!down && !right) ? r : 0,
                    (!down && !left) ? r : 0,
                };
                double inset = 0;
                if (shape.kind == QRModuleShape::Kind::RoundedEndIndent && !shape.innerCorners) {
                    // Lone ends are drawn a little narrower so that bars read as indented.
                    int neighbours = up + down + left + right;
                    inset = neighbours <= 1 ? module * 0.04 : 0;
                }
                addRoundedRect(cr, px + inset, py + inset, module - 2 * inset, module - 2 * inset, radii);
                break;
            }
            }
        }
    }
}

// corner: 0 top left, 1 top right, 2 bottom left finder; `inward` is the
// corner of the ring nearest to the code's centre.
void addEye(cairo_t* cr, const QREyeShape& shape, double x, double y, double module, int finder)
{
    double s = 7 * module;
    CornerRadii outer, inner;
    switch (shape.kind) {
    case QREyeShape::Kind::Square:
        break;
    case QREyeShape::Kind::RoundedPointingIn:
        outer = uniform(2.5 * module);
        inner = uniform(1.5 * module);
        if (finder == 0) { outer.bottomRight = 0; inner.bottomRight = 0; }
        if (finder == 1) { outer.bottomLeft = 0; inner.bottomLeft = 0; }
        if (finder == 2) { outer.topRight = 0; inner.topRight = 0; }
        break;
    case QREyeShape::Kind::HorizontalBars:
        // Top and bottom bars with rounded ends joined by the sides.
        outer = uniform(module / 2);
        inner = uniform(0);
        break;
    case QREyeShape::Kind::RoundedRect:
        outer = uniform(1.5 * module);
        inner = uniform(module);
        break;
    case QREyeShape::Kind::Shield: {
        auto pick = [&](bool f, double r) { return f ? r : 0.0; };
        outer = { pick(shape.corners.topLeft, 2.5 * module), pick(shape.corners.topRight, 2.5 * module),
            pick(shape.corners.bottomRight, 2.5 * module), pick(shape.corners.bottomLeft, 2.5 * module) };
        inner = { pick(shape.corners.topLeft, 1.5 * module), pick(shape.corners.topRight, 1.5 * module),
            pick(shape.corners.bottomRight, 1.5 * module), pick(shape.corners.bottomLeft, 1.5 * module) };
        break;
    }
    }
    addRoundedRect(cr, x, y, s, s, outer);
    addRoundedRect(cr, x + module, y + module, 5 * module, 5 * module, inner);
}

void addPupil(cairo_t* cr, const QRPupilShape& shape, double x, double y, double module)
{
    double s = 3 * module;
    switch (shape.kind) {
    case QRPupilShape::Kind::Square:
        cairo_rectangle(cr, x, y, s, s);
        break;
    // The parts of split pupils nearly touch: a scanner must still see one
    // dark 3 × 3 block between the light ring and the code.
    case QRPupilShape::Kind::VerticalBars:
        for (int i = 0; i < 3; ++i)
            addRoundedRect(cr, x + i * module + module * 0.02, y, module * 0.96, s, uniform(module * 0.3));
        break;
    case QRPupilShape::Kind::Pixels: {
        double r = std::clamp(shape.cornerRadiusFraction, 0.0, 1.0) * module / 2;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                addRoundedRect(cr, x + i * module, y + j * module, module, module, uniform(r));
        // Fills the holes where four rounded corners meet.
        cairo_rectangle(cr, x + module / 2, y + module / 2, 2 * module, 2 * module);
        break;
    }
    case QRPupilShape::Kind::RoundedRect:
        addRoundedRect(cr, x, y, s, s, uniform(module));
        break;
    case QRPupilShape::Kind::Shield: {
        double r = module * 1.2;
        addRoundedRect(cr, x, y, s, s,
            { shape.corners.topLeft ? r : 0, shape.corners.topRight ? r : 0, shape.corners.bottomRight ? r : 0,
                shape.corners.bottomLeft ? r : 0 });
        break;
    }
    }
}

}

gfx::Image QRRenderer::render(const QRDocument& document, int pixels, double dpi)
{
    if (document.size() == 0 || pixels <= 0 || dpi <= 0)
        return {};
    const auto& design = document.design;
    int quiet = baseQuietZone + std::max(0, design.additionalQuietZone);
    double modulesAcross = document.size() + 2.0 * quiet;
    double module = pixels / modulesAcross;
    // Too small to tell modules apart: nothing that would scan can be drawn.
    if (module < 1)
        return {};

    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels, pixels), &cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), &cairo_destroy);
    cairo_t* cr = context.get();

    // Everything is drawn inside the background's shape.
    addRoundedRect(cr, 0, 0, pixels, pixels, uniform(std::max(0.0, design.backgroundCornerRadius) * module));
    cairo_clip_preserve(cr);
    setSource(cr, design.backgroundFill, 0, 0, pixels, pixels);
    cairo_fill(cr);

    double origin = quiet * module;
    double codeSide = document.size() * module;
    std::optional<gfx::Rect> logoBox;
    if (document.logo)
        logoBox = gfx::Rect(origin + document.logo->rect.minX() * codeSide, origin + document.logo->rect.minY() * codeSide,
            document.logo->rect.width() * codeSide, document.logo->rect.height() * codeSide);
    std::optional<gfx::Rect> knockout = document.logo && document.logo->knocksOutModules ? logoBox : std::nullopt;

    // Shapes of one fill go into one path, filled once, so that a gradient
    // runs across all of them.
    cairo_new_path(cr);
    addModules(cr, document, origin, origin, module, quiet, knockout);
    setSource(cr, design.moduleFill, origin, origin, codeSide, codeSide);
    cairo_fill(cr);

    if (!design.negated) {
        double far = origin + (document.size() - 7) * module;
        const double corners[3][2] = { { origin, origin }, { far, origin }, { origin, far } };
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_new_path(cr);
        for (int i = 0; i < 3; ++i)
            addEye(cr, design.eyeShape(), corners[i][0], corners[i][1], module, i);
        setSource(cr, legibleFinderFill(design.effectiveEyeFill(), design.moduleFill, design.backgroundFill), origin, origin,
            codeSide, codeSide);
        cairo_fill(cr);

        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_new_path(cr);
        QRPupilShape pupil = design.effectivePupilShape();
        for (const auto& corner : corners)
            addPupil(cr, pupil, corner[0] + 2 * module, corner[1] + 2 * module, module);
        setSource(cr, legibleFinderFill(design.effectivePupilFill(), design.moduleFill, design.backgroundFill), origin,
            origin, codeSide, codeSide);
        cairo_fill(cr);
    }

    if (document.logo && !document.logo->image.isNull() && logoBox) {
        gfx::Rect box = logoBox->insetBy(document.logo->inset, document.logo->inset);
        auto size = document.logo->image.size();
        if (box.width() > 0 && box.height() > 0 && size.width > 0 && size.height > 0) {
            double scale = std::min(box.width() / size.width, box.height() / size.height);
            gfx::Image fitted = document.logo->image.resized(gfx::Size { size.width * scale, size.height * scale });
            int w = fitted.pixelWidth(), h = fitted.pixelHeight();
            std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> logo(
                cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), &cairo_surface_destroy);
            cairo_surface_flush(logo.get());
            auto* dst = cairo_image_surface_get_data(logo.get());
            int stride = cairo_image_surface_get_stride(logo.get());
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    *reinterpret_cast<uint32_t*>(dst + y * stride + x * 4) = fitted.pixelARGB(x, y);
            cairo_surface_mark_dirty(logo.get());
            cairo_set_source_surface(cr, logo.get(), box.midX() - w / 2.0, box.midY() - h / 2.0);
            cairo_paint(cr);
        }
    }

    cairo_surface_flush(surface.get());
    return gfx::Image::fromCairoSurface(surface.get(), gfx::AlphaInfo::PremultipliedFirst, dpi / 72.0);
}

}
