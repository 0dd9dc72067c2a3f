#pragma once

#include "platform/gfx/Image.h"

namespace px {

// A bitmap of `width` × `height` pixels, alpha first (opaque), whose column
// i shows hue i / width at full saturation and brightness, each component
// the 0…1 value × 255 truncated. Null when either side is below one pixel.
gfx::Image PXHueStripImage(double width, double height);

}
