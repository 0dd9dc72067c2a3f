// Hexadecimal colour texts read digit by digit up to the first non-digit.
#include "components/HexColorText.h"

namespace ornivel {

// Builds an integer at four bits per digit, from which the colour function cuts three 8-bit
// channels. Text without a leading digit gives 0, hence black.
unsigned intFromHexString(std::string_view text)
{
    unsigned value = 0;
    bool any = false;
    for (char c : text) {
        if (c == '#' && !any)
            continue;
        int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (digit < 0)
            break;
        value = value * 16 + static_cast<unsigned>(digit);
        any = true;
    }
    return value;
}

gfx::Color colorFromHexString(std::string_view text, double alpha)
{
    unsigned value = intFromHexString(text);
    // "#2DB0BB" gives 0x2DB0BB, so red is 0x2D, or 45 / 255.
    return gfx::Color::rgb(((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0, alpha);
}

} // namespace ornivel
