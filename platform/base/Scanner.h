#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// Reads numbers from the front of a text as NSScanner does. Characters in the
// skip set are passed over before each scan (by default none: colour texts
// like "#FF8800" skip just "#").
class Scanner {
public:
    explicit Scanner(std::string_view text, std::string_view charactersToBeSkipped = {});

    void setCharactersToBeSkipped(std::string_view characters) { m_skip = characters; }
    // Hexadecimal digits with an optional "0x"/"0X"; a value past 32 bits
    // gives UINT32_MAX and the digits are consumed. None when no digit follows.
    std::optional<uint32_t> scanHexInt();
    std::optional<uint64_t> scanHexLongLong();
    // Optional sign and decimal digits; saturates at the type's limits.
    std::optional<int64_t> scanInteger();
    std::optional<double> scanDouble();
    bool scanString(std::string_view);

    bool isAtEnd() const;
    size_t scanLocation() const { return m_location; }
    void setScanLocation(size_t location) { m_location = location < m_text.size() ? location : m_text.size(); }

private:
    void skip();

    std::string m_text;
    std::string m_skip;
    size_t m_location { 0 };
};

// NSString's integerValue: leading whitespace, an optional sign and digits;
// 0 when none. Saturates at the int64 limits.
int64_t integerValue(std::string_view);
// NSString's doubleValue: leading whitespace, then a decimal number; 0 when none.
double doubleValue(std::string_view);

}
