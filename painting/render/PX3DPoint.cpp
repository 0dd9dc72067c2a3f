// A stroke point with pressure as its third coordinate.
#include "painting/render/PX3DPoint.h"

#include <cmath>
#include <cstdio>

namespace px {

float PX3DPoint::magnitude() const
{
    return std::sqrt(x * x + y * y + z * z);
}

// The length includes pressure: (3, 4, 0) has length 5 and gives (0.6, 0.8, 0).
PX3DPoint PX3DPoint::unitVector() const
{
    float length = magnitude();
    return { x / length, y / length, z / length };
}

PX3DPoint PX3DPoint::abs() const
{
    return { std::fabs(x), std::fabs(y), std::fabs(z) };
}

// With a = 2, c = 0 and tx = 1, an x of 3 becomes 7.
PX3DPoint PX3DPoint::transform(const gfx::AffineTransform& t) const
{
    return { static_cast<float>(t.a * x + t.c * y + t.tx), static_cast<float>(t.b * x + t.d * y + t.ty), z };
}

// Looks for NaN only; an infinite coordinate still returns false.
bool PX3DPoint::isDegenerate() const
{
    return std::isnan(x) || std::isnan(y) || std::isnan(z);
}

std::string PX3DPoint::description() const
{
    char text[96];
    // snprintf cuts the text at 95 characters, so huge coordinates cannot overrun the buffer.
    std::snprintf(text, sizeof(text), "PX3DPoint: {x: %f, y: %f, z: %f}", double(x), double(y), double(z));
    return text;
}

}
