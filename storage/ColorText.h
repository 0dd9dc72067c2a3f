#pragma once

#include "platform/gfx/Color.h"

#include <optional>
#include <string>
#include <string_view>

// The colour text of card archives: "#RRGGBB", upper-case hexadecimal, each
// component cut (not rounded) to 0…255. A grey colour gives its grey value
// three times. No text for a missing colour or one without colour components.
namespace ornivel {

std::optional<std::string> hexString(const std::optional<gfx::Color>&);

// Reads colour text back: every "#" is skipped, the rest read as one
// hexadecimal number (red bits 16-23, green 8-15, blue 0-7). Missing or
// unreadable text gives black at the given alpha.
gfx::Color colorFromHexText(const std::optional<std::string>& text, double alpha);

} // namespace ornivel
