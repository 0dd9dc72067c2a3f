// 128-bit identifiers, new ones random, and their text form.
#include "platform/base/UUID.h"

#include <uuid/uuid.h>

#include <cstdio>

namespace base {

// Makes identifiers of 16 random bytes with libuuid and converts them to and from text. uuidString
// writes the bytes in the order in which fromString reads them, so a UUID survives the round trip
// unchanged.
UUID::UUID()
{
    uuid_t raw;
    uuid_generate_random(raw);
    std::copy(std::begin(raw), std::end(raw), m_bytes.begin());
}

std::optional<UUID> UUID::fromString(std::string_view text)
{
    // Of 36 characters four are hyphens, and the other 32 make exactly 16 bytes, so `byte` stays
    // within the array.
    if (text.size() != 36)
        return std::nullopt;
    Bytes bytes {};
    size_t byte = 0;
    for (size_t i = 0; i < text.size();) {
        // Each group has an even number of digits, so a pair never straddles a hyphen.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-')
                return std::nullopt;
            ++i;
            continue;
        }
        auto nibble = [](char c) -> int {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            if (c >= 'A' && c <= 'F')
                return c - 'A' + 10;
            return -1;
        };
        int high = nibble(text[i]);
        int low = i + 1 < text.size() ? nibble(text[i + 1]) : -1;
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[byte++] = static_cast<uint8_t>(high << 4 | low);
        i += 2;
    }
    return UUID(bytes);
}

std::string UUID::uuidString() const
{
    // Room for 36 characters and the terminating null.
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
        m_bytes[0], m_bytes[1], m_bytes[2], m_bytes[3], m_bytes[4], m_bytes[5], m_bytes[6], m_bytes[7],
        m_bytes[8], m_bytes[9], m_bytes[10], m_bytes[11], m_bytes[12], m_bytes[13], m_bytes[14], m_bytes[15]);
    return text;
}

}
