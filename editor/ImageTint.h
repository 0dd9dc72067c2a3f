#pragma once

// A picture filled with one colour wherever it is not transparent: how vector
// designs and tinted layers take the chosen colour.

#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"

namespace ornivel {
namespace editor {

// Null for a null picture.
gfx::Image tintedImage(const gfx::Image& picture, gfx::Color color);
// The same, as card storage names it.
inline gfx::Image tintImage(const gfx::Image& picture, gfx::Color color) { return tintedImage(picture, color); }

}

} // namespace ornivel
