// The drawing context over a Cairo surface: a stack of states, paths, images, text and shadows.
#include "platform/gfx/Context.h"

#include "platform/gfx/ImageProcessing.h"
#include "platform/gfx/RowBands.h"

#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <numbers>

namespace gfx {

// What the context keeps beside Cairo's own state (transform, clip, path,
// line settings), saved and restored with it.
struct Context::State {
    Color fill { Color::black() };
    Color stroke { Color::black() };
    double alpha { 1 };
    BlendMode blend { BlendMode::Normal };
    InterpolationQuality interpolation { InterpolationQuality::Default };
    std::optional<Shadow> shadow;
    // Soft clip from clipToMask: an A8 surface in device pixels.
    std::shared_ptr<cairo_surface_t> mask;
};

namespace {

cairo_operator_t cairoOperator(BlendMode mode)
{
    switch (mode) {
    case BlendMode::Normal: return CAIRO_OPERATOR_OVER;
    case BlendMode::Multiply: return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::Screen: return CAIRO_OPERATOR_SCREEN;
    case BlendMode::Overlay: return CAIRO_OPERATOR_OVERLAY;
    case BlendMode::Darken: return CAIRO_OPERATOR_DARKEN;
    case BlendMode::Lighten: return CAIRO_OPERATOR_LIGHTEN;
    case BlendMode::ColorDodge: return CAIRO_OPERATOR_COLOR_DODGE;
    case BlendMode::ColorBurn: return CAIRO_OPERATOR_COLOR_BURN;
    case BlendMode::SoftLight: return CAIRO_OPERATOR_SOFT_LIGHT;
    case BlendMode::HardLight: return CAIRO_OPERATOR_HARD_LIGHT;
    case BlendMode::Difference: return CAIRO_OPERATOR_DIFFERENCE;
    case BlendMode::Exclusion: return CAIRO_OPERATOR_EXCLUSION;
    case BlendMode::Hue: return CAIRO_OPERATOR_HSL_HUE;
    case BlendMode::Saturation: return CAIRO_OPERATOR_HSL_SATURATION;
    case BlendMode::Color: return CAIRO_OPERATOR_HSL_COLOR;
    case BlendMode::Luminosity: return CAIRO_OPERATOR_HSL_LUMINOSITY;
    case BlendMode::Clear: return CAIRO_OPERATOR_CLEAR;
    case BlendMode::Copy: return CAIRO_OPERATOR_SOURCE;
    case BlendMode::SourceIn: return CAIRO_OPERATOR_IN;
    case BlendMode::SourceOut: return CAIRO_OPERATOR_OUT;
    case BlendMode::SourceAtop: return CAIRO_OPERATOR_ATOP;
    case BlendMode::DestinationOver: return CAIRO_OPERATOR_DEST_OVER;
    case BlendMode::DestinationIn: return CAIRO_OPERATOR_DEST_IN;
    case BlendMode::DestinationOut: return CAIRO_OPERATOR_DEST_OUT;
    case BlendMode::DestinationAtop: return CAIRO_OPERATOR_DEST_ATOP;
    case BlendMode::XOR: return CAIRO_OPERATOR_XOR;
    case BlendMode::PlusLighter: return CAIRO_OPERATOR_ADD;
    }
    return CAIRO_OPERATOR_OVER;
}

cairo_fill_rule_t cairoFillRule(FillRule rule)
{
    return rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING;
}

cairo_filter_t cairoFilter(InterpolationQuality quality)
{
    switch (quality) {
    case InterpolationQuality::None: return CAIRO_FILTER_NEAREST;
    case InterpolationQuality::Low: return CAIRO_FILTER_BILINEAR;
    case InterpolationQuality::Default:
    case InterpolationQuality::Medium:
    case InterpolationQuality::High: return CAIRO_FILTER_GOOD;
    }
    return CAIRO_FILTER_GOOD;
}

cairo_matrix_t toCairo(const AffineTransform& t)
{
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    return m;
}

AffineTransform fromCairo(const cairo_matrix_t& m)
{
    return { m.xx, m.yx, m.xy, m.yy, m.x0, m.y0 };
}

// Maps stored pixel coordinates to the upright picture's pixel coordinates
// (y down) for each orientation; sw × sh is the stored size.
AffineTransform orientationTransform(ImageOrientation orientation, double sw, double sh)
{
    switch (orientation) {
    case ImageOrientation::Up: return { 1, 0, 0, 1, 0, 0 };
    case ImageOrientation::Down: return { -1, 0, 0, -1, sw, sh };
    case ImageOrientation::Left: return { 0, -1, 1, 0, 0, sw };
    case ImageOrientation::Right: return { 0, 1, -1, 0, sh, 0 };
    case ImageOrientation::UpMirrored: return { -1, 0, 0, 1, sw, 0 };
    case ImageOrientation::DownMirrored: return { 1, 0, 0, -1, 0, sh };
    // Left-mirrored (EXIF 5) stores the picture transposed: its first row is
    // the picture's left column. Right-mirrored (EXIF 7) is the other diagonal.
    case ImageOrientation::LeftMirrored: return { 0, 1, 1, 0, 0, 0 };
    case ImageOrientation::RightMirrored: return { 0, -1, -1, 0, sh, sw };
    }
    return {};
}

struct DeviceBox {
    int x0 { 0 }, y0 { 0 }, x1 { 0 }, y1 { 0 };
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The clip area in device pixels, bounded to a sane size.
DeviceBox deviceClipBox(cairo_t* cr)
{
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    cairo_restore(cr);
    constexpr double limit = 1 << 15;
    return { int(std::floor(std::max(x0, -limit))), int(std::floor(std::max(y0, -limit))),
        int(std::ceil(std::min(x1, limit))), int(std::ceil(std::min(y1, limit))) };
}

typedef uint32_t Pixels4 __attribute__((vector_size(16)));

Pixels4 loadPixels4(const uint32_t* at)
{
    Pixels4 pixels;
    std::memcpy(&pixels, at, sizeof pixels);
    return pixels;
}

// The first and last columns of a row with any alpha, or false for a clear row.
bool inkedColumns(const uint32_t* row, int width, int& first, int& last)
{
    // Most rows of a card-sized group are clear: OR them whole, sixteen
    // pixels a step in four vector registers (the compiler leaves a plain
    // loop a pixel at a time at -O2), before looking for the ends.
    Pixels4 a {}, b {}, c {}, d {};
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        a |= loadPixels4(row + x);
        b |= loadPixels4(row + x + 4);
        c |= loadPixels4(row + x + 8);
        d |= loadPixels4(row + x + 12);
    }
    a |= b | c | d;
    uint32_t any = a[0] | a[1] | a[2] | a[3];
    for (; x < width; ++x)
        any |= row[x];
    if (!(any >> 24))
        return false;
    first = 0;
    while (!(row[first] >> 24))
        ++first;
    last = width - 1;
    while (!(row[last] >> 24))
        --last;
    return true;
}

// Cairo has no shadows: the drawn group's alpha, blurred, masks the shadow
// colour at the offset, in device pixels.
struct CastShadow {
    std::shared_ptr<cairo_surface_t> blurredAlpha;
    Size offset;
    // Every device pixel the object or its shadow may change.
    DeviceBox reach;
};

// A shadow in device pixels: where it falls from its object, how far it is
// blurred, and how far that blur reaches.
struct ShadowSpread {
    Size offset;
    double sigma { 0 };
    int margin { 0 };
};

ShadowSpread shadowSpread(const Shadow& shadow, const AffineTransform& base)
{
    double scale = std::sqrt(std::abs(base.a * base.d - base.b * base.c));
    double sigma = shadow.blur * scale / 2;
    return { base.apply(shadow.offset), sigma, int(std::ceil(sigma * 3)) + 1 };
}

CastShadow castShadow(cairo_surface_t* group, const Shadow& shadow, const AffineTransform& base)
{
    CastShadow cast;
    auto [offset, sigma, margin] = shadowSpread(shadow, base);
    cast.offset = offset;

    // Only the drawn pixels cast a shadow: find them in the group, so a small
    // object on a large card blurs a small area.
    cairo_surface_t* ink = cairo_surface_map_to_image(group, nullptr);
    double groupX = 0, groupY = 0;
    cairo_surface_get_device_offset(group, &groupX, &groupY);
    DeviceBox box { INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN };
    {
        int width = cairo_image_surface_get_width(ink), height = cairo_image_surface_get_height(ink);
        const uint8_t* data = cairo_image_surface_get_data(ink);
        size_t stride = size_t(cairo_image_surface_get_stride(ink));
        bool argb = cairo_image_surface_get_format(ink) == CAIRO_FORMAT_ARGB32;
        for (int y = 0; data && argb && y < height; ++y) {
            int first = 0, last = 0;
            if (!inkedColumns(reinterpret_cast<const uint32_t*>(data + size_t(y) * stride), width, first, last))
                continue;
            box.x0 = std::min(box.x0, first);
            box.x1 = std::max(box.x1, last + 1);
            box.y0 = std::min(box.y0, y);
            box.y1 = std::max(box.y1, y + 1);
        }
    }
    cairo_surface_unmap_image(group, ink);
    if (box.empty())
        return cast;
    // Group pixels → device pixels.
    int dx = int(std::lround(-groupX)), dy = int(std::lround(-groupY));
    DeviceBox object { box.x0 + dx, box.y0 + dy, box.x1 + dx, box.y1 + dy };
    box = { object.x0 - margin, object.y0 - margin, object.x1 + margin, object.y1 + margin };

    cairo_surface_t* alpha = cairo_image_surface_create(CAIRO_FORMAT_A8, box.x1 - box.x0, box.y1 - box.y0);
    if (cairo_surface_status(alpha) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(alpha);
        return cast;
    }
    cairo_surface_set_device_offset(alpha, -box.x0, -box.y0);
    cairo_t* cr = cairo_create(alpha);
    cairo_set_source_surface(cr, group, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(alpha);

    if (sigma > 0.1) {
        PixelBuffer plane { cairo_image_surface_get_data(alpha), box.x1 - box.x0, box.y1 - box.y0,
            size_t(cairo_image_surface_get_stride(alpha)) };
        gaussianBlurPlanar8(plane, sigma);
        cairo_surface_mark_dirty(alpha);
    }
    cast.blurredAlpha = std::shared_ptr<cairo_surface_t>(alpha, cairo_surface_destroy);
    // The mask lands at a fractional offset too, sampled across one more
    // pixel each way.
    DeviceBox shadowBox { box.x0 + int(std::floor(cast.offset.width)) - 1, box.y0 + int(std::floor(cast.offset.height)) - 1,
        box.x1 + int(std::ceil(cast.offset.width)) + 1, box.y1 + int(std::ceil(cast.offset.height)) + 1 };
    cast.reach = { std::min(object.x0, shadowBox.x0), std::min(object.y0, shadowBox.y0), std::max(object.x1, shadowBox.x1),
        std::max(object.y1, shadowBox.y1) };
    return cast;
}

// The device pixels a shadowed operation's group must hold: what the object
// may paint (inside `inkBounds`, in user space, when known) within the
// shadow's reach of the clip. Farther out, the object's parts cast no shadow
// that lands inside the clip, so the group need not span the whole target
// (a whole card's bitmap for one line of text).
DeviceBox shadowGroupBox(
    cairo_t* cr, const Shadow& shadow, const AffineTransform& base, const std::optional<Rect>& inkBounds)
{
    auto spread = shadowSpread(shadow, base);
    // Twice the blur's margin: once for the pixels the shadow is blurred
    // from, once for the edge of the blurred plane.
    int reach = 2 * spread.margin + int(std::ceil(std::abs(spread.offset.width)))
        + int(std::ceil(std::abs(spread.offset.height))) + 2;
    DeviceBox box = deviceClipBox(cr);
    box = { box.x0 - reach, box.y0 - reach, box.x1 + reach, box.y1 + reach };
    if (inkBounds && !inkBounds->isNull()) {
        cairo_matrix_t user;
        cairo_get_matrix(cr, &user);
        Rect ink = fromCairo(user).apply(*inkBounds);
        // Antialiasing and hinting reach a little past the outlines.
        constexpr int kInkSlack = 2;
        if (std::isfinite(ink.minX()) && std::isfinite(ink.minY()) && std::isfinite(ink.maxX())
            && std::isfinite(ink.maxY())) {
            box.x0 = int(std::max<double>(box.x0, std::floor(ink.minX()) - kInkSlack));
            box.y0 = int(std::max<double>(box.y0, std::floor(ink.minY()) - kInkSlack));
            box.x1 = int(std::min<double>(box.x1, std::ceil(ink.maxX()) + kInkSlack));
            box.y1 = int(std::min<double>(box.y1, std::ceil(ink.maxY()) + kInkSlack));
        }
    }
    return box;
}

// Widens the clip for the group a shadowed object is drawn into: to the whole
// target where it is not a bitmap, else to what can cast into the clip.
void clipForShadowGroup(
    cairo_t* cr, const Shadow& shadow, const AffineTransform& base, const std::optional<Rect>& inkBounds)
{
    if (cairo_surface_get_type(cairo_get_group_target(cr)) != CAIRO_SURFACE_TYPE_IMAGE) {
        cairo_reset_clip(cr);
        return;
    }
    DeviceBox need = shadowGroupBox(cr, shadow, base, inkBounds);
    cairo_reset_clip(cr);
    cairo_matrix_t user;
    cairo_get_matrix(cr, &user);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, need.x0, need.y0, std::max(0, need.x1 - need.x0), std::max(0, need.y1 - need.y0));
    cairo_clip(cr);
    cairo_set_matrix(cr, &user);
}

// Maps a part of a stored bitmap onto part of the rectangle it is drawn in.
struct ImagePiece {
    Rect source;
    AffineTransform toUser;
};

// Below this many device pixels a scaled picture is drawn on one thread.
constexpr double kSharedPictureArea = 512 * 512;

// Where a large picture drawn whole lands in device pixels, when it is
// scaled but not turned, so its clip stays a box; nothing otherwise.
std::optional<PixelBox> scaledPictureReach(cairo_t* cairo, const std::vector<ImagePiece>& pieces)
{
    if (pieces.size() != 1)
        return std::nullopt;
    cairo_matrix_t matrix;
    cairo_get_matrix(cairo, &matrix);
    AffineTransform toDevice = AffineTransform::concat(pieces.front().toUser, fromCairo(matrix));
    if (toDevice.b != 0 || toDevice.c != 0 || (std::abs(toDevice.a) == 1 && std::abs(toDevice.d) == 1))
        return std::nullopt;
    Rect covered = toDevice.apply(pieces.front().source);
    if (!(covered.size.width * covered.size.height >= kSharedPictureArea))
        return std::nullopt;
    return roundedOutAsCairo(covered.minX(), covered.minY(), covered.maxX(), covered.maxY());
}

bool isTransparent(const Color& color)
{
    return color.alpha() <= 0;
}

}

Context::Context(cairo_surface_t* surface, const AffineTransform& base)
    : m_cairo(cairo_create(surface))
    , m_base(base)
{
    cairo_matrix_t m = toCairo(base);
    cairo_set_matrix(m_cairo, &m);
    cairo_set_line_width(m_cairo, 1);
    cairo_set_miter_limit(m_cairo, 10);
    m_states.emplace_back();
}

Context::~Context()
{
    cairo_destroy(m_cairo);
}

cairo_surface_t* Context::surface() const
{
    return cairo_get_target(m_cairo);
}

Context::State& Context::state() { return m_states.back(); }
const Context::State& Context::state() const { return m_states.back(); }

void Context::save()
{
    cairo_save(m_cairo);
    m_states.push_back(m_states.back());
}

void Context::restore()
{
    // An unbalanced restore is ignored rather than corrupting Cairo's stack.
    if (m_states.size() <= 1)
        return;
    cairo_restore(m_cairo);
    m_states.pop_back();
}

void Context::translate(double tx, double ty) { cairo_translate(m_cairo, tx, ty); }
void Context::scale(double sx, double sy) { cairo_scale(m_cairo, sx, sy); }
void Context::rotate(double angle) { cairo_rotate(m_cairo, angle); }

void Context::concat(const AffineTransform& t)
{
    cairo_matrix_t m = toCairo(t);
    cairo_transform(m_cairo, &m);
}

AffineTransform Context::deviceTransform() const
{
    cairo_matrix_t m;
    cairo_get_matrix(m_cairo, &m);
    return fromCairo(m);
}

AffineTransform Context::ctm() const
{
    return AffineTransform::concat(deviceTransform(), m_base.inverted());
}

void Context::setFillColor(const Color& c) { state().fill = c; }
void Context::setStrokeColor(const Color& c) { state().stroke = c; }
const Color& Context::fillColor() const { return state().fill; }
const Color& Context::strokeColor() const { return state().stroke; }
void Context::setLineWidth(double width) { cairo_set_line_width(m_cairo, std::max(0.0, width)); }
double Context::lineWidth() const { return cairo_get_line_width(m_cairo); }

void Context::setLineCap(LineCap cap)
{
    static constexpr cairo_line_cap_t caps[] = { CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE };
    cairo_set_line_cap(m_cairo, caps[int(cap)]);
}

void Context::setLineJoin(LineJoin join)
{
    static constexpr cairo_line_join_t joins[] = { CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_JOIN_BEVEL };
    cairo_set_line_join(m_cairo, joins[int(join)]);
}

void Context::setMiterLimit(double limit) { cairo_set_miter_limit(m_cairo, limit); }

void Context::setLineDash(double phase, const std::vector<double>& lengths)
{
    cairo_set_dash(m_cairo, lengths.data(), int(lengths.size()), phase);
}

void Context::setAlpha(double alpha) { state().alpha = std::clamp(alpha, 0.0, 1.0); }
double Context::alpha() const { return state().alpha; }
void Context::setBlendMode(BlendMode mode) { state().blend = mode; }
BlendMode Context::blendMode() const { return state().blend; }
void Context::setInterpolationQuality(InterpolationQuality q) { state().interpolation = q; }
InterpolationQuality Context::interpolationQuality() const { return state().interpolation; }

void Context::setShouldAntialias(bool antialias)
{
    cairo_set_antialias(m_cairo, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void Context::setShadow(Size offset, double blur, std::optional<Color> color)
{
    if (!color || isTransparent(*color)) {
        clearShadow();
        return;
    }
    state().shadow = Shadow { offset, std::max(0.0, blur), *color };
}

void Context::setShadow(const Shadow& shadow) { setShadow(shadow.offset, shadow.blur, shadow.color); }
void Context::clearShadow() { state().shadow.reset(); }
std::optional<Shadow> Context::shadow() const { return state().shadow; }

void Context::beginPath() { cairo_new_path(m_cairo); }
void Context::moveTo(Point p) { cairo_move_to(m_cairo, p.x, p.y); }

void Context::lineTo(Point p)
{
    if (!cairo_has_current_point(m_cairo))
        cairo_move_to(m_cairo, p.x, p.y);
    else
        cairo_line_to(m_cairo, p.x, p.y);
}

void Context::curveTo(Point c1, Point c2, Point end)
{
    cairo_curve_to(m_cairo, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
}

void Context::quadCurveTo(Point control, Point end)
{
    double x = 0, y = 0;
    if (cairo_has_current_point(m_cairo))
        cairo_get_current_point(m_cairo, &x, &y);
    else
        cairo_move_to(m_cairo, control.x, control.y), x = control.x, y = control.y;
    Point start { x, y };
    Point c1 = start + (control - start) * (2.0 / 3.0);
    Point c2 = end + (control - end) * (2.0 / 3.0);
    curveTo(c1, c2, end);
}

void Context::addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise)
{
    Path path;
    if (cairo_has_current_point(m_cairo)) {
        double x, y;
        cairo_get_current_point(m_cairo, &x, &y);
        path.moveTo({ x, y });
        path.addArc(center, radius, startAngle, endAngle, clockwise);
        // Skip the move; the current point is already there.
        Path rest;
        for (size_t i = 1; i < path.elements().size(); ++i) {
            const auto& e = path.elements()[i];
            if (e.type == Path::ElementType::LineTo)
                rest.lineTo(e.points[0]);
            else
                rest.curveTo(e.points[0], e.points[1], e.points[2]);
        }
        for (const auto& e : rest.elements()) {
            if (e.type == Path::ElementType::LineTo || e.type == Path::ElementType::MoveTo)
                cairo_line_to(m_cairo, e.points[0].x, e.points[0].y);
            else if (e.type == Path::ElementType::CurveTo)
                cairo_curve_to(m_cairo, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x, e.points[2].y);
        }
        return;
    }
    path.addArc(center, radius, startAngle, endAngle, clockwise);
    path.appendTo(m_cairo);
}

void Context::addRect(const Rect& r) { cairo_rectangle(m_cairo, r.origin.x, r.origin.y, r.size.width, r.size.height); }
void Context::addEllipse(const Rect& r) { Path::ellipse(r).appendTo(m_cairo); }
void Context::addPath(const Path& path) { path.appendTo(m_cairo); }
void Context::closePath() { cairo_close_path(m_cairo); }

bool Context::isPathEmpty() const
{
    cairo_path_t* path = cairo_copy_path(m_cairo);
    bool empty = path->num_data == 0;
    cairo_path_destroy(path);
    return empty;
}

void Context::applySource(const Color& color)
{
    if (const Image* image = color.patternImage()) {
        auto surface = image->cairoSurface();
        if (!surface) {
            cairo_set_source_rgba(m_cairo, 0, 0, 0, 0);
            return;
        }
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface.get());
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        // One tile is the image at its point size, from the user-space origin.
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, image->scale(), image->scale());
        cairo_pattern_set_matrix(pattern, &m);
        cairo_set_source(m_cairo, pattern);
        cairo_pattern_destroy(pattern);
        return;
    }
    RGBA c = color.rgba().value_or(RGBA {});
    cairo_set_source_rgba(m_cairo, c.red, c.green, c.blue, std::clamp(c.alpha, 0.0, 1.0));
}

// Every painting operation comes here. Plain drawing goes straight to the
// surface; with alpha, a shadow or a mask clip the operation is drawn into a
// group first and composited from there.
void Context::paintOperation(const std::function<void(cairo_t*)>& draw, const std::optional<Rect>& inkBounds)
{
    const State& s = state();
    bool needsGroup = s.alpha < 1 || s.shadow || s.mask;
    if (!needsGroup) {
        cairo_save(m_cairo);
        cairo_set_operator(m_cairo, cairoOperator(s.blend));
        draw(m_cairo);
        cairo_restore(m_cairo);
        return;
    }

    // The shadow is cast by the whole object, also its parts outside the
    // clip (drawings rely on this for inner shadows: a ring drawn around the
    // clip shadows into it); the clip applies when the result is composited.
    // On a bitmap the group holds only what can cast into the clip.
    cairo_save(m_cairo);
    if (s.shadow)
        clipForShadowGroup(m_cairo, *s.shadow, m_base, inkBounds);
    cairo_push_group(m_cairo);
    cairo_set_operator(m_cairo, CAIRO_OPERATOR_OVER);
    draw(m_cairo);
    cairo_pattern_t* object = cairo_pop_group(m_cairo);
    cairo_restore(m_cairo);

    CastShadow shadow;
    if (s.shadow) {
        cairo_surface_t* groupSurface = nullptr;
        cairo_pattern_get_surface(object, &groupSurface);
        if (groupSurface)
            shadow = castShadow(groupSurface, *s.shadow, m_base);
    }
    cairo_save(m_cairo);
    // Painted over what lies below, the object and its shadow change only
    // the pixels they reach: compose and paint just those, not the card.
    if (shadow.blurredAlpha && cairoOperator(s.blend) == CAIRO_OPERATOR_OVER) {
        cairo_matrix_t user;
        cairo_get_matrix(m_cairo, &user);
        cairo_identity_matrix(m_cairo);
        const DeviceBox& reach = shadow.reach;
        cairo_rectangle(m_cairo, reach.x0, reach.y0, reach.x1 - reach.x0, reach.y1 - reach.y0);
        cairo_clip(m_cairo);
        cairo_set_matrix(m_cairo, &user);
    }
    cairo_push_group(m_cairo);
    if (shadow.blurredAlpha)
        drawShadow(shadow.blurredAlpha.get(), shadow.offset);
    cairo_set_source(m_cairo, object);
    cairo_paint_with_alpha(m_cairo, s.alpha);
    cairo_pattern_t* composed = cairo_pop_group(m_cairo);
    cairo_pattern_destroy(object);

    cairo_save(m_cairo);
    cairo_set_operator(m_cairo, cairoOperator(s.blend));
    cairo_set_source(m_cairo, composed);
    if (s.mask) {
        cairo_identity_matrix(m_cairo);
        cairo_mask_surface(m_cairo, s.mask.get(), 0, 0);
    } else {
        cairo_paint(m_cairo);
    }
    cairo_restore(m_cairo);
    cairo_restore(m_cairo);
    cairo_pattern_destroy(composed);
}

// Paints the shadow colour through the blurred alpha at the offset, in
// device pixels.
void Context::drawShadow(cairo_surface_t* blurredAlpha, Size offset)
{
    const Shadow& shadow = *state().shadow;
    cairo_save(m_cairo);
    cairo_identity_matrix(m_cairo);
    // The context's alpha fades the shadow along with the object.
    applySource(shadow.color.withAlpha(shadow.color.alpha() * state().alpha));
    cairo_mask_surface(m_cairo, blurredAlpha, offset.width, offset.height);
    cairo_restore(m_cairo);
}

// Where filling or stroking the current path paints, in user space, for a
// shadow to be made from that area only; nothing is needed without one.
std::optional<Rect> Context::currentPathInk(std::optional<FillRule> fill, bool stroked) const
{
    if (!state().shadow)
        return std::nullopt;
    std::optional<Rect> ink;
    double x0, y0, x1, y1;
    if (fill) {
        // The path is not part of the state that save and restore keep.
        cairo_save(m_cairo);
        cairo_set_fill_rule(m_cairo, cairoFillRule(*fill));
        cairo_fill_extents(m_cairo, &x0, &y0, &x1, &y1);
        cairo_restore(m_cairo);
        ink = Rect::fromEdges(x0, y0, x1, y1);
    }
    if (stroked) {
        cairo_stroke_extents(m_cairo, &x0, &y0, &x1, &y1);
        Rect outline = Rect::fromEdges(x0, y0, x1, y1);
        ink = ink ? ink->unionWith(outline) : outline;
    }
    return ink;
}

// Fills and/or strokes the current path in one operation, so a shadow is
// cast by the outline and fill together, and clears the path.
void Context::paintCurrentPath(std::optional<FillRule> fill, bool stroked)
{
    auto ink = currentPathInk(fill, stroked);
    cairo_path_t* path = cairo_copy_path(m_cairo);
    cairo_new_path(m_cairo);
    Color fillColor = state().fill;
    Color strokeColor = state().stroke;
    paintOperation(
        [&](cairo_t* cr) {
            cairo_new_path(cr);
            cairo_append_path(cr, path);
            if (fill) {
                cairo_set_fill_rule(cr, cairoFillRule(*fill));
                applySource(fillColor);
                cairo_fill_preserve(cr);
            }
            if (stroked) {
                applySource(strokeColor);
                cairo_stroke_preserve(cr);
            }
            cairo_new_path(cr);
        },
        ink);
    cairo_path_destroy(path);
}

void Context::fillPath(FillRule rule) { paintCurrentPath(rule, false); }

void Context::strokePath() { paintCurrentPath(std::nullopt, true); }

void Context::fillAndStrokePath(FillRule rule) { paintCurrentPath(rule, true); }

void Context::fill(const Path& path, FillRule rule)
{
    cairo_new_path(m_cairo);
    path.appendTo(m_cairo);
    fillPath(rule);
}

void Context::stroke(const Path& path)
{
    cairo_new_path(m_cairo);
    path.appendTo(m_cairo);
    strokePath();
}

void Context::fillRect(const Rect& r)
{
    cairo_new_path(m_cairo);
    addRect(r);
    fillPath();
}

void Context::strokeRect(const Rect& r)
{
    cairo_new_path(m_cairo);
    addRect(r);
    strokePath();
}

void Context::fillEllipse(const Rect& r) { fill(Path::ellipse(r)); }
void Context::strokeEllipse(const Rect& r) { stroke(Path::ellipse(r)); }

void Context::clearRect(const Rect& r)
{
    cairo_save(m_cairo);
    cairo_new_path(m_cairo);
    addRect(r);
    cairo_set_operator(m_cairo, CAIRO_OPERATOR_CLEAR);
    cairo_fill(m_cairo);
    cairo_restore(m_cairo);
}

void Context::fillAll()
{
    Color color = state().fill;
    paintOperation([&](cairo_t* cr) {
        applySource(color);
        cairo_paint(cr);
    });
}

void Context::clip(FillRule rule)
{
    cairo_set_fill_rule(m_cairo, cairoFillRule(rule));
    cairo_clip(m_cairo);
    cairo_set_fill_rule(m_cairo, CAIRO_FILL_RULE_WINDING);
}

void Context::clipToRect(const Rect& r)
{
    cairo_new_path(m_cairo);
    addRect(r);
    cairo_clip(m_cairo);
}

void Context::clipToPath(const Path& path, FillRule rule)
{
    cairo_new_path(m_cairo);
    path.appendTo(m_cairo);
    clip(rule);
}

void Context::clipToMask(const Rect& rect, const Image& mask)
{
    DeviceBox box = deviceClipBox(m_cairo);
    if (box.empty() || !mask)
        return;
    auto coverage = mask.maskSurface();
    if (!coverage)
        return;
    cairo_surface_t* combined = cairo_image_surface_create(CAIRO_FORMAT_A8, box.x1 - box.x0, box.y1 - box.y0);
    if (cairo_surface_status(combined) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(combined);
        return;
    }
    cairo_surface_set_device_offset(combined, -box.x0, -box.y0);
    cairo_t* cr = cairo_create(combined);
    cairo_matrix_t m;
    cairo_get_matrix(m_cairo, &m);
    cairo_set_matrix(cr, &m);
    // First row at the rectangle's max y.
    cairo_translate(cr, rect.minX(), rect.maxY());
    cairo_scale(cr, rect.width() / mask.pixelWidth(), -rect.height() / mask.pixelHeight());
    cairo_rectangle(cr, 0, 0, mask.pixelWidth(), mask.pixelHeight());
    cairo_clip(cr);
    cairo_set_source_surface(cr, coverage.get(), 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), cairoFilter(state().interpolation));
    cairo_paint(cr);
    if (state().mask) {
        cairo_identity_matrix(cr);
        cairo_reset_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_IN);
        cairo_set_source_surface(cr, state().mask.get(), 0, 0);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    state().mask = std::shared_ptr<cairo_surface_t>(combined, cairo_surface_destroy);
    // The geometric clip keeps the work inside the mask's rectangle.
    cairo_new_path(m_cairo);
    addRect(rect);
    cairo_clip(m_cairo);
}

Rect Context::clipBoundingBox() const
{
    double x0, y0, x1, y1;
    cairo_clip_extents(m_cairo, &x0, &y0, &x1, &y1);
    return Rect::fromEdges(x0, y0, x1, y1);
}

void Context::drawImage(const Image& source, const Rect& rect)
{
    if (!source || rect.isEmpty())
        return;
    Image image = source.hasCapInsets() && source.orientation() != ImageOrientation::Up
        ? source.normalized().withCapInsets(source.capInsets())
        : source;
    double sw = image.pixelWidth(), sh = image.pixelHeight();

    using Piece = ImagePiece;
    std::vector<Piece> pieces;
    if (image.hasCapInsets()) {
        const EdgeInsets& caps = image.capInsets();
        double s = image.scale();
        double sx[4] = { 0, caps.left * s, sw - caps.right * s, sw };
        double sy[4] = { 0, caps.top * s, sh - caps.bottom * s, sh };
        double dx[4] = { rect.minX(), rect.minX() + caps.left, rect.maxX() - caps.right, rect.maxX() };
        double dy[4] = { rect.minY(), rect.minY() + caps.top, rect.maxY() - caps.bottom, rect.maxY() };
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                double w = sx[column + 1] - sx[column], h = sy[row + 1] - sy[row];
                double dw = dx[column + 1] - dx[column], dh = dy[row + 1] - dy[row];
                if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0)
                    continue;
                AffineTransform t = AffineTransform::concat(AffineTransform::translation(-sx[column], -sy[row]),
                    AffineTransform::concat(AffineTransform::scale(dw / w, dh / h),
                        AffineTransform::translation(dx[column], dy[row])));
                pieces.push_back({ Rect { sx[column], sy[row], w, h }, t });
            }
        }
    } else {
        AffineTransform toUpright = orientationTransform(image.orientation(), sw, sh);
        bool quarterTurn = image.orientation() == ImageOrientation::Left || image.orientation() == ImageOrientation::Right
            || image.orientation() == ImageOrientation::LeftMirrored || image.orientation() == ImageOrientation::RightMirrored;
        double uw = quarterTurn ? sh : sw, uh = quarterTurn ? sw : sh;
        AffineTransform toRect = AffineTransform::concat(toUpright,
            AffineTransform::concat(AffineTransform::scale(rect.size.width / uw, rect.size.height / uh),
                AffineTransform::translation(rect.origin.x, rect.origin.y)));
        pieces.push_back({ Rect { 0, 0, sw, sh }, toRect });
    }

    bool isMask = image.pixelFormat() == PixelFormat::Mask8;
    auto surface = isMask ? image.maskSurface() : image.cairoSurface();
    if (!surface)
        return;
    Color fill = state().fill;
    cairo_filter_t filter = cairoFilter(state().interpolation);
    auto drawPieces = [&](cairo_t* cr) {
        for (const Piece& piece : pieces) {
            cairo_save(cr);
            cairo_matrix_t m = toCairo(piece.toUser);
            cairo_transform(cr, &m);
            cairo_rectangle(cr, piece.source.origin.x, piece.source.origin.y, piece.source.size.width, piece.source.size.height);
            cairo_clip(cr);
            cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface.get());
            // Padding keeps the edges crisp when the bitmap is scaled.
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
            cairo_pattern_set_filter(pattern, filter);
            if (isMask) {
                applySource(fill);
                cairo_mask(cr, pattern);
            } else {
                cairo_set_source(cr, pattern);
                cairo_paint(cr);
            }
            cairo_pattern_destroy(pattern);
            cairo_restore(cr);
        }
    };
    // Scaling a large picture with a filter that weighs many source pixels
    // for each is most of an export's drawing: straight onto the target,
    // its rows are shared out between threads.
    const State& s = state();
    if (!isMask && s.alpha >= 1 && !s.shadow && !s.mask && (filter == CAIRO_FILTER_GOOD || filter == CAIRO_FILTER_BEST)) {
        if (auto reach = scaledPictureReach(m_cairo, pieces)) {
            cairo_save(m_cairo);
            cairo_set_operator(m_cairo, cairoOperator(s.blend));
            bool painted = paintInRowBands(m_cairo, *reach, drawPieces);
            cairo_restore(m_cairo);
            if (painted)
                return;
        }
    }
    // The pieces are clipped to their parts of `rect`, which holds all they paint.
    paintOperation(drawPieces, rect);
}

void Context::drawImage(const Image& image, Point origin)
{
    drawImage(image, Rect { origin, image.size() });
}

void Context::drawImageBottomUp(const Rect& rect, const Image& image)
{
    if (!image || rect.isEmpty())
        return;
    // The vertical flip of the stored rows is what the down-mirrored
    // orientation describes.
    drawImage(image.withOrientation(ImageOrientation::DownMirrored), rect);
}

void Context::drawTiledImage(const Rect& tile, const Image& image)
{
    if (!image || tile.isEmpty())
        return;
    auto surface = image.cairoSurface();
    if (!surface)
        return;
    InterpolationQuality quality = state().interpolation;
    paintOperation([&](cairo_t* cr) {
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface.get());
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(pattern, cairoFilter(quality));
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, image.pixelWidth() / tile.size.width, image.pixelHeight() / tile.size.height);
        cairo_matrix_translate(&m, -tile.origin.x, -tile.origin.y);
        cairo_pattern_set_matrix(pattern, &m);
        cairo_set_source(cr, pattern);
        cairo_paint(cr);
        cairo_pattern_destroy(pattern);
    });
}

namespace {

void addStops(cairo_pattern_t* pattern, const Gradient& gradient)
{
    for (const auto& stop : gradient.stops()) {
        RGBA c = stop.color.rgba().value_or(RGBA {});
        cairo_pattern_add_color_stop_rgba(pattern, std::clamp(stop.location, 0.0, 1.0), c.red, c.green, c.blue, c.alpha);
    }
}

}

void Context::drawLinearGradient(const Gradient& gradient, Point start, Point end, GradientExtend extend)
{
    Point axis = end - start;
    double length = std::hypot(axis.x, axis.y);
    if (length == 0 || gradient.stops().empty())
        return;
    paintOperation([&](cairo_t* cr) {
        cairo_pattern_t* pattern = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
        addStops(pattern, gradient);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        // Cairo extends both ends or neither; clip away the sides not extended.
        if (!extend.beforeStart || !extend.afterEnd) {
            constexpr double far = 1e6;
            Point d { axis.x / length, axis.y / length };
            Point n { -d.y, d.x };
            double from = extend.beforeStart ? -far : 0;
            double to = extend.afterEnd ? length + far : length;
            Point a = start + d * from, b = start + d * to;
            cairo_move_to(cr, a.x + n.x * far, a.y + n.y * far);
            cairo_line_to(cr, b.x + n.x * far, b.y + n.y * far);
            cairo_line_to(cr, b.x - n.x * far, b.y - n.y * far);
            cairo_line_to(cr, a.x - n.x * far, a.y - n.y * far);
            cairo_close_path(cr);
            cairo_clip(cr);
        }
        cairo_set_source(cr, pattern);
        cairo_paint(cr);
        cairo_pattern_destroy(pattern);
    });
}

void Context::drawRadialGradient(const Gradient& gradient, Point startCenter, double startRadius, Point endCenter,
    double endRadius, GradientExtend extend)
{
    if (gradient.stops().empty())
        return;
    paintOperation([&](cairo_t* cr) {
        cairo_pattern_t* pattern = cairo_pattern_create_radial(startCenter.x, startCenter.y, startRadius,
            endCenter.x, endCenter.y, endRadius);
        addStops(pattern, gradient);
        bool any = extend.beforeStart || extend.afterEnd;
        cairo_pattern_set_extend(pattern, any ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
        if (any && !extend.afterEnd) {
            cairo_arc(cr, endCenter.x, endCenter.y, endRadius, 0, 2 * std::numbers::pi);
            cairo_clip(cr);
        } else if (any && !extend.beforeStart && startRadius > 0) {
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_rectangle(cr, -1e6, -1e6, 2e6, 2e6);
            cairo_arc(cr, startCenter.x, startCenter.y, startRadius, 0, 2 * std::numbers::pi);
            cairo_clip(cr);
        }
        cairo_set_source(cr, pattern);
        cairo_paint(cr);
        cairo_pattern_destroy(pattern);
    });
}

void Context::drawWithEffects(const std::function<void(cairo_t*)>& draw, const std::optional<Rect>& inkBounds)
{
    Color fill = state().fill;
    paintOperation(
        [&](cairo_t* cr) {
            applySource(fill);
            draw(cr);
        },
        inkBounds);
}

Image Context::currentImage() const
{
    cairo_surface_t* target = cairo_get_target(m_cairo);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
        return {};
    double scale = std::sqrt(std::abs(m_base.a * m_base.d - m_base.b * m_base.c));
    bool opaque = cairo_image_surface_get_format(target) == CAIRO_FORMAT_RGB24;
    return Image::fromCairoSurface(target, opaque ? AlphaInfo::NoneSkipFirst : AlphaInfo::PremultipliedFirst,
        scale > 0 ? scale : 1);
}

void Context::flush()
{
    cairo_surface_flush(cairo_get_target(m_cairo));
}

}
