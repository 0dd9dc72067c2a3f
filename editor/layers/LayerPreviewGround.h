#pragma once

// The ground a layer's preview is laid on for the layer list. The list's rows
// are near-black ("060606"); a layer that is itself that dark (black text, a
// dark logo) would vanish there, so it gets a light ground instead, and an
// empty layer shows a checker board.

#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"

#include <optional>

namespace ornivel {
namespace layerpreview {

// The rows' own ground, which the previews share.
gfx::Color listGround();
// The ground for dark layers.
gfx::Color lightGround();

// The colour a picture shows: the mean of its covered pixels, each weighted
// by its coverage; null for a picture with nothing drawn.
std::optional<gfx::Color> inkColor(const gfx::Image&);
// The list's ground, or the light one when the picture's ink stands out
// from the list's ground by less than 3:1.
gfx::Color groundFor(const gfx::Image&);
// An empty layer's picture on a grey checker board, the sign of nothing
// drawn: on the plain ground its row would be a black tile like no layer at all.
gfx::Image onCheckerGround(const gfx::Image&);

}

} // namespace ornivel
