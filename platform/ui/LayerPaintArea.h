#pragma once

#include "platform/gfx/Rect.h"

namespace ui {

class Layer;
struct LayerState;

// What a layer paints of itself in its own space (background, border,
// contents image, room for what it draws spilling past its bounds), its
// sublayers and shadow aside; null when it paints nothing itself.
gfx::Rect layerOwnPaintArea(const Layer&, const LayerState&);

// `area` (what a layer paints, in its own space) widened by where its shadow may fall.
gfx::Rect layerAreaWithShadow(const gfx::Rect& area, const LayerState&);

// How far, in device pixels, a shadow may fall past that on a frame that
// draws it from a mask at a quarter of the resolution (its caster changed
// since its mask was made): the mask's padding and size are rounded up to
// whole mask pixels, four device pixels each.
constexpr double kRoughShadowSpill = 12;

}
