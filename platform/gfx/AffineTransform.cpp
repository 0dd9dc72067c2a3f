// 2D affine transforms: applying, combining, inverting, and reading rotation and scale.
#include "platform/gfx/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace gfx {

// Does the arithmetic of transforms held as six numbers, each operation returning a new value.
// Concatenation is the base of the translated, scaled and rotated helpers, which pass their new
// step as the first operand. Rectangles are mapped through the point version, corner by corner.
AffineTransform AffineTransform::rotation(double angle)
{
    double s = std::sin(angle);
    double c = std::cos(angle);
    return { c, s, -s, c, 0, 0 };
}

AffineTransform AffineTransform::concat(const AffineTransform& t1, const AffineTransform& t2)
{
    // The first offset passes through the second matrix before the second offset is added, so
    // order matters: translation(5, 0) then scale(2, 2) gives tx = 10, the other way round tx = 5.
    return {
        t1.a * t2.a + t1.b * t2.c,
        t1.a * t2.b + t1.b * t2.d,
        t1.c * t2.a + t1.d * t2.c,
        t1.c * t2.b + t1.d * t2.d,
        t1.tx * t2.a + t1.ty * t2.c + t2.tx,
        t1.tx * t2.b + t1.ty * t2.d + t2.ty,
    };
}

AffineTransform AffineTransform::translated(double x, double y) const
{
    return concat(translation(x, y), *this);
}

AffineTransform AffineTransform::scaled(double sx, double sy) const
{
    return concat(scale(sx, sy), *this);
}

AffineTransform AffineTransform::rotated(double angle) const
{
    return concat(rotation(angle), *this);
}

bool AffineTransform::isInvertible() const
{
    double det = a * d - b * c;
    // The finite test is needed as well, because NaN and infinity both compare unequal to zero.
    return det != 0 && std::isfinite(det);
}

AffineTransform AffineTransform::inverted() const
{
    if (!isInvertible())
        return *this;
    double det = a * d - b * c;
    // The offset is the old one sent through the inverted matrix and negated. With a = d = 2 and
    // tx = 10, det is 4, a becomes 0.5 and tx becomes -20 / 4 = -5, so x = 3 goes to 16 and back
    // to 3.
    return {
        d / det,
        -b / det,
        -c / det,
        a / det,
        (c * ty - d * tx) / det,
        (b * tx - a * ty) / det,
    };
}

Point AffineTransform::apply(Point p) const
{
    return { a * p.x + c * p.y + tx, b * p.x + d * p.y + ty };
}

Size AffineTransform::apply(Size s) const
{
    // A side can come out negative: scale(-1, 1) turns a width of 10 into -10.
    return { a * s.width + c * s.height, b * s.width + d * s.height };
}

Rect AffineTransform::apply(const Rect& rect) const
{
    if (rect.isNull())
        return rect;
    Point corners[4] = {
        apply(Point { rect.minX(), rect.minY() }),
        apply(Point { rect.maxX(), rect.minY() }),
        apply(Point { rect.minX(), rect.maxY() }),
        apply(Point { rect.maxX(), rect.maxY() }),
    };
    // Starts from a real corner, since starting at zero would pull the origin into the box. All
    // four are compared because a turn or a flip changes which corner is smallest.
    double x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Point& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::fromEdges(x0, y0, x1, y1);
}

// The result lies between -π and π, so a rotation by 3π/2 reads back as -π/2.
double AffineTransform::rotationAngle() const { return std::atan2(b, a); }
// The root drops the sign: scale(-2, 1) reads as 2.
double AffineTransform::xScale() const { return std::sqrt(a * a + c * c); }
double AffineTransform::yScale() const { return std::sqrt(b * b + d * d); }

}
