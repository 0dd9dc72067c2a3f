#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Transform3D.h"

#include <variant>

namespace ui {

// A value a layer property can take while animated.
using AnimationValue = std::variant<double, gfx::Point, gfx::Size, gfx::Rect, gfx::Color, gfx::Transform3D>;

// The value `progress` of the way from `from` to `to` (progress may leave
// 0…1 for springs that overshoot). Values of different kinds jump at the end.
AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double progress);

}
