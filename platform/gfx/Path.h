#pragma once

#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/GraphicsTypes.h"

#include <vector>

typedef struct _cairo cairo_t;

namespace gfx {

// Per-corner radii of a rounded rectangle.
struct CornerRadii {
    double topLeft { 0 };
    double topRight { 0 };
    double bottomRight { 0 };
    double bottomLeft { 0 };
};

// A resolution-independent path (the platform's bezier path and path
// objects): subpaths of lines and cubic curves. A value type.
//
// Angles of arcs are in radians from +x toward +y; `clockwise` means
// increasing angle, which is clockwise on a screen whose y axis points down.
class Path {
public:
    Path() = default;

    static Path rect(const Rect&);
    static Path ellipse(const Rect&);
    // Corner radii are limited to half the shorter side, as the platform does.
    static Path roundedRect(const Rect&, double cornerRadius);
    static Path roundedRect(const Rect&, const CornerRadii&);
    static Path arc(Point center, double radius, double startAngle, double endAngle, bool clockwise);

    void moveTo(Point);
    void lineTo(Point);
    void curveTo(Point control1, Point control2, Point end);
    void quadCurveTo(Point control, Point end);
    // Draws a line from the current point to the arc's start when a subpath is open.
    void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
    void addRect(const Rect&);
    void addEllipse(const Rect&);
    void addPath(const Path&);
    void close();

    bool isEmpty() const { return m_elements.empty(); }
    bool hasCurrentPoint() const { return m_hasCurrentPoint; }
    Point currentPoint() const { return m_currentPoint; }
    // Bounds of all points, control points included (the platform's path bounding box).
    Rect bounds() const;
    bool contains(Point, FillRule = FillRule::NonZero) const;
    Path transformed(const AffineTransform&) const;

    // Replays the path into Cairo's current path (in Cairo's user space).
    void appendTo(cairo_t*) const;

    enum class ElementType { MoveTo, LineTo, CurveTo, Close };
    struct Element {
        ElementType type;
        Point points[3];
    };
    const std::vector<Element>& elements() const { return m_elements; }

private:
    std::vector<Element> m_elements;
    Point m_currentPoint;
    Point m_subpathStart;
    bool m_hasCurrentPoint { false };
};

}
