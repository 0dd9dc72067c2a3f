#pragma once

#include <cstdarg>
#include <string>

namespace base {

// printf into a std::string.
[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);
std::string formatV(const char* pattern, va_list);

// "%g" of the value: the form geometry texts and JSON floats use.
std::string formatG(double);

// A decimal number with at most `maximumFractionDigits` digits after the
// point, rounded half to even, trailing zeros dropped ("0.5", "12", "-3.25").
std::string formatDecimal(double, int maximumFractionDigits);

// An integer with an explicit sign for positive values ("+12", "-3", "0").
std::string formatSigned(int64_t);

// Rounds half to even at `fractionDigits` decimal places (NSDecimalNumber's bankers' rounding).
double roundHalfEven(double, int fractionDigits);

}
