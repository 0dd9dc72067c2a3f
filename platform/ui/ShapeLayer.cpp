// A layer that fills and strokes a path, its stroke trimmable.
#include "platform/ui/ShapeLayer.h"

#include "platform/gfx/Context.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// A colour that yields no RGBA falls back to a default-constructed one.
void setSource(cairo_t* cr, const gfx::Color& color)
{
    auto rgba = color.rgba().value_or(gfx::RGBA {});
    cairo_set_source_rgba(cr, rgba.red, rgba.green, rgba.blue, rgba.alpha);
}

// Replaces the current path with the part between `start` and `end` (0…1 of
// its flattened length).
void trimPath(cairo_t* cr, double start, double end)
{
    // Flattening turns curves into short straight lines, whose lengths can be summed. The copy
    // belongs to this function and is destroyed once its segments are read out.
    cairo_path_t* flat = cairo_copy_path_flat(cr);
    struct Segment {
        double x0, y0, x1, y1, length;
        bool startsSubpath;
    };
    // The segments are gathered first because `start` and `end` are shares of a total known only
    // after the whole path has been walked.
    std::vector<Segment> segments;
    double total = 0, x = 0, y = 0, startX = 0, startY = 0;
    bool newSubpath = true;
    // Each element is a header followed by its points, and the header's length counts both, so it
    // is the step to the next element.
    for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
        auto& header = flat->data[i].header;
        auto* points = &flat->data[i + 1];
        switch (header.type) {
        case CAIRO_PATH_MOVE_TO:
            x = startX = points[0].point.x;
            y = startY = points[0].point.y;
            newSubpath = true;
            break;
        case CAIRO_PATH_LINE_TO:
        case CAIRO_PATH_CLOSE_PATH: {
            // A close carries no point of its own; it counts as a line back to where the subpath
            // began, so the closing edge can be trimmed like any other.
            double nx = header.type == CAIRO_PATH_LINE_TO ? points[0].point.x : startX;
            double ny = header.type == CAIRO_PATH_LINE_TO ? points[0].point.y : startY;
            double length = std::hypot(nx - x, ny - y);
            segments.push_back({ x, y, nx, ny, length, newSubpath });
            newSubpath = false;
            total += length;
            x = nx;
            y = ny;
            break;
        }
        default:
            break;
        }
    }
    cairo_path_destroy(flat);
    cairo_new_path(cr);
    // A path without length has nothing to trim, and the current path stays empty.
    if (total <= 0)
        return;
    // With segments of 30 and 70, start 0.2 and end 0.5 run from 20 to 50. The first segment is
    // drawn from 20 / 30 of its length to its end, the second from 0 to (50 - 30) / 70, about
    // 0.29.
    double from = start * total, to = end * total, position = 0;
    bool drawing = false;
    for (auto& s : segments) {
        double segStart = position, segEnd = position + s.length;
        position = segEnd;
        // A new subpath must start with a move, or a line would bridge the gap from the one
        // before.
        if (s.startsSubpath)
            drawing = false;
        // Skipping segments without length also keeps the divisions below from dividing by zero.
        if (segEnd < from || segStart > to || s.length <= 0)
            continue;
        double a = std::max(0.0, (from - segStart) / s.length);
        double b = std::min(1.0, (to - segStart) / s.length);
        // A move is made only where the line does not carry on from the segment before; moving
        // each time would break the stroke into pieces with caps instead of joins.
        if (!drawing)
            cairo_move_to(cr, s.x0 + (s.x1 - s.x0) * a, s.y0 + (s.y1 - s.y0) * a);
        cairo_line_to(cr, s.x0 + (s.x1 - s.x0) * b, s.y0 + (s.y1 - s.y0) * b);
        // The next segment may carry on only if this one was drawn right to its end.
        drawing = b >= 1;
    }
}

}

std::shared_ptr<ShapeLayer> ShapeLayer::create()
{
    // make_shared cannot reach the protected constructor, so the layer is made with new inside the
    // class.
    return std::shared_ptr<ShapeLayer>(new ShapeLayer());
}

void ShapeLayer::setPath(gfx::Path path)
{
    // Like the other setters here, this stores the value and reports a change without comparing it
    // with the old one.
    m_path = std::move(path);
    propertyChanged();
}

void ShapeLayer::setFillColor(std::optional<gfx::Color> color)
{
    m_fillColor = std::move(color);
    propertyChanged();
}

void ShapeLayer::setFillRule(gfx::FillRule rule)
{
    m_fillRule = rule;
    propertyChanged();
}

void ShapeLayer::setStrokeColor(std::optional<gfx::Color> color)
{
    m_strokeColor = std::move(color);
    propertyChanged();
}

void ShapeLayer::setLineWidth(double width)
{
    m_lineWidth = width;
    propertyChanged();
}

void ShapeLayer::setLineCap(gfx::LineCap cap)
{
    m_lineCap = cap;
    propertyChanged();
}

void ShapeLayer::setLineJoin(gfx::LineJoin join)
{
    m_lineJoin = join;
    propertyChanged();
}

void ShapeLayer::setLineDashPattern(std::vector<double> pattern)
{
    m_lineDashPattern = std::move(pattern);
    propertyChanged();
}

void ShapeLayer::setLineDashPhase(double phase)
{
    m_lineDashPhase = phase;
    propertyChanged();
}

void ShapeLayer::setStrokeStart(double value)
{
    // Stored as given, even outside 0…1; drawInContext clamps it.
    m_strokeStart = value;
    propertyChanged();
}

void ShapeLayer::setStrokeEnd(double value)
{
    m_strokeEnd = value;
    propertyChanged();
}

std::optional<AnimationValue> ShapeLayer::valueForKeyPath(std::string_view keyPath) const
{
    if (keyPath == "strokeStart")
        return m_strokeStart;
    if (keyPath == "strokeEnd")
        return m_strokeEnd;
    if (keyPath == "lineWidth")
        return m_lineWidth;
    // A colour that is not set reads as clear, so that the key still yields a colour.
    if (keyPath == "fillColor")
        return m_fillColor.value_or(gfx::Color::clear());
    if (keyPath == "strokeColor")
        return m_strokeColor.value_or(gfx::Color::clear());
    return Layer::valueForKeyPath(keyPath);
}

void ShapeLayer::drawInContext(gfx::Context& ctx)
{
    if (m_path.isEmpty())
        return;
    cairo_t* cr = ctx.cairo();
    cairo_save(cr);
    // A colour that is not set never reaches presentedColor, so the layer has no fill at all then;
    // the stroke below works the same way.
    auto fill = m_fillColor ? std::optional(presentedColor("fillColor", *m_fillColor)) : std::nullopt;
    if (fill && fill->alpha() > 0) {
        cairo_new_path(cr);
        m_path.appendTo(cr);
        cairo_set_fill_rule(cr, m_fillRule == gfx::FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        setSource(cr, *fill);
        cairo_fill(cr);
    }
    auto stroke = m_strokeColor ? std::optional(presentedColor("strokeColor", *m_strokeColor)) : std::nullopt;
    double width = presentedDouble("lineWidth", m_lineWidth);
    double start = std::clamp(presentedDouble("strokeStart", m_strokeStart), 0.0, 1.0);
    double end = std::clamp(presentedDouble("strokeEnd", m_strokeEnd), 0.0, 1.0);
    // An end at or before the start, such as 0.6 to 0.4, strokes nothing.
    if (stroke && stroke->alpha() > 0 && width > 0 && end > start) {
        // cairo_fill consumed the path, so the stroke has to build it again.
        cairo_new_path(cr);
        m_path.appendTo(cr);
        // An untrimmed stroke keeps the path's true curves and closed corners; trimPath rebuilds
        // it from open straight lines.
        if (start > 0 || end < 1)
            trimPath(cr, start, end);
        setSource(cr, *stroke);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, m_lineCap == gfx::LineCap::Round ? CAIRO_LINE_CAP_ROUND
                : m_lineCap == gfx::LineCap::Square              ? CAIRO_LINE_CAP_SQUARE
                                                                 : CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr, m_lineJoin == gfx::LineJoin::Round ? CAIRO_LINE_JOIN_ROUND
                : m_lineJoin == gfx::LineJoin::Bevel                ? CAIRO_LINE_JOIN_BEVEL
                                                                    : CAIRO_LINE_JOIN_MITER);
        if (!m_lineDashPattern.empty())
            cairo_set_dash(cr, m_lineDashPattern.data(), static_cast<int>(m_lineDashPattern.size()), m_lineDashPhase);
        cairo_stroke(cr);
    }
    // The current path is not part of what cairo_save and cairo_restore cover, so it is cleared on
    // its own to leave nothing for the next drawing.
    cairo_new_path(cr);
    cairo_restore(cr);
}

}
