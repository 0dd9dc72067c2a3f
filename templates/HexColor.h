#pragma once

#include "platform/gfx/Color.h"

#include <cstdint>
#include <string_view>

namespace ornivel {
namespace templates {

// The value of a hexadecimal colour text such as "ffffff" or "#F5E8E2":
// "#" is skipped, and of two hexadecimal reads in a row the last that found
// digits counts. 0 when the text holds no hexadecimal digits.
uint32_t intFromHex(std::string_view text);

// The colour of a hexadecimal text (red in bits 16–23, green 8–15, blue 0–7)
// at the given alpha. A text without hexadecimal digits gives black.
gfx::Color colorFromHex(std::string_view text, double alpha);

}

} // namespace ornivel
