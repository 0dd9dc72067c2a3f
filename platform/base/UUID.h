#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// A 128-bit identifier; new ones are random (version 4).
class UUID {
public:
    using Bytes = std::array<uint8_t, 16>;

    UUID();
    explicit UUID(const Bytes& bytes)
        : m_bytes(bytes)
    {
    }
    // Parses 8-4-4-4-12 hexadecimal text, either case; none when malformed.
    static std::optional<UUID> fromString(std::string_view);

    // Upper-case 8-4-4-4-12 text, 36 characters.
    std::string uuidString() const;
    const Bytes& bytes() const { return m_bytes; }

    auto operator<=>(const UUID&) const = default;

private:
    Bytes m_bytes {};
};

}
