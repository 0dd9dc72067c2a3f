// Conversions between UTF-8 and UTF-16.
#include "platform/base/Unicode.h"

#include <cstdint>

namespace base {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `at`, advancing it; U+FFFD for a bad sequence.
char32_t decodeUtf8(std::string_view text, size_t& at, bool& valid)
{
    // Where char is signed, a byte such as 0xC3 would read as negative and pass for ASCII in the
    // test below, hence the cast.
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    // The caller must make sure `at` is inside the text. At least this byte is consumed, so the
    // loops that call here end.
    uint8_t lead = byte(at++);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t point = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        point = lead & 0x1F;
        // The smallest code point that needs this length; the check at the end uses it to turn
        // down overlong forms such as C0 80, which would decode to 0.
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        point = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        point = lead & 0x07;
        minimum = 0x10000;
    } else {
        valid = false;
        return kReplacement;
    }
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks the sequence is not consumed and is decoded next as a lead: E2 41
        // gives U+FFFD, then "A".
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80) {
            valid = false;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        point = (point << 6) | (byte(at++) & 0x3F);
    }
    if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        valid = false;
        return kReplacement;
    }
    return point;
}

void appendUtf8(std::string& out, char32_t point)
{
    if (point < 0x80) {
        out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (point >> 6)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

}

std::u16string utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    // Enough for any input: one to three bytes give one unit, four bytes give two.
    out.reserve(text.size());
    size_t at = 0;
    bool valid = true;
    while (at < text.size()) {
        char32_t point = decodeUtf8(text, at, valid);
        if (point >= 0x10000) {
            point -= 0x10000;
            // U+1F600 leaves 0xF600, whose upper ten bits give D83D and lower ten DE00.
            out.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(point));
        }
    }
    return out;
}

std::optional<std::string> utf16ToUtf8(std::u16string_view units)
{
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF)
                return std::nullopt;
            // Takes the low surrogate too, so the loop doesn't meet it again as an unpaired one.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return std::nullopt;
        }
        appendUtf8(out, unit);
    }
    return out;
}

bool isValidUtf8(std::string_view text)
{
    size_t at = 0;
    bool valid = true;
    // Decoding only ever clears `valid`, so the first bad sequence ends the loop; empty text is
    // valid.
    while (at < text.size() && valid)
        decodeUtf8(text, at, valid);
    return valid;
}

}
