// A zlib stream made of separately deflated pieces.
#include "platform/gfx/ZlibPieces.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace gfx {

namespace {

// zlib's level 6 (lazy matching, 128 links of the hash chain, Z_FILTERED as
// libpng writes filtered rows), except that a match is taken as good at 16
// bytes rather than 8 and searched on to 258 rather than 128: on card designs
// (flat colour, long repeats) the stream comes out about 2% smaller than
// libpng's, more than pays for the joins, at a tenth more time on photos.
constexpr int kGoodLength = 16;
constexpr int kLazyLength = 258;
constexpr int kNiceLength = 258;
constexpr int kChainLength = 128;

// Ends a raw deflate stream with a final block on a byte boundary, as a sync
// flush would have, so that more blocks may follow: inflates it a block at a
// time, clears the final bit of its last block's header on the way (in the
// bytes and in what zlib holds of them), and writes an empty stored block
// right after that block's end.
bool endWithoutFinalBlock(std::vector<uint8_t>& bytes, size_t inflatedLength)
{
    if (bytes.empty())
        return false;
    z_stream z {};
    if (inflateInit2(&z, -15) != Z_OK)
        return false;
    struct End {
        z_stream& z;
        ~End() { inflateEnd(&z); }
    } end { z };
    // A byte to spare, so the output never fills before the last block's end.
    std::vector<uint8_t> scratch(inflatedLength + 1);
    z.next_in = bytes.data();
    z.avail_in = uInt(bytes.size());
    z.next_out = scratch.data();
    z.avail_out = uInt(scratch.size());
    // Bits count from the least significant bit of the first byte; a block
    // header starts with its final bit.
    auto isSet = [&](size_t bit) { return (bytes[bit / 8] >> (bit % 8)) & 1; };
    auto clear = [&](size_t bit) { bytes[bit / 8] &= uint8_t(~(1u << (bit % 8))); };
    bool finalCleared = isSet(0);
    clear(0);
    for (;;) {
        if (inflate(&z, Z_BLOCK) != Z_OK)
            return false;
        if (!(z.data_type & 128))
            continue;
        // At a block's end; zlib holds the rest of the last byte it took.
        size_t held = size_t(z.data_type & 7);
        size_t bit = size_t(z.total_in) * 8 - held;
        if (finalCleared) {
            // A stored block: three header bits, then whole bytes.
            size_t aligned = (bit + 3 + 7) / 8;
            bytes.resize(aligned);
            if (bit % 8)
                bytes[bit / 8] &= uint8_t((1u << (bit % 8)) - 1);
            for (size_t at = (bit + 7) / 8; at < aligned; ++at)
                bytes[at] = 0;
            bytes.insert(bytes.end(), { 0x00, 0x00, 0xFF, 0xFF });
            return true;
        }
        if (bit / 8 >= bytes.size())
            return false;
        if (isSet(bit)) {
            clear(bit);
            finalCleared = true;
            if (held && (inflatePrime(&z, -1, 0) != Z_OK || inflatePrime(&z, int(held), bytes[bit / 8] >> (8 - held)) != Z_OK))
                return false;
        }
    }
}

struct CompressorDeleter {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

}

std::optional<DeflatedPiece> deflatePiece(std::span<const uint8_t> data, size_t from, size_t to, bool last,
    std::optional<uint32_t> adler)
{
    if (from > to || to > data.size() || to - from > UINT_MAX / 2)
        return std::nullopt;
    z_stream z {};
    if (deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_FILTERED) != Z_OK)
        return std::nullopt;
    struct End {
        z_stream& z;
        ~End() { deflateEnd(&z); }
    } end { z };
    if (deflateTune(&z, kGoodLength, kLazyLength, kNiceLength, kChainLength) != Z_OK)
        return std::nullopt;
    size_t primed = std::min(from, kDeflateWindow);
    if (primed && deflateSetDictionary(&z, data.data() + from - primed, uInt(primed)) != Z_OK)
        return std::nullopt;

    DeflatedPiece piece;
    piece.length = to - from;
    piece.adler = adler ? *adler : uint32_t(adler32_z(1, data.data() + from, piece.length));
    // The bound covers a finished stream; a sync flush adds at most a stored
    // block's header and the bits before it.
    piece.bytes.resize(deflateBound(&z, uLong(piece.length)) + 16);
    z.next_in = const_cast<uint8_t*>(data.data() + from);
    z.avail_in = uInt(piece.length);
    z.next_out = piece.bytes.data();
    z.avail_out = uInt(piece.bytes.size());
    int result = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    bool complete = last ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0 && z.avail_out > 0;
    if (!complete)
        return std::nullopt;
    piece.bytes.resize(z.total_out);
    piece.endsStream = last;
    return piece;
}

std::optional<DeflatedPiece> deflatePieceQuickly(std::span<const uint8_t> data, size_t from, size_t to, int level,
    std::optional<uint32_t> adler)
{
    if (from > to || to > data.size() || to - from > UINT_MAX)
        return std::nullopt;
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(libdeflate_alloc_compressor(level));
    if (!compressor)
        return std::nullopt;
    DeflatedPiece piece;
    piece.length = to - from;
    piece.adler = adler ? *adler : uint32_t(adler32_z(1, data.data() + from, piece.length));
    piece.bytes.resize(libdeflate_deflate_compress_bound(compressor.get(), piece.length));
    size_t written = libdeflate_deflate_compress(compressor.get(), data.data() + from, piece.length, piece.bytes.data(),
        piece.bytes.size());
    if (!written)
        return std::nullopt;
    piece.bytes.resize(written);
    piece.endsStream = true;
    return piece;
}

bool letMoreFollow(DeflatedPiece& piece)
{
    if (!piece.endsStream)
        return true;
    if (!endWithoutFinalBlock(piece.bytes, piece.length))
        return false;
    piece.endsStream = false;
    return true;
}

std::vector<uint8_t> joinedZlibStream(std::span<const DeflatedPiece> pieces)
{
    if (pieces.empty() || !pieces.back().endsStream)
        return {};
    if (std::any_of(pieces.begin(), pieces.end() - 1, [](const auto& piece) { return piece.endsStream; }))
        return {};
    size_t length = 2 + 4;
    for (const auto& piece : pieces)
        length += piece.bytes.size();
    std::vector<uint8_t> stream;
    stream.reserve(length);
    // Deflate with a 32 KB window, default level, no preset dictionary.
    stream.insert(stream.end(), { 0x78, 0x9C });
    uLong adler = 1;
    for (const auto& piece : pieces) {
        stream.insert(stream.end(), piece.bytes.begin(), piece.bytes.end());
        adler = adler32_combine(adler, piece.adler, z_off_t(piece.length));
    }
    for (int shift : { 24, 16, 8, 0 })
        stream.push_back(uint8_t(adler >> shift));
    return stream;
}

}
