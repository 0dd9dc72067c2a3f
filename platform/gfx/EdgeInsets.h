#pragma once

namespace gfx {

// Distances to inset each edge of a rectangle by (negative values outset).
struct EdgeInsets {
    double top { 0 };
    double left { 0 };
    double bottom { 0 };
    double right { 0 };

    constexpr bool operator==(const EdgeInsets&) const = default;
};

}
