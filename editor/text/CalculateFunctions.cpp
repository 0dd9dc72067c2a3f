// Geometry helpers of the sticker labels' gestures: centres, scaled boxes, distances, a transform's angle and scale.
#include "editor/text/CalculateFunctions.h"

#include <cmath>

namespace ornivel {

gfx::Point CalculateFunctions::rectCenter(const gfx::Rect& rect)
{
    return { rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2 };
}

gfx::Rect CalculateFunctions::scaleRect(const gfx::Rect& rect, double wScale, double hScale)
{
    return { rect.origin.x * wScale, rect.origin.y * hScale, rect.size.width * wScale, rect.size.height * hScale };
}

double CalculateFunctions::distance(gfx::Point a, gfx::Point b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

double CalculateFunctions::rotationAngle(const gfx::AffineTransform& t)
{
    return std::atan2(t.b, t.a);
}

gfx::Size CalculateFunctions::scale(const gfx::AffineTransform& t)
{
    return { std::sqrt(t.a * t.a + t.c * t.c), std::sqrt(t.b * t.b + t.d * t.d) };
}

} // namespace ornivel
