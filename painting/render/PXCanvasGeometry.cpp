// The arithmetic of the canvas's view transform: fit, zoom limits and scales.
#include "painting/render/PXCanvasGeometry.h"

#include <algorithm>
#include <cmath>

namespace px {

// Scales close to 1 snap to exactly 1: 0.97 becomes 1, while 1.1 passes through unchanged.
float PXCanvasGeometry::displayedScale(float requested)
{
    // The upper bound is compared in double: a float 1.05 lies just below it.
    if (requested > 0.95f && static_cast<double>(requested) < 1.05)
        return 1;
    return requested;
}

// Whole percent: 0.756 gives 76.
float PXCanvasGeometry::displayableScale(float scale)
{
    return std::round(scale * 100.0f);
}

// The user pivot lands on the device pivot; the negative y scale flips the painting into y-up
// device space.
gfx::AffineTransform PXCanvasGeometry::viewTransform(gfx::Point devicePivot, gfx::Point userPivot, float scale, float screenScale)
{
    auto transform = gfx::AffineTransform::identity()
                         .translated(devicePivot.x, devicePivot.y)
                         .scaled(scale / screenScale, -scale / screenScale)
                         .translated(-userPivot.x, -userPivot.y);
    // Rounding comes last, so the pivot can land up to half a point off.
    transform.tx = std::round(static_cast<float>(transform.tx));
    transform.ty = std::round(static_cast<float>(transform.ty));
    return transform;
}

// The result counts screen pixels per painting pixel, hence viewTransform's division by
// screenScale. A 1000×500 painting in 400×300 points at screenScale 2 is width-bound: 800 / 1000 =
// 0.8.
float PXCanvasGeometry::fitScale(gfx::Size container, gfx::Size painting, float screenScale)
{
    float width = static_cast<float>(container.width) * screenScale;
    float height = static_cast<float>(container.height) * screenScale;
    float paintingAspect = static_cast<float>(painting.width / painting.height);
    float containerAspect = width / height;
    if (paintingAspect > containerAspect)
        return width / static_cast<float>(painting.width);
    return height / static_cast<float>(painting.height);
}

// At this zoom the painting's longer side spans half the screen's shorter side; the cap keeps 1
// reachable for small paintings.
double PXCanvasGeometry::minimumZoom(gfx::Size screen, gfx::Size painting, double screenScale)
{
    double shorter = std::min(screen.width, screen.height);
    double longer = std::max(painting.width, painting.height);
    return std::min(shorter * 0.5 / longer * screenScale, 1.0);
}

// Returns a factor, not a scale: at scale 0.5 with minimum 0.25, factor 0.1 becomes 0.5.
double PXCanvasGeometry::clampedZoomFactor(double factor, float scale, double minimum)
{
    if (scale * factor > maximumZoom)
        return maximumZoom / scale;
    if (scale * factor < minimum)
        return minimum / scale;
    return factor;
}

}
