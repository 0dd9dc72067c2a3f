#pragma once

namespace gfx {

// A width and a height; either may be negative, as with the platform's sizes.
struct Size {
    double width { 0 };
    double height { 0 };

    constexpr Size() = default;
    constexpr Size(double width, double height) : width(width), height(height) { }

    constexpr Size operator*(double factor) const { return { width * factor, height * factor }; }
    constexpr bool operator==(const Size&) const = default;
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
};

}
