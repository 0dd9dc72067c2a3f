// Tests of HMAC-SHA1 digests.
#include "platform/gfx/Hmac.h"

#include <gtest/gtest.h>

#include <string>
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

TEST(Hmac, KeysAndMessagesOfEveryBlockShape)
{
    struct Case {
        std::string key;
        std::string message;
        const char* digest;
    };
    const std::string longKey(80, '\xaa');
    // RFC 2202 cases 3, 6 and 7 (a key longer than a block is hashed first),
    // then messages about SHA-1's 64-byte block and its 8-byte length field,
    // whose digests come from Python's hmac module.
    const Case cases[] = {
        { std::string(20, '\xaa'), std::string(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3" },
        { longKey, "Test Using Larger Than Block-Size Key - Hash Key First", "aa4ae5e15272d00e95705637ce8a3b55ed402112" },
        { longKey, "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
            "e8e99d0f45237d786d6bbaa7965c7808bbff1a91" },
        { "k", std::string(55, 'a'), "4cac64af0841d8732ad8a00bf1258e8746023132" },
        { "k", std::string(56, 'a'), "eeda23bc9a9fbecec01e9e5eae6988b3cb285723" },
        { "k", std::string(63, 'a'), "70d889526a2d00d03c6b2741ed30c187280b93f9" },
        { "k", std::string(64, 'a'), "d9382346a6e1ff9b516cb9e0955ad76b69561875" },
        { "k", std::string(65, 'a'), "0a3bf032ec173a17be37cbaca68eb6ccb9d0333b" },
        { "k", std::string(119, 'a'), "ff3583b74feb2e245fc698eb1ab13f9e2d53fd82" },
        { "k", std::string(120, 'a'), "4c84ed9c6349fc61bfdcd5800341badf45107690" },
        { "k", std::string(1000, 'a'), "8030b40e3b2160a7bb10e2e473539f845d2f0cbc" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(hexString(hmacSha1(bytes(c.key), bytes(c.message))), c.digest)
            << c.key.size() << "-byte key, " << c.message.size() << "-byte message";
}
