// Reads numbers from the front of a text as NSScanner does.
#include "platform/base/Scanner.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace base {

// Each scan passes over the skip set, reads ahead with a local position and moves m_location past
// the text only once it has a value. After a failed scan the caller can thus try another kind at
// the same place, with just the skipped characters gone. scanHexInt narrows what scanHexLongLong
// read, while integerValue and doubleValue run one scan on a scanner of their own that skips
// whitespace.
Scanner::Scanner(std::string_view text, std::string_view charactersToBeSkipped)
    : m_text(text)
    , m_skip(charactersToBeSkipped)
{
}

void Scanner::skip()
{
    while (m_location < m_text.size() && m_skip.find(m_text[m_location]) != std::string::npos)
        ++m_location;
}

bool Scanner::isAtEnd() const
{
    // Walks a copy, so asking does not move the scanner; a rest made up of skipped characters
    // counts as the end.
    size_t at = m_location;
    while (at < m_text.size() && m_skip.find(m_text[at]) != std::string::npos)
        ++at;
    return at >= m_text.size();
}

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}

std::optional<uint64_t> Scanner::scanHexLongLong()
{
    skip();
    size_t at = m_location;
    // The prefix is passed over only when a hexadecimal digit follows: "0x1F" gives 31, while
    // "0xg" gives 0 and stops at the "x".
    if (at + 1 < m_text.size() && m_text[at] == '0' && (m_text[at + 1] == 'x' || m_text[at + 1] == 'X')
        && at + 2 < m_text.size() && hexDigit(m_text[at + 2]) >= 0)
        at += 2;
    if (at >= m_text.size() || hexDigit(m_text[at]) < 0)
        return std::nullopt;
    uint64_t value = 0;
    bool overflow = false;
    for (; at < m_text.size() && hexDigit(m_text[at]) >= 0; ++at) {
        // Beyond this bound the shift would push set bits out of the top. The loop still runs on,
        // so that all the digits are consumed.
        if (value > (std::numeric_limits<uint64_t>::max() >> 4))
            overflow = true;
        value = (value << 4) | static_cast<uint64_t>(hexDigit(m_text[at]));
    }
    m_location = at;
    return overflow ? std::numeric_limits<uint64_t>::max() : value;
}

std::optional<uint32_t> Scanner::scanHexInt()
{
    auto value = scanHexLongLong();
    if (!value)
        return std::nullopt;
    if (*value > std::numeric_limits<uint32_t>::max())
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(*value);
}

std::optional<int64_t> Scanner::scanInteger()
{
    skip();
    size_t at = m_location;
    bool negative = false;
    if (at < m_text.size() && (m_text[at] == '+' || m_text[at] == '-'))
        negative = m_text[at++] == '-';
    if (at >= m_text.size() || !std::isdigit(static_cast<unsigned char>(m_text[at])))
        return std::nullopt;
    uint64_t magnitude = 0;
    bool overflow = false;
    for (; at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[at])); ++at) {
        uint64_t digit = static_cast<uint64_t>(m_text[at] - '0');
        // Tested before multiplying, because an unsigned product would wrap silently.
        if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10)
            overflow = true;
        else
            magnitude = magnitude * 10 + digit;
    }
    m_location = at;
    constexpr uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    // The negative side reaches one further, to a magnitude of 2^63. Subtracting unsigned avoids
    // negating a signed value that has no positive counterpart.
    if (negative)
        return (overflow || magnitude > limit + 1) ? std::numeric_limits<int64_t>::min() : static_cast<int64_t>(0 - magnitude);
    return (overflow || magnitude > limit) ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(magnitude);
}

std::optional<double> Scanner::scanDouble()
{
    skip();
    // c_str() ends in a null character, which is no digit, sign or point, so the loops below stop
    // there without a length check.
    const char* begin = m_text.c_str() + m_location;
    // strtod would also read hexadecimal, "inf" and "nan"; only plain decimals count here.
    size_t at = 0;
    if (begin[at] == '+' || begin[at] == '-')
        ++at;
    bool digits = false;
    while (std::isdigit(static_cast<unsigned char>(begin[at])))
        ++at, digits = true;
    if (begin[at] == '.') {
        ++at;
        while (std::isdigit(static_cast<unsigned char>(begin[at])))
            ++at, digits = true;
    }
    // "5." and ".5" pass, a lone "." or "+" does not.
    if (!digits)
        return std::nullopt;
    if (begin[at] == 'e' || begin[at] == 'E') {
        // An exponent counts only if it has a digit: "2e+3" gives 2000, but "2e" gives 2 and
        // leaves the "e" unread.
        size_t exponent = at + 1;
        if (begin[exponent] == '+' || begin[exponent] == '-')
            ++exponent;
        if (std::isdigit(static_cast<unsigned char>(begin[exponent]))) {
            at = exponent;
            while (std::isdigit(static_cast<unsigned char>(begin[at])))
                ++at;
        }
    }
    std::string number(begin, at);
    m_location += at;
    return std::strtod(number.c_str(), nullptr);
}

bool Scanner::scanString(std::string_view text)
{
    skip();
    if (m_text.compare(m_location, text.size(), text) != 0)
        return false;
    m_location += text.size();
    return true;
}

int64_t integerValue(std::string_view text)
{
    Scanner scanner(text, " \t\n\r\v\f");
    return scanner.scanInteger().value_or(0);
}

double doubleValue(std::string_view text)
{
    Scanner scanner(text, " \t\n\r\v\f");
    return scanner.scanDouble().value_or(0);
}

}
