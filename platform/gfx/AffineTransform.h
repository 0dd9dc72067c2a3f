#pragma once

#include "platform/gfx/Rect.h"

namespace gfx {

// The 3×3 affine matrix [a b 0; c d 0; tx ty 1] acting on row vectors:
// x' = a·x + c·y + tx, y' = b·x + d·y + ty.
//
// `concat(t1, t2)` applies t1 first, then t2. The instance helpers
// translated/scaled/rotated prepend the new step, so `t.translated(5, 0)`
// moves by 5 before t applies (the platform's CGAffineTransformTranslate).
struct AffineTransform {
    double a { 1 };
    double b { 0 };
    double c { 0 };
    double d { 1 };
    double tx { 0 };
    double ty { 0 };

    constexpr AffineTransform() = default;
    constexpr AffineTransform(double a, double b, double c, double d, double tx, double ty)
        : a(a), b(b), c(c), d(d), tx(tx), ty(ty) { }

    static constexpr AffineTransform identity() { return {}; }
    static constexpr AffineTransform translation(double tx, double ty) { return { 1, 0, 0, 1, tx, ty }; }
    static constexpr AffineTransform scale(double sx, double sy) { return { sx, 0, 0, sy, 0, 0 }; }
    // Positive angles (radians) turn +x toward +y.
    static AffineTransform rotation(double angle);
    static AffineTransform concat(const AffineTransform& first, const AffineTransform& second);

    AffineTransform translated(double tx, double ty) const;
    AffineTransform scaled(double sx, double sy) const;
    AffineTransform rotated(double angle) const;
    // Returns the transform unchanged when it cannot be inverted.
    AffineTransform inverted() const;
    bool isInvertible() const;
    bool isIdentity() const { return *this == AffineTransform {}; }

    Point apply(Point) const;
    Size apply(Size) const;  // no translation
    Rect apply(const Rect&) const;  // bounding box of the transformed corners

    // Decomposition used by editors: angle = atan2(b, a), x scale = √(a² + c²).
    double rotationAngle() const;
    double xScale() const;
    double yScale() const;

    constexpr bool operator==(const AffineTransform&) const = default;
};

}
