// UTF-16 text turned to UTF-8 for Pango, with the offsets between the two.
#include "platform/gfx/TextLayoutOffsetMap.h"

#include <algorithm>

namespace gfx {

namespace {

// Converts text between UTF-16 and UTF-8 and keeps a table that ties the two together. The
// constructor encodes the text in one pass, storing for each UTF-16 unit the byte where its
// character starts, with one last entry for the total size. Going to bytes is then an array read
// and going back a binary search, which relies on the entries never decreasing. The free
// conversions reuse this encoder or the strict decoder.
constexpr char32_t replacementCharacter = 0xFFFD;

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Decodes one character at `i`, advancing past it; malformed input gives
// U+FFFD and advances one byte.
char32_t decodeUtf8(std::string_view text, size_t& i)
{
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    int extra = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1; c = lead & 0x1F; minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2; c = lead & 0x0F; minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3; c = lead & 0x07; minimum = 0x10000;
    } else {
        ++i;
        return replacementCharacter;
    }
    // The last byte needed sits at i + extra, so it must lie inside the text. As failure advances
    // by one byte, F0 9F 98 at the end of the text gives three replacement characters, not one.
    if (i + extra >= text.size()) {
        ++i;
        return replacementCharacter;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return replacementCharacter;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // Refuses overlong forms, such as C0 80, which decodes to 0 and is below the two-byte minimum
    // of 0x80, along with values beyond Unicode and encoded surrogates.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return replacementCharacter;
    }
    i += extra + 1;
    return c;
}

}

TextLayoutOffsetMap::TextLayoutOffsetMap(std::u16string_view text)
{
    m_utf8.reserve(text.size());
    m_byteOffsets.reserve(text.size() + 1);
    for (size_t i = 0; i < text.size();) {
        auto start = static_cast<uint32_t>(m_utf8.size());
        char16_t unit = text[i];
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            char32_t c = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
            appendUtf8(m_utf8, c);
            // Both units of the pair map to the character's first byte.
            m_byteOffsets.push_back(start);
            m_byteOffsets.push_back(start);
            i += 2;
            continue;
        }
        appendUtf8(m_utf8, (isHighSurrogate(unit) || isLowSurrogate(unit)) ? replacementCharacter : char32_t(unit));
        m_byteOffsets.push_back(start);
        ++i;
    }
    m_byteOffsets.push_back(static_cast<uint32_t>(m_utf8.size()));
}

size_t TextLayoutOffsetMap::byteOffset(size_t utf16Offset) const
{
    // The last entry is the end offset, and both constructors store at least that one, so the
    // subtraction cannot wrap.
    return m_byteOffsets[std::min(utf16Offset, m_byteOffsets.size() - 1)];
}

size_t TextLayoutOffsetMap::utf16Offset(size_t byteOffset) const
{
    if (byteOffset >= m_utf8.size())
        return utf16Length();
    // The first unit whose character starts after the byte, minus one, is
    // the last unit starting at or before it; step back to the pair's start.
    auto after = std::upper_bound(m_byteOffsets.begin(), m_byteOffsets.end(), static_cast<uint32_t>(byteOffset));
    // For "A", U+1F600, "B" the table is 0, 1, 1, 5, 6. Byte 3 finds index 3, less one is 2, and
    // the loop steps back to 1, the high surrogate.
    auto unit = static_cast<size_t>(after - m_byteOffsets.begin()) - 1;
    while (unit > 0 && m_byteOffsets[unit - 1] == m_byteOffsets[unit])
        --unit;
    return unit;
}

std::u16string utf16FromUtf8(std::string_view text)
{
    std::u16string out;
    // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c = decodeUtf8(text, i);
        if (c >= 0x10000) {
            c -= 0x10000;
            out += char16_t(0xD800 + (c >> 10));
            out += char16_t(0xDC00 + (c & 0x3FF));
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

std::string utf8FromUtf16(std::u16string_view text)
{
    return TextLayoutOffsetMap(text).utf8();
}

}
