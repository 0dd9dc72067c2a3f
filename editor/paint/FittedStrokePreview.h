#pragma once
// A brush's preview stroke drawn with room for the brush's width, to be
// shown scaled into a small view.

#include "platform/gfx/Size.h"
#include "platform/gfx/Image.h"

namespace px {
class PXBrush;
}

// The stroke for a view of `size` points: drawn at that size when the brush
// is narrow, and on a canvas of the same shape grown to hold a wide brush's
// stroke otherwise (a wide brush drawn at the view's size fills it as a
// block). Empty for an empty size.
namespace ornivel {

gfx::Image fittedStrokePreview(px::PXBrush&, gfx::Size size);

} // namespace ornivel
