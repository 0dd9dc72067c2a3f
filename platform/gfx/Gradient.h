#pragma once

#include "platform/gfx/Color.h"

#include <vector>

namespace gfx {

// Colours at locations 0…1 along a gradient. With no locations the colours
// are spread evenly, the first at 0 and the last at 1.
class Gradient {
public:
    struct Stop {
        double location;
        Color color;
    };

    Gradient() = default;
    explicit Gradient(std::vector<Stop>);
    Gradient(const std::vector<Color>&, const std::vector<double>& locations = {});

    const std::vector<Stop>& stops() const { return m_stops; }

private:
    std::vector<Stop> m_stops;
};

// Whether a gradient's end colours are painted beyond its start and end.
struct GradientExtend {
    bool beforeStart { false };
    bool afterEnd { false };
};

}
