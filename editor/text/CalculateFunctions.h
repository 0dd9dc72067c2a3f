#pragma once

#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/Rect.h"

// Geometry helpers of the sticker labels' gestures.
namespace ornivel {

class CalculateFunctions {
public:
    CalculateFunctions() = delete;

    static gfx::Point rectCenter(const gfx::Rect&);
    // Origin x and width scaled by `wScale`, origin y and height by `hScale`.
    static gfx::Rect scaleRect(const gfx::Rect&, double wScale, double hScale);
    static double distance(gfx::Point, gfx::Point);
    // atan2(b, a).
    static double rotationAngle(const gfx::AffineTransform&);
    // Horizontal sqrt(a² + c²) and vertical sqrt(b² + d²) scale.
    static gfx::Size scale(const gfx::AffineTransform&);
};

} // namespace ornivel
