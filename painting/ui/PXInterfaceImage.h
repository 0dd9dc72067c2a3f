#pragma once

#include "platform/gfx/Image.h"

#include <string_view>

namespace px {

// A bundle picture of the engine's interface (the "-modern" variant where
// there is one). The artwork is drawn at twice its size in points, so a
// picture of scale 1 is given scale 2; none when the bundle lacks it.
gfx::Image interfaceImageNamed(std::string_view name);

}
