#pragma once

#include "platform/gfx/AffineTransform.h"

namespace gfx {

// A 4×4 matrix acting on row vectors (the layer transform of the platform),
// m[row][column]; m[3][0..2] is the translation.
struct Transform3D {
    double m[4][4] { { 1, 0, 0, 0 }, { 0, 1, 0, 0 }, { 0, 0, 1, 0 }, { 0, 0, 0, 1 } };

    static Transform3D identity() { return {}; }
    static Transform3D translation(double tx, double ty, double tz);
    static Transform3D scale(double sx, double sy, double sz);
    // Rotation by `angle` radians about the axis (x, y, z); a zero axis gives identity.
    static Transform3D rotation(double angle, double x, double y, double z);
    static Transform3D fromAffine(const AffineTransform&);
    // first, then second.
    static Transform3D concat(const Transform3D& first, const Transform3D& second);

    Transform3D translated(double tx, double ty, double tz) const;
    Transform3D scaled(double sx, double sy, double sz) const;
    Transform3D rotated(double angle, double x, double y, double z) const;
    Transform3D inverted() const;  // unchanged when singular

    bool isIdentity() const;
    // True when the matrix only acts in the x-y plane; then toAffine() is exact.
    bool isAffine() const;
    AffineTransform toAffine() const;

    bool operator==(const Transform3D&) const;
};

}
