// Byte-buffer operations: gzip for layer pixels and undo pieces, hexadecimal and Base64 text.
#include "painting/model/PXDataAdditions.h"

#include <zlib.h>

#include <array>
#include <climits>
#include <cstdio>

namespace px {

namespace {

// Converts byte buffers to and from gzip, and to and from text. The zlib functions write into a
// buffer that grows as needed, use the stream's total_out as the write position, and give a result
// only if the stream reached its end. The Base64 functions share one alphabet, from which the
// decoding table is computed at compile time.
constexpr size_t kDeflateGrowth = 16384;
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeDecodeTable()
{
    std::array<int8_t, 256> table {};
    // -1 marks characters outside the alphabet, which the decoder skips.
    table.fill(-1);
    for (size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}

constexpr auto kDecodeTable = makeDecodeTable();

}

std::optional<PXBytes> compress(const PXBytes& input)
{
    // No gzip header is written for empty input; decompress passes empty bytes through likewise,
    // so the pair still round-trips.
    if (input.empty())
        return input;

    z_stream stream {};
    // Window bits 31: a 32 KB window with a gzip wrapper.
    if (deflateInit2(&stream, 1, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;

    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());

    PXBytes output(kDeflateGrowth);
    int status = Z_OK;
    // A full output buffer means more may be pending, so the loop goes on until some room is left.
    // 40000 compressed bytes take three passes, with buffers of 16384, 32768 and 49152.
    do {
        if (stream.total_out >= output.size())
            output.resize(output.size() + kDeflateGrowth);
        // Set again on every pass, because resize may have moved the buffer.
        stream.next_out = output.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(output.size() - stream.total_out);
        status = deflate(&stream, Z_FINISH);
    } while (stream.avail_out == 0 && status != Z_STREAM_ERROR);

    bool finished = status == Z_STREAM_END;
    output.resize(stream.total_out);
    deflateEnd(&stream);
    if (!finished)
        return std::nullopt;
    return output;
}

std::optional<PXBytes> decompress(const PXBytes& input, size_t maximumSize)
{
    if (input.empty())
        return input;

    // One byte past the maximum is room enough to see that a stream is too long.
    size_t limit = maximumSize == std::numeric_limits<size_t>::max() ? maximumSize : maximumSize + 1;
    // With a maximum of 100 and 80 input bytes, the buffer gets min(101, 120) = 101 bytes. A
    // 100-byte result ends within it, while a longer one reaches byte 101 and is refused.
    PXBytes output(std::min(limit, input.size() + input.size() / 2));

    z_stream stream {};
    // Window bits 47: a 32 KB window, zlib or gzip wrapper detected.
    if (inflateInit2(&stream, 47) != Z_OK)
        return std::nullopt;

    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());

    int status = Z_OK;
    bool tooLong = false;
    do {
        if (stream.total_out >= output.size()) {
            if (output.size() >= limit) {
                tooLong = true;
                break;
            }
            // Doubling keeps the copies few however far the stream inflates.
            output.resize(std::min(limit, std::max<size_t>(output.size() * 2, 64)));
        }
        stream.next_out = output.data() + stream.total_out;
        // avail_out is a 32-bit count, so a larger free space is handed over in pieces.
        stream.avail_out = static_cast<uInt>(std::min<size_t>(output.size() - stream.total_out, UINT_MAX));
        // Truncated input ends the loop as well: once inflate can make no progress it returns
        // Z_BUF_ERROR, and the result is refused below.
        status = inflate(&stream, Z_SYNC_FLUSH);
    } while (status == Z_OK);

    bool finished = status == Z_STREAM_END && stream.total_out <= maximumSize;
    output.resize(stream.total_out);
    // Reached on every path after a successful inflateInit2, including the break, so zlib's state
    // is freed.
    bool ended = inflateEnd(&stream) == Z_OK;
    if (tooLong || !finished || !ended)
        return std::nullopt;
    return output;
}

std::string hexadecimalString(const PXBytes& bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t byte : bytes) {
        // High half first: 0x4F becomes "4f".
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0xF]);
    }
    return text;
}

std::string PXBase64EncodeBytes(const uint8_t* bytes, size_t count, bool separateLines)
{
    // 48 bytes make 16 groups of four characters, the 64 of a line.
    constexpr size_t bytesPerLine = 48;
    std::string text;
    text.reserve((count + 2) / 3 * 4 + (separateLines ? count / bytesPerLine : 0));

    for (size_t offset = 0; offset < count; offset += 3) {
        // The break is written before a group, not after, so 48 bytes end without a line feed and
        // the 49th brings one.
        if (separateLines && offset > 0 && offset % bytesPerLine == 0)
            text.push_back('\n');
        size_t remaining = count - offset;
        // Missing bytes stay 0 in the 24-bit group: the single byte 0x4D gives indexes 19 and 16,
        // hence "TQ==".
        uint32_t group = uint32_t(bytes[offset]) << 16;
        if (remaining > 1)
            group |= uint32_t(bytes[offset + 1]) << 8;
        if (remaining > 2)
            group |= bytes[offset + 2];
        text.push_back(kAlphabet[(group >> 18) & 63]);
        text.push_back(kAlphabet[(group >> 12) & 63]);
        text.push_back(remaining > 1 ? kAlphabet[(group >> 6) & 63] : '=');
        text.push_back(remaining > 2 ? kAlphabet[group & 63] : '=');
    }
    return text;
}

PXBytes PXBase64DecodeBytes(std::string_view text)
{
    PXBytes bytes;
    bytes.reserve((text.size() + 3) / 4 * 3);
    uint32_t group = 0;
    int count = 0;
    auto flush = [&] {
        // n alphabet characters carry n − 1 whole bytes.
        uint32_t padded = group << (6 * (4 - count));
        for (int i = 0; i < count - 1; ++i)
            bytes.push_back(static_cast<uint8_t>(padded >> (16 - 8 * i)));
        group = 0;
        count = 0;
    };
    for (char character : text) {
        int8_t value = kDecodeTable[static_cast<uint8_t>(character)];
        // This also passes over "=" and the line feeds that the encoder inserts.
        if (value < 0)
            continue;
        group = (group << 6) | uint32_t(value);
        if (++count == 4)
            flush();
    }
    if (count > 0)
        flush();
    return bytes;
}

std::string base64EncodedString(const PXBytes& bytes)
{
    return PXBase64EncodeBytes(bytes.data(), bytes.size(), true);
}

PXBytes dataFromBase64String(std::string_view text)
{
    // Checked up front, because PXBase64DecodeBytes would merely skip such characters and decode
    // the rest.
    for (char character : text) {
        if (static_cast<unsigned char>(character) > 127)
            return {};
    }
    return PXBase64DecodeBytes(text);
}

}
