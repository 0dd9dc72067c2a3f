// A resolution-independent path of lines and cubic curves, a value type.
#include "platform/gfx/Path.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gfx {

namespace {

// Control-point distance for a cubic approximation of a quarter circle.
constexpr double kKappa = 0.5522847498307936;

}

Path Path::rect(const Rect& r)
{
    Path path;
    path.addRect(r);
    return path;
}

Path Path::ellipse(const Rect& r)
{
    Path path;
    path.addEllipse(r);
    return path;
}

Path Path::roundedRect(const Rect& r, double radius)
{
    return roundedRect(r, CornerRadii { radius, radius, radius, radius });
}

// Standardizing first keeps width and height non-negative, so the limit is never below the lower
// bound given to clamp. Each corner is limited on its own: in a 100 × 40 rectangle a radius of 30
// becomes 20, and two corners sharing a side can meet but not overlap.
Path Path::roundedRect(const Rect& rect, const CornerRadii& radii)
{
    Rect r = rect.standardized();
    double limit = std::min(r.width(), r.height()) / 2;
    auto clampRadius = [&](double v) { return std::clamp(v, 0.0, limit); };
    double tl = clampRadius(radii.topLeft), tr = clampRadius(radii.topRight);
    double br = clampRadius(radii.bottomRight), bl = clampRadius(radii.bottomLeft);
    double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
    Path path;
    path.moveTo({ x0 + tl, y0 });
    path.lineTo({ x1 - tr, y0 });
    // A square corner needs no curve, since the line before it already ends exactly at the corner.
    if (tr > 0)
        path.curveTo({ x1 - tr + tr * kKappa, y0 }, { x1, y0 + tr - tr * kKappa }, { x1, y0 + tr });
    path.lineTo({ x1, y1 - br });
    if (br > 0)
        path.curveTo({ x1, y1 - br + br * kKappa }, { x1 - br + br * kKappa, y1 }, { x1 - br, y1 });
    path.lineTo({ x0 + bl, y1 });
    if (bl > 0)
        path.curveTo({ x0 + bl - bl * kKappa, y1 }, { x0, y1 - bl + bl * kKappa }, { x0, y1 - bl });
    path.lineTo({ x0, y0 + tl });
    if (tl > 0)
        path.curveTo({ x0, y0 + tl - tl * kKappa }, { x0 + tl - tl * kKappa, y0 }, { x0 + tl, y0 });
    path.close();
    return path;
}

Path Path::arc(Point center, double radius, double startAngle, double endAngle, bool clockwise)
{
    Path path;
    path.addArc(center, radius, startAngle, endAngle, clockwise);
    return path;
}

void Path::moveTo(Point p)
{
    m_elements.push_back({ ElementType::MoveTo, { p } });
    m_currentPoint = m_subpathStart = p;
    m_hasCurrentPoint = true;
}

// Without a current point the line becomes a plain move, so no LineTo is recorded that lacks a
// start.
void Path::lineTo(Point p)
{
    if (!m_hasCurrentPoint) {
        moveTo(p);
        return;
    }
    m_elements.push_back({ ElementType::LineTo, { p } });
    m_currentPoint = p;
}

void Path::curveTo(Point c1, Point c2, Point end)
{
    // As in Cairo, a curve with nothing before it starts at its own first control point.
    if (!m_hasCurrentPoint)
        moveTo(c1);
    m_elements.push_back({ ElementType::CurveTo, { c1, c2, end } });
    m_currentPoint = end;
}

void Path::quadCurveTo(Point control, Point end)
{
    if (!m_hasCurrentPoint)
        moveTo(control);
    // Read only after the move above, which may have just set it. A quadratic is exactly a cubic
    // whose control points lie two thirds of the way from each end to the single control: on one
    // axis, start 0, control 3 and end 6 give 2 and 4.
    Point start = m_currentPoint;
    Point c1 = start + (control - start) * (2.0 / 3.0);
    Point c2 = end + (control - end) * (2.0 / 3.0);
    curveTo(c1, c2, end);
}

void Path::addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise)
{
    // Increasing angles for "clockwise", as Cairo's arc; decreasing otherwise.
    constexpr double twoPi = 2 * std::numbers::pi;
    // The end angle moves by whole turns until it lies on the requested side of the start:
    // clockwise from 3π/2 to 0 ends at 2π, a quarter turn. Equal angles stay a zero sweep, so a
    // full circle needs angles 2π apart.
    if (clockwise) {
        while (endAngle < startAngle)
            endAngle += twoPi;
    } else {
        while (endAngle > startAngle)
            endAngle -= twoPi;
    }
    Point start { center.x + radius * std::cos(startAngle), center.y + radius * std::sin(startAngle) };
    if (m_hasCurrentPoint)
        lineTo(start);
    else
        moveTo(start);
    double sweep = endAngle - startAngle;
    // One cubic covers at most a quarter turn. The small subtraction stops rounding noise from
    // adding a fifth segment to a full circle, and a zero sweep still gets one segment, which
    // avoids dividing by zero.
    int segments = std::max(1, int(std::ceil(std::abs(sweep) / (std::numbers::pi / 2) - 1e-9)));
    double step = sweep / segments;
    // For a quarter turn this equals kKappa, about 0.5523. It takes the sign of the step, so the
    // same control-point formulas serve both directions.
    double k = 4.0 / 3.0 * std::tan(step / 4);
    double angle = startAngle;
    for (int i = 0; i < segments; ++i) {
        double a0 = angle, a1 = angle + step;
        Point p0 { center.x + radius * std::cos(a0), center.y + radius * std::sin(a0) };
        Point p1 { center.x + radius * std::cos(a1), center.y + radius * std::sin(a1) };
        // The tangent at angle a is (-sin a, cos a); c1 goes forward along it from p0, and c2 goes
        // back along it from p1.
        Point c1 { p0.x - k * radius * std::sin(a0), p0.y + k * radius * std::cos(a0) };
        Point c2 { p1.x + k * radius * std::sin(a1), p1.y - k * radius * std::cos(a1) };
        curveTo(c1, c2, p1);
        angle = a1;
    }
}

// The rectangle is not standardized: one negative side reverses the winding, which matters when
// subpaths overlap under the non-zero rule.
void Path::addRect(const Rect& r)
{
    moveTo(r.origin);
    lineTo({ r.origin.x + r.size.width, r.origin.y });
    lineTo({ r.origin.x + r.size.width, r.origin.y + r.size.height });
    lineTo({ r.origin.x, r.origin.y + r.size.height });
    close();
}

// Starts at the rightmost point and runs toward +y in four quarter curves. Standardizing keeps
// that direction the same for rectangles with negative sides.
void Path::addEllipse(const Rect& rect)
{
    Rect r = rect.standardized();
    double rx = r.width() / 2, ry = r.height() / 2;
    double cx = r.midX(), cy = r.midY();
    double kx = rx * kKappa, ky = ry * kKappa;
    moveTo({ cx + rx, cy });
    curveTo({ cx + rx, cy + ky }, { cx + kx, cy + ry }, { cx, cy + ry });
    curveTo({ cx - kx, cy + ry }, { cx - rx, cy + ky }, { cx - rx, cy });
    curveTo({ cx - rx, cy - ky }, { cx - kx, cy - ry }, { cx, cy - ry });
    curveTo({ cx + kx, cy - ry }, { cx + rx, cy - ky }, { cx + rx, cy });
    close();
}

// Replaying through the public methods keeps the current point and subpath start in step with the
// elements.
void Path::addPath(const Path& other)
{
    for (const Element& e : other.m_elements) {
        switch (e.type) {
        case ElementType::MoveTo: moveTo(e.points[0]); break;
        case ElementType::LineTo: lineTo(e.points[0]); break;
        case ElementType::CurveTo: curveTo(e.points[0], e.points[1], e.points[2]); break;
        case ElementType::Close: close(); break;
        }
    }
}

void Path::close()
{
    if (!m_hasCurrentPoint)
        return;
    m_elements.push_back({ ElementType::Close, {} });
    // The current point stays valid after closing, so a following lineTo continues from the
    // subpath's start without a new move, as in Cairo.
    m_currentPoint = m_subpathStart;
}

// Control points can make this larger than the drawn curve: from (0,0) through (0,10) and (10,10)
// to (10,0) the curve only reaches y = 7.5, but the bounds reach 10. The first point seeds the
// extremes, so the origin is not drawn in.
Rect Path::bounds() const
{
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const Element& e : m_elements) {
        int count = e.type == ElementType::CurveTo ? 3 : e.type == ElementType::Close ? 0 : 1;
        for (int i = 0; i < count; ++i) {
            Point p = e.points[i];
            if (!any) {
                x0 = x1 = p.x;
                y0 = y1 = p.y;
                any = true;
            }
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    if (!any)
        return Rect::null();
    return Rect::fromEdges(x0, y0, x1, y1);
}

bool Path::contains(Point p, FillRule rule) const
{
    // The one-pixel surface only gives Cairo a context to work with; cairo_in_fill tests the
    // geometry and ignores the surface's size. The fresh context has an identity matrix, so p is
    // in the path's own coordinates.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    appendTo(cr);
    cairo_set_fill_rule(cr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    bool inside = cairo_in_fill(cr, p.x, p.y);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return inside;
}

// An affine map of a Bézier curve is the curve of its mapped control points, so mapping the points
// alone is exact.
Path Path::transformed(const AffineTransform& t) const
{
    Path result;
    for (const Element& e : m_elements) {
        switch (e.type) {
        case ElementType::MoveTo: result.moveTo(t.apply(e.points[0])); break;
        case ElementType::LineTo: result.lineTo(t.apply(e.points[0])); break;
        case ElementType::CurveTo: result.curveTo(t.apply(e.points[0]), t.apply(e.points[1]), t.apply(e.points[2])); break;
        case ElementType::Close: result.close(); break;
        }
    }
    return result;
}

// Does not begin a new Cairo path, so the elements join whatever the context already holds; a
// caller wanting only this path clears it first.
void Path::appendTo(cairo_t* cr) const
{
    for (const Element& e : m_elements) {
        switch (e.type) {
        case ElementType::MoveTo: cairo_move_to(cr, e.points[0].x, e.points[0].y); break;
        case ElementType::LineTo: cairo_line_to(cr, e.points[0].x, e.points[0].y); break;
        case ElementType::CurveTo:
            cairo_curve_to(cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x, e.points[2].y);
            break;
        case ElementType::Close: cairo_close_path(cr); break;
        }
    }
}

}
