// Where a strip that rests at some places only comes to rest after a drag.
#include "components/RestingPlace.h"

#include <cmath>
#include <cstddef>

namespace ornivel {
namespace {

// A move shorter than this is a touch that wavered, not a drag.
constexpr double kLeastMove = 2;

size_t nearest(const std::vector<double>& places, double offset)
{
    size_t best = 0;
    for (size_t place = 1; place < places.size(); ++place)
        if (std::abs(places[place] - offset) < std::abs(places[best] - offset))
            best = place;
    return best;
}

}

double restingPlace(const std::vector<double>& places, double start, double current, double proposed)
{
    if (places.empty())
        return proposed;
    size_t from = nearest(places, start);
    size_t chosen = nearest(places, proposed);
    double moved = current - start;
    if (chosen == from && std::abs(moved) >= kLeastMove) {
        if (moved > 0 && chosen + 1 < places.size() && current > places[from])
            ++chosen;
        else if (moved < 0 && chosen > 0 && current < places[from])
            --chosen;
    }
    return places[chosen];
}

} // namespace ornivel
