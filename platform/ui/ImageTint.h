#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"

namespace ui {

// A template image (rendering mode always-template) drawn in the tint
// colour through its alpha; other images as they are.
gfx::Image tintedForDisplay(const gfx::Image&, const gfx::Color& tint);

}
