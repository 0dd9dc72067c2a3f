#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

// UTF-16 text turned to UTF-8 for Pango, with the offsets between the two.
// Attribute ranges arrive in UTF-16 units while Pango counts UTF-8 bytes; a
// UTF-16 offset inside a surrogate pair maps to the start of the pair's
// character, and an unpaired surrogate becomes U+FFFD (three bytes), so every
// byte offset given out lies on a character boundary.
class TextLayoutOffsetMap {
public:
    TextLayoutOffsetMap() : m_byteOffsets { 0 } { }
    explicit TextLayoutOffsetMap(std::u16string_view);

    const std::string& utf8() const { return m_utf8; }
    size_t utf16Length() const { return m_byteOffsets.size() - 1; }

    // Offsets past the end clamp to the end.
    size_t byteOffset(size_t utf16Offset) const;
    // The UTF-16 offset of the character holding the byte (the end for
    // offsets at or past the end).
    size_t utf16Offset(size_t byteOffset) const;

private:
    std::string m_utf8;
    std::vector<uint32_t> m_byteOffsets;  // per UTF-16 unit, plus the end
};

// Conversions for callers without offsets to map.
std::u16string utf16FromUtf8(std::string_view);  // malformed bytes become U+FFFD
std::string utf8FromUtf16(std::u16string_view);  // unpaired surrogates become U+FFFD

}
