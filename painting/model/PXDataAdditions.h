#pragma once

#include "painting/model/Forward.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// Byte-buffer operations of the engine: gzip compression for layer pixels and
// undo fragments, hexadecimal text for digests, Base64 for inline JSON data.
namespace px {

// Gzip-wrapped deflate at level 1. Empty input comes back as it is; nullopt
// when the compressor cannot be set up.
std::optional<PXBytes> compress(const PXBytes&);

// Inflate of a zlib or gzip stream (the wrapper is detected). Empty input
// comes back as it is; a corrupt or truncated stream, or one that would give
// more than `maximumSize` bytes, gives nullopt, never a partial result. Bytes
// after the first stream are ignored.
std::optional<PXBytes> decompress(const PXBytes&, size_t maximumSize = std::numeric_limits<size_t>::max());

// Two lower-case digits per byte.
std::string hexadecimalString(const PXBytes&);

// Standard alphabet with "=" padding. With separated lines, a line feed follows
// every 64 characters when more text follows.
std::string PXBase64EncodeBytes(const uint8_t* bytes, size_t count, bool separateLines);
// Characters outside the alphabet are skipped; a group of n alphabet
// characters gives n − 1 bytes.
PXBytes PXBase64DecodeBytes(std::string_view text);

std::string base64EncodedString(const PXBytes&);
// A text holding any non-ASCII character decodes to empty bytes.
PXBytes dataFromBase64String(std::string_view text);

}
