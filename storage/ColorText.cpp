// Colour text of the card archives.
#include "storage/ColorText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace ornivel {

std::optional<std::string> hexString(const std::optional<gfx::Color>& color)
{
    if (!color)
        return std::nullopt;
    auto components = color->components();
    auto count = components.size();
    if (count < 2)
        return std::nullopt;
    auto component = [&](size_t index) {
        // Extended-range components are kept to one byte so the text keeps its form.
        return std::clamp(static_cast<int>(components[std::min(index, count - 2)] * 255.0), 0, 255);
    };
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", component(0), component(1), component(2));
    return std::string(text);
}

gfx::Color colorFromHexText(const std::optional<std::string>& text, double alpha)
{
    uint32_t value = 0;
    if (text) {
        // Like a scanner that skips "#": leading marks and spaces go, then
        // the hexadecimal digits that follow are read.
        size_t index = 0;
        while (index < text->size() && ((*text)[index] == '#' || std::isspace(static_cast<unsigned char>((*text)[index]))))
            ++index;
        if (index + 1 < text->size() && (*text)[index] == '0' && ((*text)[index + 1] == 'x' || (*text)[index + 1] == 'X'))
            index += 2;
        for (; index < text->size(); ++index) {
            auto c = static_cast<unsigned char>((*text)[index]);
            if (!std::isxdigit(c))
                break;
            int digit = std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10;
            value = (value << 4) | static_cast<uint32_t>(digit);
        }
    }
    return gfx::Color::rgb(((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0, alpha);
}

} // namespace ornivel
