#pragma once

#include "platform/gfx/Rect.h"

namespace ui {

class Layer;

// Whether `layer` or one of its sublayers surely paints every pixel of
// `area` (in the layer's superlayer's space) with a solid opaque colour, so
// what lies beneath need not be drawn on a frame on screen.
bool layerHidesArea(const Layer& layer, const gfx::Rect& area);

}
