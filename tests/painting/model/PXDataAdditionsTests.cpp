// Tests of gzip, hexadecimal and Base64 byte-buffer operations.
#include "painting/model/PXDataAdditions.h"

#include <gtest/gtest.h>

#include <zlib.h>

using namespace px;

namespace {

PXBytes bytesOf(std::string_view text)
{
    return PXBytes(text.begin(), text.end());
}

// Gives the same bytes on every run. The i / 13 term keeps the sequence from simply repeating
// every 256 bytes, as i * 7 alone would.
PXBytes patterned(size_t count)
{
    PXBytes bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>((i * 7 + i / 13) & 0xFF);
    return bytes;
}

}

TEST(PXDataAdditions, CompressRoundTripsThroughGzipAndZlibWrappers)
{
    PXBytes original = patterned(100000);
    auto gzip = compress(original);
    ASSERT_TRUE(gzip);
    ASSERT_GE(gzip->size(), 2u);
    // 1f 8b is the signature that opens a gzip stream.
    EXPECT_EQ((*gzip)[0], 0x1f);
    EXPECT_EQ((*gzip)[1], 0x8b);
    EXPECT_EQ(decompress(*gzip), original);

    uLongf length = compressBound(original.size());
    PXBytes zlibStream(length);
    // length goes in as the buffer's capacity and comes out as the bytes written, so the buffer
    // must be cut to it before it is decompressed.
    ASSERT_EQ(compress2(zlibStream.data(), &length, original.data(), original.size(), 6), Z_OK);
    zlibStream.resize(length);
    EXPECT_EQ(decompress(zlibStream), original);
}

TEST(PXDataAdditions, DecompressRefusesDamagedStreamsAndKeepsEmptyInput)
{
    auto gzip = compress(patterned(5000));
    ASSERT_TRUE(gzip);
    PXBytes truncated(gzip->begin(), gzip->begin() + static_cast<std::ptrdiff_t>(gzip->size() / 2));
    // Half a stream never reaches its end marker; the result is empty of any value, not a partial
    // buffer.
    EXPECT_FALSE(decompress(truncated));
    EXPECT_FALSE(decompress(bytesOf("not a compressed stream at all")));
    // Empty input is no failure: both directions return an engaged optional holding zero bytes.
    EXPECT_EQ(compress({}), PXBytes {});
    EXPECT_EQ(decompress({}), PXBytes {});
}

TEST(PXDataAdditions, HexadecimalStringIsLowerCaseWithoutSeparators)
{
    EXPECT_EQ(hexadecimalString({ 0x00, 0xAB, 0x10 }), "00ab10");
    EXPECT_EQ(hexadecimalString({}), "");
}

struct Base64Case {
    size_t length;
    std::string expectedTail;
    size_t expectedSize;
};

class Base64Encoding : public ::testing::TestWithParam<Base64Case> {};

TEST_P(Base64Encoding, BreaksLinesAfterSixtyFourCharactersOnlyWhenMoreFollows)
{
    auto& param = GetParam();
    PXBytes input(param.length, 'a');
    std::string text = base64EncodedString(input);
    EXPECT_EQ(text.size(), param.expectedSize);
    EXPECT_TRUE(text.ends_with(param.expectedTail)) << text;
    EXPECT_NE(text.back(), '\n');
    EXPECT_EQ(dataFromBase64String(text), input);
}

// Three bytes make four characters, so 48 bytes fill one line of 64 with no break. A 49th adds a
// newline and a padded group: 64 + 1 + 4 = 69. Two full lines from 96 bytes need one break: 64 + 1
// + 64 = 129.
INSTANTIATE_TEST_SUITE_P(Table, Base64Encoding, ::testing::Values(
    Base64Case { 48, "YWFh", 64 },
    Base64Case { 49, "\nYQ==", 69 },
    Base64Case { 96, "YWFh", 129 },
    Base64Case { 1, "YQ==", 4 }));

TEST(PXDataAdditions, Base64DecodingSkipsPaddingAndForeignCharacters)
{
    EXPECT_EQ(base64EncodedString(bytesOf("abc")), "YWJj");
    for (auto text : { "YWJj", "YWJj\n", "YWJj==", "YW Jj" })
        EXPECT_EQ(dataFromBase64String(text), bytesOf("abc")) << text;
    // Input made up of skipped characters alone decodes to an empty buffer.
    EXPECT_EQ(dataFromBase64String("\n\n\n"), PXBytes {});
    // Bytes outside ASCII are not skipped like a space: the whole result is empty, even though the
    // first four characters are valid.
    EXPECT_EQ(dataFromBase64String("YWJj\xc3\xa9"), PXBytes {});
}

TEST(PXDataAdditions, DecompressStopsAtTheMaximumSize)
{
    PXBytes zeros(1 << 20, 0);
    auto packed = compress(zeros);
    ASSERT_TRUE(packed);
    // The limit applies to the unpacked size and is inclusive: 1048575 refuses this megabyte of
    // zeros, 1048576 accepts it.
    EXPECT_FALSE(decompress(*packed, zeros.size() - 1)) << "one byte too many is refused";
    auto exact = decompress(*packed, zeros.size());
    ASSERT_TRUE(exact);
    EXPECT_EQ(*exact, zeros);
    EXPECT_EQ(decompress(*packed), zeros);
}
