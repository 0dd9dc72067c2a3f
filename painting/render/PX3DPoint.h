#pragma once

#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/Point.h"

#include <string>

namespace px {

// A stroke point: document x and y, and the pen pressure as z, so that
// pressure is interpolated, split and flattened together with position.
struct PX3DPoint {
    float x { 0 };
    float y { 0 };
    float z { 0 };

    static PX3DPoint pointWithXYZ(float x, float y, float z) { return { x, y, z }; }

    gfx::Point CGPoint() const { return { x, y }; }
    void setCGPoint(gfx::Point point)
    {
        x = static_cast<float>(point.x);
        y = static_cast<float>(point.y);
    }

    PX3DPoint add(const PX3DPoint& other) const { return { x + other.x, y + other.y, z + other.z }; }
    PX3DPoint subtract(const PX3DPoint& other) const { return { x - other.x, y - other.y, z - other.z }; }
    PX3DPoint multiplyByScalar(float factor) const { return { x * factor, y * factor, z * factor }; }
    float dot(const PX3DPoint& other) const { return x * other.x + y * other.y + z * other.z; }
    float magnitude() const;
    // The pressure difference counts as distance too.
    float distanceTo(const PX3DPoint& other) const { return subtract(other).magnitude(); }
    PX3DPoint normalize() const { return multiplyByScalar(1 / magnitude()); }
    PX3DPoint unitVector() const;
    PX3DPoint abs() const;
    // x and y through the transform, in double precision; z unchanged.
    PX3DPoint transform(const gfx::AffineTransform&) const;
    bool isZero() const { return x == 0 && y == 0 && z == 0; }
    bool isDegenerate() const;
    std::string description() const;

    bool operator==(const PX3DPoint&) const = default;
};

}
