// HMAC-SHA1, computed here: the one digest the app needs is not worth loading
// a general cryptography library at every start.
#include "platform/gfx/Hmac.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace gfx {

namespace {

constexpr size_t sha1BlockSize = 64;

// SHA-1 over data fed in pieces.
class Sha1 {
public:
    // Bytes gather in m_block and are compressed as soon as 64 are there, so m_filled is below 64
    // between calls. finish() relies on that to have room for its first padding byte.
    void add(std::span<const uint8_t> data)
    {
        for (uint8_t byte : data) {
            m_block[m_filled++] = byte;
            if (m_filled == sha1BlockSize) {
                compress();
                m_filled = 0;
            }
        }
        m_length += data.size();
    }

    // Padding goes through the same block and state as the data, so an object gives one digest and
    // must not be fed or finished again.
    Sha1Digest finish()
    {
        uint64_t bits = m_length * 8;
        // A one bit, zeros up to 8 bytes short of a block, then the length in bits.
        m_block[m_filled++] = 0x80;
        // The length needs the last 8 bytes of a block. A 55-byte message fills 56 with its marker
        // and still fits; a 56-byte message reaches 57, so this block is zero-filled and
        // compressed and the length goes into another one.
        if (m_filled > sha1BlockSize - 8) {
            std::fill(m_block.begin() + m_filled, m_block.end(), 0);
            compress();
            m_filled = 0;
        }
        std::fill(m_block.begin() + m_filled, m_block.end() - 8, 0);
        // The length is stored high byte first: i = 0 puts the lowest byte at index 63.
        for (int i = 0; i < 8; ++i)
            m_block[sha1BlockSize - 1 - i] = uint8_t(bits >> (8 * i));
        compress();
        Sha1Digest digest;
        for (size_t i = 0; i < 5; ++i)
            for (size_t j = 0; j < 4; ++j)
                digest[i * 4 + j] = uint8_t(m_state[i] >> (24 - 8 * j));
        return digest;
    }

private:
    void compress()
    {
        // The block is read as 16 big-endian words whatever the machine's byte order, then
        // stretched to 80, one for each round.
        uint32_t w[80];
        for (size_t i = 0; i < 16; ++i)
            w[i] = uint32_t(m_block[i * 4]) << 24 | uint32_t(m_block[i * 4 + 1]) << 16
                | uint32_t(m_block[i * 4 + 2]) << 8 | uint32_t(m_block[i * 4 + 3]);
        for (size_t i = 16; i < 80; ++i)
            w[i] = std::rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
        uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3], e = m_state[4];
        for (size_t i = 0; i < 80; ++i) {
            uint32_t f, k;
            if (i < 20) {
                f = (b & c) | (~b & d);
                k = 0x5A827999;
            } else if (i < 40) {
                f = b ^ c ^ d;
                k = 0x6ED9EBA1;
            } else if (i < 60) {
                f = (b & c) | (b & d) | (c & d);
                k = 0x8F1BBCDC;
            } else {
                f = b ^ c ^ d;
                k = 0xCA62C1D6;
            }
            // The sum is meant to wrap modulo 2^32, which unsigned arithmetic guarantees.
            uint32_t next = std::rotl(a, 5) + f + e + k + w[i];
            e = d;
            d = c;
            c = std::rotl(b, 30);
            b = a;
            a = next;
        }
        // Adding to the old state, rather than replacing it, chains each block to those before it.
        m_state[0] += a;
        m_state[1] += b;
        m_state[2] += c;
        m_state[3] += d;
        m_state[4] += e;
    }

    // These are SHA-1's standard starting values; changing one changes every digest.
    std::array<uint32_t, 5> m_state { 0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0 };
    std::array<uint8_t, sha1BlockSize> m_block {};
    size_t m_filled { 0 };
    uint64_t m_length { 0 };
};

}

Sha1Digest hmacSha1(std::span<const uint8_t> key, std::span<const uint8_t> data)
{
    // A key longer than a block is replaced by its digest; shorter ones are padded with zeros.
    std::array<uint8_t, sha1BlockSize> paddedKey {};
    // A 64-byte key is copied as it is, while a 65-byte key becomes its 20-byte digest followed by
    // 44 zeros.
    if (key.size() > sha1BlockSize) {
        Sha1 keyHash;
        keyHash.add(key);
        auto digest = keyHash.finish();
        std::copy(digest.begin(), digest.end(), paddedKey.begin());
    } else {
        std::copy(key.begin(), key.end(), paddedKey.begin());
    }
    // The key is mixed into two different pads, each exactly one block long: the inner hash covers
    // innerPad and the data, the outer one covers outerPad and the inner digest.
    std::array<uint8_t, sha1BlockSize> innerPad, outerPad;
    for (size_t i = 0; i < sha1BlockSize; ++i) {
        innerPad[i] = paddedKey[i] ^ 0x36;
        outerPad[i] = paddedKey[i] ^ 0x5C;
    }
    Sha1 inner;
    inner.add(innerPad);
    inner.add(data);
    auto innerDigest = inner.finish();
    Sha1 outer;
    outer.add(outerPad);
    outer.add(innerDigest);
    return outer.finish();
}

std::string hexString(const Sha1Digest& digest)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (uint8_t byte : digest) {
        // The high half of the byte comes first, so 0x0F gives "0f" and a digest always gives 40
        // characters.
        text.push_back(hex[byte >> 4]);
        text.push_back(hex[byte & 0xF]);
    }
    return text;
}

}
