// Rectangles and their geometric queries on the standardised form.
#include "platform/gfx/Rect.h"

#include <algorithm>
#include <limits>

namespace gfx {

Rect Rect::null()
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    // The infinite origin is the marker isNull() looks for, so null stays distinct from an empty
    // rectangle at a real position.
    return { inf, inf, 0, 0 };
}

Rect Rect::infinite()
{
    constexpr double big = std::numeric_limits<double>::max() / 2;
    // Centred on zero, the edges come to plus and minus big / 2, so edge arithmetic stays finite
    // and isNull() is false.
    return { -big / 2, -big / 2, big, big };
}

Rect Rect::fromEdges(double minX, double minY, double maxX, double maxY)
{
    return { minX, minY, maxX - minX, maxY - minY };
}

double Rect::width() const { return std::abs(size.width); }
double Rect::height() const { return std::abs(size.height); }
// A negative size extends back from the origin: origin.x 10 with width -4 spans 6 to 10. The edge
// accessors resolve this, so callers need not standardise first.
double Rect::minX() const { return size.width < 0 ? origin.x + size.width : origin.x; }
double Rect::maxX() const { return size.width < 0 ? origin.x : origin.x + size.width; }
// Needs no sign check: 10 with width -4 gives 8, the middle of 6 to 10.
double Rect::midX() const { return origin.x + size.width / 2; }
double Rect::minY() const { return size.height < 0 ? origin.y + size.height : origin.y; }
double Rect::maxY() const { return size.height < 0 ? origin.y : origin.y + size.height; }
double Rect::midY() const { return origin.y + size.height / 2; }

bool Rect::isNull() const
{
    return std::isinf(origin.x) || std::isinf(origin.y);
}

bool Rect::isEmpty() const
{
    return isNull() || size.width == 0 || size.height == 0;
}

bool Rect::isInfinite() const
{
    return *this == infinite();
}

Rect Rect::standardized() const
{
    if (isNull())
        return null();
    return { minX(), minY(), width(), height() };
}

Rect Rect::insetBy(double dx, double dy) const
{
    if (isNull())
        return null();
    Rect r = standardized();
    r.origin.x += dx;
    r.origin.y += dy;
    r.size.width -= 2 * dx;
    r.size.height -= 2 * dy;
    // Insetting a width of 10 by 5 leaves a valid zero width; by 6 it gives -2, which becomes
    // null. Negative insets grow the rectangle.
    if (r.size.width < 0 || r.size.height < 0)
        return null();
    return r;
}

Rect Rect::inset(const EdgeInsets& insets) const
{
    return { origin.x + insets.left, origin.y + insets.top,
        size.width - insets.left - insets.right, size.height - insets.top - insets.bottom };
}

Rect Rect::offsetBy(double dx, double dy) const
{
    if (isNull())
        return null();
    Rect r = standardized();
    r.origin.x += dx;
    r.origin.y += dy;
    return r;
}

Rect Rect::unionWith(const Rect& other) const
{
    // Null is the identity of a union, so accumulation can start from null(). An empty rectangle
    // that is not null still stretches the result to its position.
    if (isNull())
        return other.standardized();
    if (other.isNull())
        return standardized();
    return fromEdges(std::min(minX(), other.minX()), std::min(minY(), other.minY()),
        std::max(maxX(), other.maxX()), std::max(maxY(), other.maxY()));
}

Rect Rect::intersection(const Rect& other) const
{
    if (isNull() || other.isNull())
        return null();
    double x0 = std::max(minX(), other.minX());
    double y0 = std::max(minY(), other.minY());
    double x1 = std::min(maxX(), other.maxX());
    double y1 = std::min(maxY(), other.maxY());
    // Rectangles that only touch intersect in a zero-size rectangle.
    if (x1 < x0 || y1 < y0)
        return null();
    return fromEdges(x0, y0, x1, y1);
}

bool Rect::intersects(const Rect& other) const
{
    Rect r = intersection(other);
    // Stricter than intersection(): rectangles sharing only an edge or a corner have a non-null
    // overlap without area, and answer false.
    return !r.isNull() && !r.isEmpty();
}

Rect Rect::integral() const
{
    if (isNull())
        return null();
    // Rounding outwards could give an empty rectangle area, so it collapses to zero size at its
    // floored corner, even if one side was non-zero.
    if (isEmpty())
        return fromEdges(std::floor(minX()), std::floor(minY()), std::floor(minX()), std::floor(minY()));
    // Rounds outwards to cover the original: 1.2 to 3.7 becomes 1 to 4.
    return fromEdges(std::floor(minX()), std::floor(minY()), std::ceil(maxX()), std::ceil(maxY()));
}

bool Rect::contains(Point p) const
{
    if (isNull())
        return false;
    // Half-open: the minimum edges are inside and the maximum edges outside, so a point on the
    // border between two adjoining rectangles belongs to just one.
    return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

bool Rect::contains(const Rect& other) const
{
    if (isNull() || other.isNull())
        return false;
    // Edges are inclusive here, unlike for points, so a non-null rectangle contains itself.
    return other.minX() >= minX() && other.maxX() <= maxX() && other.minY() >= minY() && other.maxY() <= maxY();
}

}
