#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Rect.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace gfx {
class Context;
class Image;
}

// Hue, saturation and brightness from 0 to 1, as the colour picker keeps them.
namespace ornivel {

struct HsvColorValues {
    double h { 0 };
    double s { 0 };
    double v { 0 };
};

// Reads a colour's hue, saturation and brightness (its alpha is dropped);
// zeros for a colour without components.
void colorHSBAComponents(const gfx::Color&, HsvColorValues& out);

// The colour picker reads hexadecimal texts with intFromHexString and
// colorFromHexString (components/HexColorText.h), and writes them as
// "#" and six lowercase digits of the colour's truncated 8-bit components.
std::string hexStringFromColor(const gfx::Color&);

// A picture of the size at the screen's scale, drawn by `renderer` into the
// rectangle (0, 0, width, height).
// (hr_imageWithSize:renderer: and hr_imageWithSize:opaque:renderer:)
gfx::Image imageWithSize(gfx::Size, const std::function<void(gfx::Context&, gfx::Rect)>& renderer, bool opaque = false);

} // namespace ornivel
