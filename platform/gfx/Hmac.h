#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace gfx {

using Sha1Digest = std::array<uint8_t, 20>;

// HMAC-SHA1 of `data` under `key`; an empty key is valid.
Sha1Digest hmacSha1(std::span<const uint8_t> key, std::span<const uint8_t> data);
// Lower-case hexadecimal text of a digest.
std::string hexString(const Sha1Digest&);

}
