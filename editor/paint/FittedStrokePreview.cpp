// Brush preview strokes drawn large enough to hold the brush's width.
#include "editor/paint/FittedStrokePreview.h"

#include "painting/render/PXBrush.h"
#include "painting/render/PXProperty.h"

#include <algorithm>
#include <cmath>

namespace ornivel {
namespace {
// The canvas is at least this many times the brush's weight high (plus what
// the stroke's swing takes), so that the stroke shows with room around it.
constexpr double kHeightPerWeight = 2;
constexpr double kStrokeRoom = 28;
}

gfx::Image fittedStrokePreview(px::PXBrush& brush, gfx::Size size)
{
    if (size.width <= 0 || size.height <= 0)
        return {};
    double needed = kHeightPerWeight * brush.weight()->value() + kStrokeRoom;
    double grow = std::max(1.0, needed / size.height);
    return brush.previewImageWithSize({ std::round(size.width * grow), std::round(size.height * grow) });
}

} // namespace ornivel
