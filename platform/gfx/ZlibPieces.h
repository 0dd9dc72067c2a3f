#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace gfx {

// One zlib stream deflated in pieces that can be made on several threads at
// once. Every piece but the last ends on a byte boundary after an empty
// stored block (a sync flush) and holds no final block, so pieces made either
// way below join, in any mix, with a zlib header and the checksum of the
// whole, into one standard stream that any inflater reads.
struct DeflatedPiece {
    std::vector<uint8_t> bytes;
    // Adler-32 of the piece's own input, and its length, to combine.
    uint32_t adler { 1 };
    size_t length { 0 };
    // Whether the piece ends with deflate's final block: only the last may.
    bool endsStream { false };
};

// How far back deflate's matches reach: deflatePiece is primed with up to
// this many bytes before its piece.
constexpr size_t kDeflateWindow = 32 * 1024;

// Deflates data[from, to) with zlib, primed with the 32 KB before `from` so
// matches reach back across the join as in one pass: zlib's lazy search on
// filtered rows as libpng uses it, but following matches to deflate's
// longest before settling, which finds the long repeats of flat card
// designs. `last` ends the stream. `adler`, when given, is the Adler-32 of
// data[from, to), not reckoned again. Nothing on failure.
std::optional<DeflatedPiece> deflatePiece(std::span<const uint8_t> data, size_t from, size_t to, bool last,
    std::optional<uint32_t> adler = std::nullopt);

// Deflates data[from, to) with libdeflate at `level` (0 to 12), several times
// faster than zlib and smaller on photographs, but unprimed: the piece
// starts with no window. It ends the stream until letMoreFollow. `adler` as
// for deflatePiece. Nothing on failure.
std::optional<DeflatedPiece> deflatePieceQuickly(std::span<const uint8_t> data, size_t from, size_t to, int level,
    std::optional<uint32_t> adler = std::nullopt);

// Makes a piece that ends the stream one that more pieces may follow: its
// last block loses its final bit and an empty stored block follows it. The
// piece grows by four or five bytes. False when the piece does not inflate.
bool letMoreFollow(DeflatedPiece&);

// The zlib stream of consecutive pieces, the first starting at the data's
// start and only the last ending the stream. Empty when there are none, or
// when a piece before the last ends the stream or the last does not.
std::vector<uint8_t> joinedZlibStream(std::span<const DeflatedPiece>);

}
