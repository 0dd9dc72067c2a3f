#include "platform/gfx/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

namespace gfx {

namespace {

constexpr size_t kWindowSize = 32768;
// Below this many bytes of rows a band is not worth a thread.
constexpr size_t kMinimumBandBytes = 256 * 1024;

int paeth(int a, int b, int c)
{
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

// Filters one row with each of the five filters and keeps the one whose bytes,
// read as signed, sum smallest: the usual heuristic, which suits deflate.
// Each filter is its own simple loop so the compiler can vectorise it.
void filterRow(const uint8_t* row, const uint8_t* above, size_t length, int bpp, uint8_t* out,
    std::array<std::vector<uint8_t>, 5>& scratch)
{
    size_t step = size_t(bpp);
    std::vector<uint8_t> zeros;
    if (!above) {
        zeros.assign(length, 0);
        above = zeros.data();
    }
    for (auto& candidate : scratch)
        candidate.resize(length);
    uint8_t* none = scratch[0].data();
    uint8_t* sub = scratch[1].data();
    uint8_t* up = scratch[2].data();
    uint8_t* average = scratch[3].data();
    uint8_t* paethed = scratch[4].data();
    std::memcpy(none, row, length);
    for (size_t i = 0; i < length; ++i)
        up[i] = uint8_t(row[i] - above[i]);
    for (size_t i = 0; i < step && i < length; ++i) {
        sub[i] = row[i];
        average[i] = uint8_t(row[i] - above[i] / 2);
        paethed[i] = uint8_t(row[i] - above[i]);
    }
    for (size_t i = step; i < length; ++i) {
        sub[i] = uint8_t(row[i] - row[i - step]);
        average[i] = uint8_t(row[i] - (int(row[i - step]) + int(above[i])) / 2);
        paethed[i] = uint8_t(row[i] - paeth(row[i - step], above[i], above[i - step]));
    }
    uint64_t bestSum = UINT64_MAX;
    int best = 0;
    for (int filter = 0; filter < 5; ++filter) {
        const uint8_t* candidate = scratch[size_t(filter)].data();
        uint64_t sum = 0;
        for (size_t i = 0; i < length; ++i)
            sum += uint64_t(candidate[i] < 128 ? candidate[i] : 256 - candidate[i]);
        if (sum < bestSum) {
            bestSum = sum;
            best = filter;
        }
    }
    out[0] = uint8_t(best);
    std::memcpy(out + 1, scratch[size_t(best)].data(), length);
}

struct Band {
    int firstRow { 0 };
    int endRow { 0 };
    bool last { false };
    std::vector<uint8_t> deflated;
    uLong adler { 1 };
    size_t filteredLength { 0 };
    bool ok { false };
};

// Filters rows [from, to) into `out`, reading the row above `from` when there is one.
void filterRows(const PngRows& rows, int from, int to, std::vector<uint8_t>& out)
{
    size_t length = size_t(rows.width) * size_t(rows.channels);
    std::vector<uint8_t> previous(length), current(length);
    std::array<std::vector<uint8_t>, 5> scratch;
    bool haveAbove = from > 0;
    if (haveAbove)
        rows.row(from - 1, previous.data());
    out.resize(size_t(to - from) * (length + 1));
    for (int y = from; y < to; ++y) {
        rows.row(y, current.data());
        filterRow(current.data(), haveAbove ? previous.data() : nullptr, length, rows.channels,
            out.data() + size_t(y - from) * (length + 1), scratch);
        std::swap(previous, current);
        haveAbove = true;
    }
}

void deflateBand(const PngRows& rows, int level, Band& band)
{
    size_t rowBytes = size_t(rows.width) * size_t(rows.channels) + 1;
    std::vector<uint8_t> filtered;
    filterRows(rows, band.firstRow, band.endRow, filtered);
    band.filteredLength = filtered.size();
    band.adler = adler32(1, filtered.data(), uInt(filtered.size()));

    z_stream stream {};
    // Raw deflate: the bands are joined under one zlib header and checksum.
    if (deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_FILTERED) != Z_OK)
        return;
    if (band.firstRow > 0) {
        // The same rows the band before ends with, filtered the same way, so
        // matches can reach back across the seam.
        int primingRows = int(std::min<size_t>(size_t(band.firstRow), kWindowSize / rowBytes + 1));
        std::vector<uint8_t> dictionary;
        filterRows(rows, band.firstRow - primingRows, band.firstRow, dictionary);
        size_t take = std::min(dictionary.size(), kWindowSize);
        deflateSetDictionary(&stream, dictionary.data() + dictionary.size() - take, uInt(take));
    }
    band.deflated.resize(deflateBound(&stream, uLong(filtered.size())) + 16);
    stream.next_in = filtered.data();
    stream.avail_in = uInt(filtered.size());
    stream.next_out = band.deflated.data();
    stream.avail_out = uInt(band.deflated.size());
    // Every band but the last ends on a byte boundary without closing the stream.
    int result = deflate(&stream, band.last ? Z_FINISH : Z_SYNC_FLUSH);
    band.ok = band.last ? result == Z_STREAM_END : (result == Z_OK && stream.avail_in == 0);
    band.deflated.resize(stream.total_out);
    deflateEnd(&stream);
}

void appendUint32(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value >> 24));
    out.push_back(uint8_t(value >> 16));
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

void appendChunk(std::vector<uint8_t>& out, std::string_view type, const uint8_t* data, size_t length)
{
    appendUint32(out, uint32_t(length));
    size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    if (length)
        out.insert(out.end(), data, data + length);
    appendUint32(out, uint32_t(crc32(0, out.data() + typeAt, uInt(length + 4))));
}

}

std::vector<uint8_t> writePng(const PngRows& rows, int compressionLevel, size_t requestedBands)
{
    if (rows.width <= 0 || rows.height <= 0 || !rows.row)
        return {};
    uint8_t colourType = rows.channels == 1 ? 0 : rows.channels == 3 ? 2 : rows.channels == 4 ? 6 : 255;
    if (colourType == 255)
        return {};

    size_t rowBytes = size_t(rows.width) * size_t(rows.channels) + 1;
    size_t total = rowBytes * size_t(rows.height);
    size_t threads = std::max<size_t>(1, std::thread::hardware_concurrency());
    size_t bandCount = requestedBands ? requestedBands : std::clamp<size_t>(total / kMinimumBandBytes, 1, threads);
    bandCount = std::clamp<size_t>(bandCount, 1, size_t(rows.height));

    std::vector<Band> bands(bandCount);
    for (size_t i = 0; i < bandCount; ++i) {
        bands[i].firstRow = int(size_t(rows.height) * i / bandCount);
        bands[i].endRow = int(size_t(rows.height) * (i + 1) / bandCount);
        bands[i].last = i + 1 == bandCount;
    }
    {
        std::vector<std::jthread> workers;
        for (size_t i = 1; i < bandCount; ++i)
            workers.emplace_back([&, i] { deflateBand(rows, compressionLevel, bands[i]); });
        deflateBand(rows, compressionLevel, bands[0]);
    }

    std::vector<uint8_t> stream { 0x78, 0x9C };
    uLong adler = 1;
    for (auto const& band : bands) {
        if (!band.ok)
            return {};
        stream.insert(stream.end(), band.deflated.begin(), band.deflated.end());
        adler = adler32_combine(adler, band.adler, z_off_t(band.filteredLength));
    }
    appendUint32(stream, uint32_t(adler));

    std::vector<uint8_t> png { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    png.reserve(stream.size() + 128);
    std::vector<uint8_t> header;
    appendUint32(header, uint32_t(rows.width));
    appendUint32(header, uint32_t(rows.height));
    header.insert(header.end(), { 8, colourType, 0, 0, 0 });
    appendChunk(png, "IHDR", header.data(), header.size());
    constexpr size_t kChunkLimit = 1 << 20;
    for (size_t at = 0; at < stream.size(); at += kChunkLimit)
        appendChunk(png, "IDAT", stream.data() + at, std::min(kChunkLimit, stream.size() - at));
    appendChunk(png, "IEND", nullptr, 0);
    return png;
}

}
