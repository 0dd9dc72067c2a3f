#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Size.h"

namespace gfx {

// A drop shadow as the platform's drawing state and shadow objects hold it.
// The offset is in the context's base space (for image contexts: points,
// y down), unaffected by the current transform; `blur` is the blur radius.
struct Shadow {
    Size offset;
    double blur { 0 };
    Color color { Color::black().withAlpha(1.0 / 3.0) };

    bool operator==(const Shadow&) const = default;
};

}
