#include "platform/gfx/Hmac.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace gfx;

namespace {

std::span<const uint8_t> bytes(std::string_view text)
{
    return { reinterpret_cast<const uint8_t*>(text.data()), text.size() };
}

}

TEST(Hmac, KnownDigests)
{
    // RFC 2202 test case 2, and the empty-key digest of an empty message.
    EXPECT_EQ(hexString(hmacSha1(bytes("Jefe"), bytes("what do ya want for nothing?"))),
        "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    EXPECT_EQ(hexString(hmacSha1({}, {})), "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d");
    EXPECT_EQ(hexString(hmacSha1(bytes("key"), bytes("The quick brown fox jumps over the lazy dog"))),
        "de7c9b85b8b78aa6bc8a7a36f70a90701c9db4d9");
}
