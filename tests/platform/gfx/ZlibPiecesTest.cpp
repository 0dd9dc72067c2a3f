// Tests of zlib stream pieces that join into one stream.
#include "platform/gfx/ZlibPieces.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <functional>
#include <string>

using namespace gfx;

namespace {

// Bytes no deflater shortens, bytes that repeat at a distance past deflate's
// window and within it, and one value throughout.
uint8_t noiseByte(size_t i)
{
    uint32_t h = uint32_t(i) * 2654435761u;
    h ^= h >> 15;
    h *= 0x5bd1e995u;
    return uint8_t(h ^ (h >> 13));
}
uint8_t smoothByte(size_t i) { return uint8_t(128 + 100 * std::sin(double(i) * 0.001) + (i % 7)); }
uint8_t stripeByte(size_t i) { return uint8_t((i % 3001) < 40 ? 200 : (i / 3001) % 5); }
uint8_t flatByte(size_t) { return 0x5A; }

enum class Maker { Zlib, Libdeflate, Alternating };

struct PiecesCase {
    const char* name;
    uint8_t (*byte)(size_t);
    size_t length;
    size_t pieces;
    Maker maker;
};

std::ostream& operator<<(std::ostream& out, const PiecesCase& c)
{
    return out << c.name << " " << c.length << " bytes in " << c.pieces;
}

class ZlibPiecesJoin : public ::testing::TestWithParam<PiecesCase> {};

// Pieces made on their own, by either deflater and in any mix, join into one
// zlib stream that zlib's own inflater reads back whole, checksum included;
// each piece but the last ends on a byte boundary with an empty stored block.
TEST_P(ZlibPiecesJoin, InflateGetsEveryByteBack)
{
    auto [name, byte, length, count, maker] = GetParam();
    std::vector<uint8_t> data(length);
    for (size_t i = 0; i < length; ++i)
        data[i] = byte(i);
    std::vector<DeflatedPiece> pieces;
    for (size_t index = 0; index < count; ++index) {
        size_t from = length * index / count, to = length * (index + 1) / count;
        bool last = index + 1 == count;
        bool quick = maker == Maker::Libdeflate || (maker == Maker::Alternating && index % 2 == 1);
        auto piece = quick ? deflatePieceQuickly(data, from, to, 6) : deflatePiece(data, from, to, last);
        ASSERT_TRUE(piece) << "piece " << index;
        EXPECT_EQ(piece->endsStream, last || quick) << "piece " << index;
        if (!last) {
            ASSERT_TRUE(letMoreFollow(*piece)) << "piece " << index;
        }
        EXPECT_EQ(piece->endsStream, last) << "piece " << index;
        if (!last) {
            ASSERT_GE(piece->bytes.size(), 4u);
            EXPECT_EQ(std::vector<uint8_t>(piece->bytes.end() - 4, piece->bytes.end()),
                (std::vector<uint8_t> { 0x00, 0x00, 0xFF, 0xFF }))
                << "piece " << index;
        }
        pieces.push_back(std::move(*piece));
    }
    auto stream = joinedZlibStream(pieces);
    std::vector<uint8_t> back(length + 1);
    uLongf backLength = uLongf(back.size());
    ASSERT_EQ(uncompress(back.data(), &backLength, stream.data(), uLong(stream.size())), Z_OK);
    ASSERT_EQ(backLength, length);
    back.resize(length);
    EXPECT_TRUE(back == data);
}

// From one byte to a few hundred kilobytes; pieces shorter than deflate's
// window and longer; one piece alone; repeats that reach across joins.
INSTANTIATE_TEST_SUITE_P(Table, ZlibPiecesJoin, ::testing::Values(
    PiecesCase { "one byte", flatByte, 1, 1, Maker::Zlib },
    PiecesCase { "one byte", noiseByte, 1, 1, Maker::Libdeflate },
    PiecesCase { "short flat", flatByte, 100, 3, Maker::Libdeflate },
    PiecesCase { "short noise", noiseByte, 100, 4, Maker::Alternating },
    PiecesCase { "smooth", smoothByte, 40000, 2, Maker::Zlib },
    PiecesCase { "smooth", smoothByte, 40000, 2, Maker::Libdeflate },
    PiecesCase { "stripes", stripeByte, 300000, 7, Maker::Zlib },
    PiecesCase { "stripes", stripeByte, 300000, 7, Maker::Libdeflate },
    PiecesCase { "stripes", stripeByte, 300000, 8, Maker::Alternating },
    PiecesCase { "noise", noiseByte, 250000, 5, Maker::Alternating },
    PiecesCase { "flat", flatByte, 500000, 6, Maker::Alternating },
    PiecesCase { "smooth", smoothByte, 1000000, 1, Maker::Libdeflate }));

// A piece primed with the bytes before it finds the repeats that reach back
// across the join: with the same bytes once before, it comes out far smaller
// than the bytes deflated alone.
TEST(ZlibPieces, APieceIsPrimedWithTheBytesBeforeIt)
{
    std::vector<uint8_t> data(60000);
    for (size_t i = 0; i < 30000; ++i)
        data[i] = data[i + 30000] = noiseByte(i);
    auto primed = deflatePiece(data, 30000, 60000, true);
    auto alone = deflatePiece(std::span(data).subspan(30000), 0, 30000, true);
    ASSERT_TRUE(primed && alone);
    EXPECT_LT(primed->bytes.size() * 10, alone->bytes.size());
}

TEST(ZlibPieces, BoundsOutsideTheDataMakeNoPiece)
{
    std::vector<uint8_t> data(10, 1);
    EXPECT_FALSE(deflatePiece(data, 5, 11, true));
    EXPECT_FALSE(deflatePieceQuickly(data, 6, 5, 6));
    EXPECT_TRUE(joinedZlibStream({}).empty());
}

// Only the last piece may end the stream: a final block before it would
// leave the rest unread.
TEST(ZlibPieces, AStreamEndsOnlyWithItsLastPiece)
{
    std::vector<uint8_t> data(1000, 7);
    auto first = deflatePieceQuickly(data, 0, 500, 6);
    auto second = deflatePiece(data, 500, 1000, true);
    ASSERT_TRUE(first && second);
    std::vector<DeflatedPiece> pieces { *first, *second };
    EXPECT_TRUE(joinedZlibStream(pieces).empty());
    ASSERT_TRUE(letMoreFollow(pieces[0]));
    EXPECT_FALSE(joinedZlibStream(pieces).empty());
    auto open = deflatePiece(data, 500, 1000, false);
    ASSERT_TRUE(open);
    pieces[1] = *open;
    EXPECT_TRUE(joinedZlibStream(pieces).empty());
}

}
