#pragma once

#include "platform/gfx/Rect.h"

namespace gfx {
class Context;
}

namespace px {

// Clipped to `rect`: white 0.9 under every other `cellSize` square in white
// 0.78, starting at the rectangle's top-left corner. Shows transparency.
void PXDrawCheckerboard(gfx::Context&, double cellSize, const gfx::Rect& rect);

// White over `rect`, then black in the triangle through its top-left,
// top-right and bottom-left corners.
void PXDrawTransparencyTriangle(gfx::Context&, const gfx::Rect& rect);

}
