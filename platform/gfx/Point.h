#pragma once

#include <cmath>

namespace gfx {

// A location in a two-dimensional coordinate space. Coordinates are doubles,
// as the 64-bit platform this code was designed against used.
struct Point {
    double x { 0 };
    double y { 0 };

    constexpr Point() = default;
    constexpr Point(double x, double y) : x(x), y(y) { }

    constexpr Point operator+(Point other) const { return { x + other.x, y + other.y }; }
    constexpr Point operator-(Point other) const { return { x - other.x, y - other.y }; }
    constexpr Point operator*(double factor) const { return { x * factor, y * factor }; }
    constexpr Point& operator+=(Point other) { x += other.x; y += other.y; return *this; }
    constexpr Point& operator-=(Point other) { x -= other.x; y -= other.y; return *this; }
    constexpr bool operator==(const Point&) const = default;

    double distanceTo(Point other) const { return std::hypot(x - other.x, y - other.y); }
};

}
