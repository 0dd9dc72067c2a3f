// Numbers as text: printf into strings, "%g", and decimals rounded half to even.
#include "platform/base/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace base {

// Turns numbers into text through vsnprintf, which formatV() runs twice: first to measure, on a
// copy because a pass uses up its va_list, then to fill the string. formatDecimal() settles ties
// with roundHalfEven() before it prints, then trims the zeros.
std::string formatV(const char* pattern, va_list arguments)
{
    va_list copy;
    va_copy(copy, arguments);
    int length = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    if (length <= 0)
        return {};
    // The extra byte is for the terminator vsnprintf writes; the resize below drops it.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), pattern, arguments);
    text.resize(static_cast<size_t>(length));
    return text;
}

std::string format(const char* pattern, ...)
{
    va_list arguments;
    va_start(arguments, pattern);
    auto text = formatV(pattern, arguments);
    va_end(arguments);
    return text;
}

std::string formatG(double value)
{
    return format("%g", value);
}

double roundHalfEven(double value, int fractionDigits)
{
    if (!std::isfinite(value))
        return value;
    double scale = std::pow(10.0, fractionDigits);
    double scaled = value * scale;
    // Decide ties on the decimal text so that 0.125 (stored a hair off) still counts as a tie.
    double rounded = std::nearbyint(scaled);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", fractionDigits + 3, value);
    double reparsed = std::strtod(text, nullptr) * scale;
    double floorPart = std::floor(reparsed);
    // 0.125 at two digits gives 12.5, a tie whose floor 12 is even, so 0.12; 0.375 gives 37.5,
    // whose floor 37 is odd, so 0.38.
    if (std::fabs(reparsed - floorPart - 0.5) < 1e-9)
        rounded = std::fmod(floorPart, 2.0) == 0 ? floorPart : floorPart + 1;
    return rounded / scale;
}

std::string formatDecimal(double value, int maximumFractionDigits)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-\u221E" : "+\u221E";
    double rounded = roundHalfEven(value, maximumFractionDigits);
    auto text = format("%.*f", maximumFractionDigits, rounded);
    // With zero fraction digits there is no point, and trimming would turn "100" into "1".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    // -0.001 at two digits prints as "-0.00" and is trimmed to "-0".
    if (text == "-0")
        text = "0";
    return text;
}

std::string formatSigned(int64_t value)
{
    if (value > 0)
        return "+" + std::to_string(value);
    return std::to_string(value);
}

}
