// Writes layered PSD files with PackBits-compressed channels.
#include "painting/model/PXPSDWriter.h"

#include "platform/base/OutputStream.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

namespace px {

namespace {

constexpr uint32_t kChannelCount = 4;
constexpr uint32_t kMaximumDimension = 30000;
constexpr const char* kLayerName = "Unnamed";

void put8(PXBytes& to, uint8_t value) { to.push_back(value); }

// High byte first, as PSD stores its numbers: 0x0102 is appended as 01 02. put32 builds on this,
// high half first.
void put16(PXBytes& to, uint16_t value)
{
    to.push_back(uint8_t(value >> 8));
    to.push_back(uint8_t(value));
}

void put32(PXBytes& to, uint32_t value)
{
    put16(to, uint16_t(value >> 16));
    put16(to, uint16_t(value));
}

// Appends the characters alone, with no length and no terminator; a caller that needs a length
// writes it itself.
void putText(PXBytes& to, std::string_view text) { to.insert(to.end(), text.begin(), text.end()); }

void emit(base::OutputStream& stream, const PXBytes& bytes)
{
    if (!bytes.empty())
        stream.write(bytes.data(), bytes.size());
}

// Text beyond 159 characters is cut off, since snprintf keeps the last byte of the buffer for the
// terminator.
template<typename... Args>
std::string format(const char* pattern, Args... args)
{
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

[[noreturn]] void invalid(const std::string& reason) { throw PXPSDException(reason); }

// Big-endian reads over outside bytes; a read past the end is a fault of the file.
class Reader {
public:
    explicit Reader(const PXBytes& data)
        : m_data(data)
    {
    }
    // The length is compared with what remains after the offset rather than added to it, so a huge
    // length cannot wrap around and pass. With 10 bytes, offset 8 and length 4, 4 is more than the
    // 2 left and the read is refused.
    void need(size_t offset, size_t length) const
    {
        if (offset > m_data.size() || length > m_data.size() - offset)
            invalid(format("Truncated data at offset %zu", offset));
    }
    uint8_t u8(size_t offset) const
    {
        need(offset, 1);
        return m_data[offset];
    }
    uint16_t u16(size_t offset) const
    {
        need(offset, 2);
        return uint16_t((m_data[offset] << 8) | m_data[offset + 1]);
    }
    // Made of two 16-bit reads, each with its own bounds check, so a value cut in half by the end
    // of the data still raises the exception.
    uint32_t u32(size_t offset) const { return (uint32_t(u16(offset)) << 16) | u16(offset + 2); }
    uint64_t u64(size_t offset) const { return (uint64_t(u32(offset)) << 32) | u32(offset + 4); }

private:
    // Only a reference, so the bytes must outlive the reader.
    const PXBytes& m_data;
};

// Each key is exactly four characters; the short ones are padded with a space, which
// isKnownBlendKey compares like any other byte.
constexpr std::array<std::string_view, 28> kBlendKeys {
    "pass", "norm", "diss", "dark", "mul ", "idiv", "lbrn", "dkCl", "lite", "scrn", "div ", "lddg", "lgCl", "over",
    "sLit", "hLit", "vLit", "lLit", "pLit", "hMix", "diff", "smud", "fsub", "fdiv", "hue ", "sat ", "colr", "lum ",
};

bool isKnownBlendKey(uint32_t key)
{
    for (auto text : kBlendKeys) {
        // Packs the text the way Reader::u32 reads it, first character highest: "norm" becomes
        // 0x6E6F726D. The casts to uint8_t keep a signed char from spreading its sign into the
        // higher bytes.
        uint32_t candidate = (uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16)
            | (uint32_t(uint8_t(text[2])) << 8) | uint32_t(uint8_t(text[3]));
        if (candidate == key)
            return true;
    }
    return false;
}

// Planes of straight RGBA pixels: red, green, blue, alpha.
std::array<PXBytes, 4> splitPlanes(const PXBytes& pixels, size_t pixelCount)
{
    std::array<PXBytes, 4> planes;
    for (auto& plane : planes)
        plane.assign(pixelCount, 0);
    // The planes are zeroed first and only whole pixels that are present get copied. A layer with
    // no pixels therefore comes out as four planes of zeros, fully transparent, instead of being
    // read past its end.
    size_t available = std::min(pixelCount, pixels.size() / 4);
    for (size_t i = 0; i < available; ++i) {
        for (size_t c = 0; c < 4; ++c)
            planes[c][i] = pixels[i * 4 + c];
    }
    return planes;
}

}

// Alternates between two kinds of block: a run of 2 to 128 equal bytes, written as 1 - run and the
// byte, and a stretch of up to 127 literal bytes, written as count - 1 and the bytes. The row 5 5
// 5 7 8 becomes FE 05 01 07 08: a run of three, then two literals. An empty row gives length 0.
uint16_t PXPackBitsEncode(const uint8_t* row, size_t length, uint8_t* out)
{
    size_t written = 0;
    size_t i = 0;
    while (i < length) {
        if (i + 1 < length && row[i] == row[i + 1]) {
            size_t run = 2;
            while (run < 128 && i + run < length && row[i + run] == row[i])
                ++run;
            out[written++] = uint8_t(1 - int(run));
            out[written++] = row[i];
            i += run;
            continue;
        }
        size_t start = i;
        size_t count = 0;
        while (i < length && count < 127) {
            // Stops before a pair of equal bytes so that the outer loop can encode it as a run.
            // The first byte never stops here, because the run branch has already ruled out a pair
            // at that place, so count is at least 1 below.
            if (i + 1 < length && row[i] == row[i + 1])
                break;
            ++i;
            ++count;
        }
        out[written++] = uint8_t(count - 1);
        std::memcpy(out + written, row + start, count);
        written += count;
    }
    return uint16_t(written);
}

// Reads each header as a signed byte: 0 to 127 means header + 1 literal bytes, -127 to -1 means
// the next byte repeated 1 - header times, and -128 is skipped as a no-op. FE is -2 and so repeats
// its byte three times.
std::optional<PXBytes> PXPackBitsDecode(const uint8_t* encoded, size_t length, size_t expectedLength)
{
    PXBytes row;
    row.reserve(expectedLength);
    size_t i = 0;
    while (i < length && row.size() < expectedLength) {
        auto header = int8_t(encoded[i++]);
        if (header >= 0) {
            size_t count = size_t(header) + 1;
            // i never passes length, so the subtraction cannot wrap.
            if (count > length - i)
                return std::nullopt;
            row.insert(row.end(), encoded + i, encoded + i + count);
            i += count;
        } else if (header != -128) {
            if (i >= length)
                return std::nullopt;
            row.insert(row.end(), size_t(1 - header), encoded[i++]);
        }
    }
    // Catches both input that ends early and a last block that overshoots the row. The loop stops
    // as soon as the row is full, so the pad byte writeChannel adds to an odd row is left unread.
    if (row.size() != expectedLength)
        return std::nullopt;
    return row;
}

PXPSDWriter::PXPSDWriter(PXPSDImage image)
    : m_image(std::move(image))
{
}

// The sections have no directory: a reader finds each by the length of the one before it, so this
// order is fixed. Everything but the file header and the image data starts with its own length.
void PXPSDWriter::writePSD(base::OutputStream& stream) const
{
    writeFileHeader(stream);
    writeColorModeData(stream);
    writeImageResources(stream);
    writeLayerAndMaskInfo(stream);
    writeImageData(m_image.composite, stream);
}

void PXPSDWriter::writeFileHeader(base::OutputStream& stream) const
{
    PXBytes header;
    putText(header, "8BPS");
    put16(header, 1);
    // Reserved bytes, which must be zero; validatePSD checks them together with the version.
    header.insert(header.end(), 6, 0);
    put16(header, kChannelCount);
    // Height comes before width in the header.
    put32(header, m_image.height);
    put32(header, m_image.width);
    put16(header, 8);
    put16(header, 3);
    emit(stream, header);
}

void PXPSDWriter::writeColorModeData(base::OutputStream& stream) const
{
    PXBytes length;
    put32(length, 0);
    emit(stream, length);
}

void PXPSDWriter::writeImageResources(base::OutputStream& stream) const
{
    // An empty section is just a zero length, the same four bytes as the empty colour mode data.
    writeColorModeData(stream);
}

// Both parts are built in memory first because their lengths precede them. The outer length counts
// the two inner length fields as well, hence the 8: with the 16 bytes of globalLayerMaskInfo it is
// info.size() + 24.
void PXPSDWriter::writeLayerAndMaskInfo(base::OutputStream& stream) const
{
    auto info = layerInfo();
    auto global = globalLayerMaskInfo();
    PXBytes lengths;
    put32(lengths, uint32_t(info.size() + global.size() + 8));
    put32(lengths, uint32_t(info.size()));
    emit(stream, lengths);
    emit(stream, info);
    PXBytes globalLength;
    put32(globalLength, uint32_t(global.size()));
    emit(stream, globalLength);
    emit(stream, global);
}

// The format puts all layer records ahead of all channel data, yet each record states its
// channels' lengths. So the channels are encoded first into separate blocks, then the records are
// written, then the blocks in the same layer order.
PXBytes PXPSDWriter::layerInfo() const
{
    std::vector<PXBytes> channelBlocks;
    std::vector<std::array<uint32_t, 4>> channelSizes;
    for (const auto& layer : m_image.layers) {
        PXBytes block;
        channelSizes.push_back(writeChannelImageData(layer.pixels, block));
        channelBlocks.push_back(std::move(block));
    }
    PXBytes info;
    put16(info, uint16_t(m_image.layers.size()));
    for (size_t i = 0; i < m_image.layers.size(); ++i)
        writeLayerRecord(m_image.layers[i], info, channelSizes[i]);
    for (const auto& block : channelBlocks)
        info.insert(info.end(), block.begin(), block.end());
    return info;
}

// Always 16 bytes: 2 for the colour space, 8 for four colour components, 2 for opacity, 1 for the
// kind and 3 of filler.
PXBytes PXPSDWriter::globalLayerMaskInfo() const
{
    PXBytes info;
    put16(info, 0);
    for (int component = 0; component < 4; ++component)
        put16(info, 0);
    put16(info, 0);
    put8(info, 128);
    info.insert(info.end(), 3, 0);
    return info;
}

std::array<uint32_t, 4> PXPSDWriter::writeChannelImageData(const PXBytes& pixels, PXBytes& to) const
{
    auto planes = splitPlanes(pixels, size_t(m_image.width) * m_image.height);
    std::array<uint32_t, 4> sizes {};
    for (size_t c = 0; c < 4; ++c)
        sizes[c] = writeChannel(planes[c].data(), m_image.width, m_image.height, to, true);
    return sizes;
}

// Writes a table of row lengths followed by the encoded rows. For a layer channel of two rows that
// encode to 5 and 4 bytes, the first is padded to 6, the table holds 6 and 4, and the result is 2
// + 4 + 10 = 16: compression word, table and rows.
uint32_t PXPSDWriter::writeChannel(const uint8_t* plane, uint32_t width, uint32_t height, PXBytes& to, bool layerChannel)
{
    if (layerChannel)
        put16(to, 1);
    // Kept as an index, not a pointer, because the appends below can move the vector's storage.
    // The lengths are known only after encoding, so the table is reserved as zeros and filled in
    // row by row.
    size_t countsAt = to.size();
    to.insert(to.end(), size_t(height) * 2, 0);
    // Room enough for any row: a block takes at most twice the bytes it encodes, the worst being a
    // lone literal, which becomes two.
    PXBytes scratch(size_t(width) * 2 + 2);
    uint32_t total = 0;
    for (uint32_t y = 0; y < height; ++y) {
        uint16_t length = PXPackBitsEncode(plane + size_t(y) * width, width, scratch.data());
        to.insert(to.end(), scratch.begin(), scratch.begin() + length);
        // The pad is counted in the stored row length too, otherwise a reader would start the next
        // row one byte early.
        if (layerChannel && (length & 1)) {
            to.push_back(0);
            ++length;
        }
        to[countsAt + y * 2] = uint8_t(length >> 8);
        to[countsAt + y * 2 + 1] = uint8_t(length);
        total += length;
    }
    return 2 + 2 * height + total;
}

void PXPSDWriter::writeLayerRecord(const PXPSDLayer& layer, PXBytes& to, const std::array<uint32_t, 4>& channelSizes) const
{
    // The layer's rectangle as top, left, bottom, right. It is the whole picture, since a layer's
    // pixels cover all of it.
    put32(to, 0);
    put32(to, 0);
    put32(to, m_image.height);
    put32(to, m_image.width);
    put16(to, kChannelCount);
    // Channel ids in the order splitPlanes gives the planes; -1 is transparency and is stored as
    // FFFF. The channel data follows in this same order, so ids and sizes must move together.
    constexpr std::array<int16_t, 4> ids { 0, 1, 2, -1 };
    for (size_t c = 0; c < 4; ++c) {
        put16(to, uint16_t(ids[c]));
        put32(to, channelSizes[c]);
    }
    putText(to, "8BIM");
    auto key = blendKey(layer.blendMode);
    to.insert(to.end(), key.begin(), key.end());
    // Clamped first, then truncated, not rounded: 0.5 gives 127.
    put8(to, uint8_t(std::clamp(layer.opacity, 0.0f, 1.0f) * 255));
    put8(to, 0);
    // Bit 0 is set for locked transparency and bit 1 for a hidden layer, so a visible, unlocked
    // layer has 0 and a locked, hidden one 3.
    put8(to, uint8_t((layer.alphaLocked ? 1 : 0) | (layer.visible ? 0 : 2)));
    put8(to, 0);
    size_t nameLength = std::strlen(kLayerName);
    // The 49 is 4 for the mask length, 4 for the blending ranges' length, 40 for the ranges and 1
    // for the name's length byte; "Unnamed" makes it 56. PSD pads the name with its length byte to
    // a multiple of four. Seven characters plus one already fit, but a name of another length
    // could need padding here and in this sum.
    put32(to, uint32_t(nameLength + 49));
    put32(to, 0);
    put32(to, 40);
    // Full blending ranges, source and destination, for the composite and the four channels: ten
    // entries of 4 bytes, the 40 stated above.
    for (int pair = 0; pair < 5 * 2; ++pair) {
        put16(to, 0x0000);
        put16(to, 0xFFFF);
    }
    put8(to, uint8_t(nameLength));
    putText(to, kLayerName);
}

// Unlike layer channels, the composite has one compression word for all planes, then the row
// lengths of all four planes, then all rows. Lengths and rows are therefore gathered apart and
// written in turn. Odd rows are not padded.
void PXPSDWriter::writeImageData(const PXBytes& composite, base::OutputStream& stream) const
{
    auto planes = splitPlanes(composite, size_t(m_image.width) * m_image.height);
    PXBytes rows;
    PXBytes counts;
    PXBytes scratch(size_t(m_image.width) * 2 + 2);
    for (const auto& plane : planes) {
        for (uint32_t y = 0; y < m_image.height; ++y) {
            uint16_t length = PXPackBitsEncode(plane.data() + size_t(y) * m_image.width, m_image.width, scratch.data());
            rows.insert(rows.end(), scratch.begin(), scratch.begin() + length);
            put16(counts, length);
        }
    }
    PXBytes compression;
    put16(compression, 1);
    emit(stream, compression);
    emit(stream, counts);
    emit(stream, rows);
}

std::array<char, 4> PXPSDWriter::blendKey(PXBlendMode mode)
{
    // The array reference takes exactly four characters and the terminator, so a key of any other
    // length fails to compile.
    auto key = [](const char (&text)[5]) { return std::array<char, 4> { text[0], text[1], text[2], text[3] }; };
    switch (mode) {
    case kPXBlendModeNormal:
        return key("norm");
    case kPXBlendModeMultiply:
        return key("mul ");
    case kPXBlendModeScreen:
        return key("scrn");
    case kPXBlendModeExclude:
        // PSD's own key for Exclusion.
        return key("smud");
    default:
        return key("????");
    }
}

// Walks the header and the layer records by their lengths and checks that the sizes agree. The
// contents of the global mask info and the composite's image data are not looked at.
void PXPSDWriter::validatePSD(const PXBytes& data)
{
    Reader read(data);
    if (uint32_t signature = read.u32(0); signature != 0x38425053)
        invalid(format("Incorrect signature: %08X", signature));
    // Reads the 16-bit version and the six reserved bytes as one number, so a nonzero reserved
    // byte is also reported as a bad version.
    if (uint64_t version = read.u64(4); version != 0x0001000000000000ull)
        invalid(format("Incorrect version: %016llX", (unsigned long long)version));
    if (unsigned channels = read.u16(12); channels != kChannelCount)
        invalid(format("Incorrect channels: %u", channels));
    if (uint32_t height = read.u32(14); height < 1 || height > kMaximumDimension)
        invalid(format("Invalid height: %u", height));
    if (uint32_t width = read.u32(18); width < 1 || width > kMaximumDimension)
        invalid(format("Invalid width: %u", width));
    if (unsigned depth = read.u16(22); depth != 8)
        invalid(format("Invalid depth: %u", depth));
    if (unsigned mode = read.u16(24); mode != 3)
        invalid(format("Invalid color mode: %u", mode));
    // This section and the next must be empty, as the writer leaves them; the fixed offsets from
    // 34 on hold only because of that.
    if (uint32_t length = read.u32(26); length != 0)
        invalid(format("Invalid color mode data length: %u", length));
    if (uint32_t length = read.u32(30); length != 0)
        invalid(format("Invalid image resources length: %u", length));

    uint32_t sectionLength = read.u32(34);
    uint32_t layerInfoLength = read.u32(38);
    // PSD allows a negative count, which says that the first alpha channel holds the merged
    // transparency; the number of layers is its absolute value.
    int layerCount = std::abs(int(int16_t(read.u16(42))));
    size_t record = 44;
    uint64_t channelTotal = 0;
    for (int layer = 0; layer < layerCount; ++layer) {
        uint32_t top = read.u32(record), left = read.u32(record + 4);
        uint32_t bottom = read.u32(record + 8), right = read.u32(record + 12);
        if (top > bottom)
            invalid(format("Top > bottom: %u > %u", top, bottom));
        if (left > right)
            invalid(format("Left > right: %u > %u", left, right));
        unsigned channels = read.u16(record + 16);
        for (unsigned c = 0; c < channels; ++c) {
            // A record opens with 16 bytes of rectangle and 2 of channel count; each channel entry
            // then takes 6, an id and a 32-bit length.
            size_t entry = record + 18 + 6 * c;
            uint16_t id = read.u16(entry);
            if (id != 0 && id != 1 && id != 2 && id != 0xFFFF)
                invalid(format("Incorrect channel number: %04X", unsigned(id)));
            channelTotal += read.u32(entry + 2);
        }
        size_t after = record + 18 + 6 * size_t(channels);
        if (uint32_t signature = read.u32(after); signature != 0x3842494D)
            invalid(format("Incorrect blend mode signature: %08X", signature));
        if (uint32_t key = read.u32(after + 4); !isKnownBlendKey(key))
            invalid(format("Invalid blend mode key: %08X", key));
        if (unsigned clipping = read.u8(after + 9); clipping > 1)
            invalid(format("Unknown clipping: %02X", clipping));
        if (unsigned flags = read.u8(after + 10); flags >= 32)
            invalid(format("Unknown flags: %02X", flags));
        if (unsigned filler = read.u8(after + 11); filler != 0)
            invalid(format("Unknown filler: %02X", filler));
        uint32_t extraLength = read.u32(after + 12);
        // The extra data is skipped by its stated length. If that leads past the end, the next
        // read raises the exception.
        record = after + 16 + size_t(extraLength);
    }
    // Counted from offset 42, so the two bytes of the layer count are included, as they are in the
    // layer info length. One layer as written here gives 116: 2, then 42 for rectangle and
    // channels, 16 for blend settings and 56 of extra data. The sum is 64-bit, so large channel
    // lengths cannot wrap into a match.
    uint64_t recordBytes = record - 42;
    if (recordBytes + channelTotal != layerInfoLength)
        invalid(format("Layer info does not add up: %d + %u != %u", int(recordBytes), unsigned(channelTotal), layerInfoLength));
    uint32_t globalLength = read.u32(42 + size_t(layerInfoLength));
    // The 8 stands for the two inner length fields, as in writeLayerAndMaskInfo.
    if (uint64_t(layerInfoLength) + globalLength + 8 != sectionLength)
        invalid(format("Layer section sizes do not add up: 4 + %u + 4 + %u != %u", layerInfoLength, globalLength, sectionLength));
}

}
