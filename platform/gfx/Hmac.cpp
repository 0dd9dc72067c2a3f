#include "platform/gfx/Hmac.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace gfx {

Sha1Digest hmacSha1(std::span<const uint8_t> key, std::span<const uint8_t> data)
{
    Sha1Digest digest {};
    unsigned int length = 0;
    // HMAC() treats a null key as "no key"; an empty key must still be a
    // valid pointer to mean the zero-length key.
    static const uint8_t emptyKey = 0;
    HMAC(EVP_sha1(), key.empty() ? &emptyKey : key.data(), int(key.size()),
        data.empty() ? &emptyKey : data.data(), data.size(), digest.data(), &length);
    return digest;
}

std::string hexString(const Sha1Digest& digest)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (uint8_t byte : digest) {
        text.push_back(hex[byte >> 4]);
        text.push_back(hex[byte & 0xF]);
    }
    return text;
}

}
