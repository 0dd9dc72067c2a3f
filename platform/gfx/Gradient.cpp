// Colours at locations along a gradient.
#include "platform/gfx/Gradient.h"

#include <algorithm>

namespace gfx {

Gradient::Gradient(std::vector<Stop> stops)
    : m_stops(std::move(stops))
{
    // The sort is stable so that stops sharing a location keep the order they were given in, which
    // decides the colours on either side of a sharp change.
    std::stable_sort(m_stops.begin(), m_stops.end(), [](const Stop& a, const Stop& b) { return a.location < b.location; });
}

Gradient::Gradient(const std::vector<Color>& colors, const std::vector<double>& locations)
{
    for (size_t i = 0; i < colors.size(); ++i) {
        // Three colours without locations land at 0, 1/2 and 1. A list that is too short is filled
        // in the same way from the colour's index, and a lone colour is put at 0 to avoid dividing
        // by zero.
        double location = i < locations.size() ? locations[i]
            : colors.size() == 1 ? 0.0
                                 : double(i) / double(colors.size() - 1);
        m_stops.push_back({ location, colors[i] });
    }
    std::stable_sort(m_stops.begin(), m_stops.end(), [](const Stop& a, const Stop& b) { return a.location < b.location; });
}

}
