#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Gradient.h"
#include "platform/gfx/Point.h"

namespace kit {

// A solid colour or a linear gradient whose start and end are fractions of
// the filled area ((0, 0) top left, (1, 1) bottom right).
struct QRFill {
    static QRFill solid(const gfx::Color& color) { return QRFill { color, {}, {}, {}, false }; }
    static QRFill linear(const gfx::Gradient& gradient, gfx::Point start, gfx::Point end)
    {
        return QRFill { {}, gradient, start, end, true };
    }

    gfx::Color color {};
    gfx::Gradient gradient {};
    gfx::Point start {};
    gfx::Point end {};
    bool isGradient { false };
};

}
