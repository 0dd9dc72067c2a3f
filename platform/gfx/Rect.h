#pragma once

#include "platform/gfx/EdgeInsets.h"
#include "platform/gfx/Point.h"
#include "platform/gfx/Size.h"

namespace gfx {

// An origin and a size. A rectangle with a negative size is valid; the
// geometric queries (minX, intersection, union…) work on its standardised
// form, as the platform's rectangle functions do. The null rectangle (the
// result of intersecting disjoint rectangles) has an infinite origin.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Point origin, Size size) : origin(origin), size(size) { }
    constexpr Rect(double x, double y, double width, double height) : origin(x, y), size(width, height) { }

    static Rect null();
    static Rect infinite();
    static Rect fromEdges(double minX, double minY, double maxX, double maxY);

    double width() const;  // absolute, like CGRectGetWidth
    double height() const;
    double minX() const;
    double midX() const;
    double maxX() const;
    double minY() const;
    double midY() const;
    double maxY() const;
    Point center() const { return { midX(), midY() }; }

    bool isNull() const;
    bool isEmpty() const;  // null, or zero width or height
    bool isInfinite() const;

    Rect standardized() const;
    // Positive dx/dy shrink; the result is null when it would have negative size.
    Rect insetBy(double dx, double dy) const;
    Rect inset(const EdgeInsets&) const;
    Rect offsetBy(double dx, double dy) const;
    Rect unionWith(const Rect&) const;
    Rect intersection(const Rect&) const;
    bool intersects(const Rect&) const;
    // The smallest rectangle with integer coordinates that contains this one.
    Rect integral() const;
    bool contains(Point) const;  // half-open: the max edges are outside
    bool contains(const Rect&) const;

    bool operator==(const Rect&) const = default;
};

}
