// Colours from the hexadecimal texts the colour, layer and brush panels and the
// painting engine's panels keep ("#2DB0BB", "060606").
#pragma once

#include "platform/gfx/Color.h"

#include <string_view>

// The integer of a hexadecimal text ("#" skipped, 0 when none), and its colour.
namespace ornivel {

unsigned intFromHexString(std::string_view);
gfx::Color colorFromHexString(std::string_view, double alpha);

} // namespace ornivel
