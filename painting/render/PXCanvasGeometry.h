#pragma once

#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/Point.h"
#include "platform/gfx/Size.h"

namespace px {

// The arithmetic of the canvas's view transform, kept apart from the view so
// that it reads (and tests) on its own. Scales are device pixels per painting
// pixel; pivots and transforms are in device space (view points, y up).
struct PXCanvasGeometry {
    static constexpr float maximumZoom = 64;

    // The displayed zoom for a requested one: requests within 5% of 100%
    // show exactly 100%, so that an almost unzoomed painting maps pixel for pixel.
    static float displayedScale(float requested);
    // The zoom as a whole percentage.
    static float displayableScale(float scale);

    // Document pixels to device space: `userPivot` is shown at `devicePivot`,
    // document y grows downwards on screen, and the translation is snapped to
    // whole points.
    static gfx::AffineTransform viewTransform(gfx::Point devicePivot, gfx::Point userPivot, float scale, float screenScale);

    // The zoom at which the painting fills `container` (points) in one direction.
    static float fitScale(gfx::Size container, gfx::Size painting, float screenScale);
    // The smallest zoom: the painting's longer side at half the screen's shorter one, at most 1.
    static double minimumZoom(gfx::Size screen, gfx::Size painting, double screenScale);
    // `factor` narrowed so that scale × factor stays within [minimum, maximumZoom].
    static double clampedZoomFactor(double factor, float scale, double minimum);
};

}
