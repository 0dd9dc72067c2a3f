#pragma once
#include "platform/gfx/Color.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/Path.h"

#include <cstdint>
#include <initializer_list>
#include <numbers>

// Small helpers shared by the artwork painters: a reproducible random
// source, the design palettes and polygon shapes.
namespace tools::design {

inline constexpr double kPi = std::numbers::pi;

// A small deterministic generator so every design is reproducible.
class Random {
public:
    explicit Random(uint32_t seed) : m_state(seed * 2654435761u + 12345u) { }
    double next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<double>(m_state >> 8) / static_cast<double>(1u << 24);
    }
    double range(double low, double high) { return low + (high - low) * next(); }
    int below(int count) { return static_cast<int>(next() * count) % count; }

private:
    uint32_t m_state;
};

// Four colours that belong together: a ground, a darker ground, an accent
// and a light tone, plus a second accent for designs that need three hues.
struct Palette {
    gfx::Color base, deep, accent, light, second;
};

// Palette `index` of a fixed table; indexes past the end wrap around.
Palette palette(int index);
int paletteCount();

gfx::Color hex(uint32_t rgb, double alpha = 1);
// The colour `amount` of the way from `from` to `to` (RGB and alpha).
gfx::Color mix(const gfx::Color& from, const gfx::Color& to, double amount);

gfx::Path polygon(std::initializer_list<gfx::Point>);
// A regular polygon (or a star when `innerRatio` < 1: every other vertex
// sits at that fraction of the radius), first vertex straight up.
gfx::Path regularPolygon(gfx::Point centre, double radius, int corners, double rotation = 0, double innerRatio = 1);

}
