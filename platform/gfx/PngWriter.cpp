// Writes PNGs in one pass: rows filtered in bands, each band deflated as one piece on all cores.
#include "platform/gfx/PngWriter.h"

#include "platform/gfx/ZlibPieces.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <thread>

namespace gfx {

namespace {

// Below this many bytes of rows a band is not worth a thread.
constexpr size_t kMinimumBandBytes = 128 * 1024;
constexpr int kFilterCount = 5;
// libdeflate's levels. Level 6 leaves opaque pictures smaller than zlib's
// level 6 at a third of its time; rows with alpha come out a little larger at
// 6, and at 7 are smaller again while still costing under half of zlib's.
constexpr int kOpaqueLevel = 6;
constexpr int kAlphaLevel = 7;
constexpr int kHighestLevel = 12;
// An export's rows up to this many bytes (a card export is 2 to 3 MB) are
// also deflated by zlib, a file never larger than libpng's; larger pictures
// (layer photos) take libdeflate's pieces alone, as zlib would triple their time.
constexpr size_t kLargestComparedBytes = 8 * 1024 * 1024;
// Every join of pieces costs a block header and a sync marker, tens of bytes:
// nothing beside a detailed card's file, but a plain card deflates to a few
// kilobytes, where it could tip the file past libpng's. Such rows deflate
// quickly, and are deflated again by zlib in one piece.
constexpr size_t kSmallestJoinedStream = 20 * 1024;
// Rows whose kept filters leave more than this much per byte are
// photographic (a photo background: about 6; flat card designs stay under 2,
// ruled or lettered ones under 3): there libdeflate at kPhotographLevel
// beats zlib in size at two thirds of its time; below it zlib's deeper
// search wins.
constexpr uint64_t kPhotographicCost = 4;
constexpr int kPhotographLevel = 7;

// Eight samples at a time, widened to 16 bits so sums and differences of two
// samples fit; GCC and Clang compile them to SIMD instructions.
typedef uint8_t Bytes8 __attribute__((vector_size(8)));
typedef int16_t Lanes __attribute__((vector_size(16)));

Lanes load(const uint8_t* at)
{
    Bytes8 bytes;
    std::memcpy(&bytes, at, sizeof bytes);
    return __builtin_convertvector(bytes, Lanes);
}

void store(uint8_t* at, Lanes lanes)
{
    Bytes8 bytes = __builtin_convertvector(lanes & 0xFF, Bytes8);
    std::memcpy(at, &bytes, sizeof bytes);
}

Lanes absolute(Lanes lanes) { return lanes < 0 ? -lanes : lanes; }

// A filtered byte read as signed, made positive: what the heuristic sums.
Lanes magnitude(Lanes difference)
{
    difference &= 0xFF;
    Lanes negated = 256 - difference;
    return difference < negated ? difference : negated;
}

uint32_t magnitude(uint8_t value) { return value < 128 ? value : 256u - value; }

uint8_t paeth(uint8_t a, uint8_t b, uint8_t c)
{
    int pa = std::abs(int(b) - int(c)), pb = std::abs(int(a) - int(c)), pc = std::abs(int(a) + int(b) - 2 * int(c));
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

// One row's four predicting filters (Sub, Up, Average, Paeth) and, for all
// five, the sum of the filtered bytes read as signed.
struct FilteredRow {
    std::array<std::vector<uint8_t>, kFilterCount> candidates;
    std::array<uint64_t, kFilterCount> costs {};

    explicit FilteredRow(size_t length)
    {
        for (auto& candidate : candidates)
            candidate.resize(length);
    }
};

// `row` and `above` start with `bpp` zero bytes, the missing left neighbours,
// then hold the row's samples; `above` is all zeros for the first row.
void filterAll(const uint8_t* row, const uint8_t* above, size_t length, size_t bpp, FilteredRow& filtered)
{
    const uint8_t* samples = row + bpp;
    const uint8_t* up = above + bpp;
    const uint8_t* left = row;
    const uint8_t* upLeft = above;
    uint8_t* sub = filtered.candidates[1].data();
    uint8_t* vertical = filtered.candidates[2].data();
    uint8_t* average = filtered.candidates[3].data();
    uint8_t* paethed = filtered.candidates[4].data();
    std::array<uint64_t, kFilterCount> costs {};
    std::array<Lanes, kFilterCount> sums {};
    auto addSums = [&] {
        for (int filter = 0; filter < kFilterCount; ++filter) {
            for (int lane = 0; lane < 8; ++lane)
                costs[size_t(filter)] += uint16_t(sums[size_t(filter)][lane]);
            sums[size_t(filter)] = Lanes {};
        }
    };
    size_t i = 0;
    int blocks = 0;
    for (; i + 8 <= length; i += 8) {
        Lanes x = load(samples + i), a = load(left + i), b = load(up + i), c = load(upLeft + i);
        Lanes pa = absolute(b - c), pb = absolute(a - c), pc = absolute(a + b - c - c);
        Lanes predicted = ((pa <= pb) & (pa <= pc)) ? a : (pb <= pc ? b : c);
        Lanes s = x - a, u = x - b, v = x - ((a + b) >> 1), p = x - predicted;
        store(sub + i, s);
        store(vertical + i, u);
        store(average + i, v);
        store(paethed + i, p);
        sums[0] += magnitude(x);
        sums[1] += magnitude(s);
        sums[2] += magnitude(u);
        sums[3] += magnitude(v);
        sums[4] += magnitude(p);
        // Each lane gains at most 128 a block: empty them before they overflow.
        if (++blocks == 255) {
            addSums();
            blocks = 0;
        }
    }
    addSums();
    for (; i < length; ++i) {
        uint8_t x = samples[i], a = left[i], b = up[i], c = upLeft[i];
        sub[i] = uint8_t(x - a);
        vertical[i] = uint8_t(x - b);
        average[i] = uint8_t(x - (a + b) / 2);
        paethed[i] = uint8_t(x - paeth(a, b, c));
        costs[0] += magnitude(x);
        costs[1] += magnitude(sub[i]);
        costs[2] += magnitude(vertical[i]);
        costs[3] += magnitude(average[i]);
        costs[4] += magnitude(paethed[i]);
    }
    filtered.costs = costs;
}

// Filters rows [from, to) into `out`, each row led by its filter byte, keeping
// for each row the filter whose bytes, read as signed, sum smallest: the usual
// heuristic, which suits deflate. Reads the row above `from` when there is one.
// Answers the kept filters' sums over all the rows.
uint64_t filterRows(const PngRows& rows, int from, int to, uint8_t* out)
{
    size_t length = size_t(rows.width) * size_t(rows.channels);
    size_t bpp = size_t(rows.channels);
    std::vector<uint8_t> previous(bpp + length), current(bpp + length);
    FilteredRow filtered(length);
    if (from > 0)
        rows.row(from - 1, previous.data() + bpp);
    uint64_t cost = 0;
    for (int y = from; y < to; ++y, out += length + 1) {
        rows.row(y, current.data() + bpp);
        filterAll(current.data(), previous.data(), length, bpp, filtered);
        size_t best = size_t(std::min_element(filtered.costs.begin(), filtered.costs.end()) - filtered.costs.begin());
        out[0] = uint8_t(best);
        cost += filtered.costs[best];
        std::memcpy(out + 1, best ? filtered.candidates[best].data() : current.data() + bpp, length);
        std::swap(previous, current);
    }
    return cost;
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

std::vector<uint8_t> writePng(const PngRows& rows, int compressionLevel, size_t requestedBands, PngCompression compression)
{
    if (rows.width <= 0 || rows.height <= 0 || !rows.row)
        return {};
    uint8_t colourType = rows.channels == 1 ? 0 : rows.channels == 3 ? 2 : rows.channels == 4 ? 6 : 255;
    if (colourType == 255)
        return {};

    size_t rowBytes = size_t(rows.width) * size_t(rows.channels) + 1;
    size_t total = rowBytes * size_t(rows.height);
    bool exported = compression == PngCompression::NeverLargerThanLibpng && compressionLevel < 0 && total <= kLargestComparedBytes;
    int level = compressionLevel >= 0 ? std::min(compressionLevel, kHighestLevel)
                                      : rows.channels == 4 ? kAlphaLevel : kOpaqueLevel;
    size_t threads = std::max<size_t>(1, std::thread::hardware_concurrency());
    size_t bandCount = requestedBands ? requestedBands : std::clamp<size_t>(total / kMinimumBandBytes, 1, threads);
    bandCount = std::clamp<size_t>(bandCount, 1, size_t(rows.height));

    // Left uninitialised: every byte is written before it is read, and large
    // buffers cost a page fault per page touched.
    auto filtered = std::make_unique_for_overwrite<uint8_t[]>(total);
    std::span<const uint8_t> filteredRows(filtered.get(), total);
    auto firstByte = [&](size_t band) { return size_t(rows.height) * band / bandCount * rowBytes; };
    // Each band is filtered, then deflated as one piece of the stream by
    // libdeflate. An export's band is deflated a second way, keeping the
    // smaller piece: photographic rows by libdeflate searching harder, others
    // by zlib primed with the rows before, once they are filtered.
    //
    // The work is a queue of tasks taken in turn by every thread, the calling
    // one included: all the filtering first, then each band's deflating (an
    // export's two ways as two tasks). A thread the system keeps waiting
    // holds up only the task it has taken, and the two ways of a large band
    // run side by side. A task waits only on filtering another thread has
    // already taken, so the queue always drains.
    std::vector<std::optional<DeflatedPiece>> pieces(bandCount), others(bandCount);
    std::vector<uint64_t> costs(bandCount);
    // Each band's checksum, reckoned once while its bytes are fresh.
    std::vector<uint32_t> adlers(bandCount);
    auto filteredBands = std::make_unique<std::atomic<bool>[]>(bandCount);
    auto deflatedWays = std::make_unique<std::atomic<int>[]>(bandCount);
    int ways = exported ? 2 : 1;
    size_t taskCount = bandCount + bandCount * size_t(ways);
    std::atomic<size_t> nextTask { 0 };
    std::atomic<bool> abandoned { false };
    auto awaitFiltered = [&](size_t band) {
        while (!filteredBands[band].load(std::memory_order_acquire))
            filteredBands[band].wait(false, std::memory_order_acquire);
    };
    // A piece that ends the stream grows by at least four bytes when more
    // must follow it: compared so, the kept piece is never larger than the
    // Fast encoding's.
    auto joinedSize = [](const DeflatedPiece& piece, bool last) {
        return piece.bytes.size() + (piece.endsStream && !last ? 4 : 0);
    };
    auto deflateBand = [&](size_t band, bool secondWay) {
        size_t from = firstByte(band), to = firstByte(band + 1);
        bool last = band + 1 == bandCount;
        awaitFiltered(band);
        if (!secondWay) {
            pieces[band] = deflatePieceQuickly(filteredRows, from, to, level, adlers[band]);
        } else if (costs[band] > kPhotographicCost * (to - from)) {
            others[band] = deflatePieceQuickly(filteredRows, from, to, kPhotographLevel, adlers[band]);
        } else {
            // zlib is primed with up to a window of the rows before.
            for (size_t before = band; before > 0 && firstByte(before) + kDeflateWindow > from; --before)
                awaitFiltered(before - 1);
            others[band] = deflatePiece(filteredRows, from, to, last, adlers[band]);
        }
        // The band's last way to finish keeps the smaller piece.
        if (deflatedWays[band].fetch_add(1, std::memory_order_acq_rel) + 1 < ways)
            return;
        auto& piece = pieces[band];
        auto& other = others[band];
        if (other && (!piece || joinedSize(*other, last) < joinedSize(*piece, last)))
            piece = std::move(other);
        if (piece && !last && !letMoreFollow(*piece))
            piece.reset();
        // zlib unprimed, should libdeflate's piece not do.
        if (!piece)
            piece = deflatePiece(filteredRows.subspan(from), 0, to - from, last, adlers[band]);
    };
    auto runTasks = [&] {
        for (size_t task; (task = nextTask.fetch_add(1)) < taskCount && !abandoned.load();) {
            if (task < bandCount) {
                costs[task] = filterRows(rows, int(firstByte(task) / rowBytes), int(firstByte(task + 1) / rowBytes),
                    filtered.get() + firstByte(task));
                adlers[task] = uint32_t(adler32_z(1, filtered.get() + firstByte(task), firstByte(task + 1) - firstByte(task)));
                filteredBands[task].store(true, std::memory_order_release);
                filteredBands[task].notify_all();
            } else {
                size_t way = task - bandCount;
                deflateBand(way / size_t(ways), way % size_t(ways) == 1);
            }
        }
    };
    {
        std::vector<std::jthread> workers;
        for (size_t worker = 1; worker < bandCount; ++worker) {
            try {
                workers.emplace_back(runTasks);
            } catch (const std::system_error&) {
                break;
            }
        }
        try {
            runTasks();
        } catch (...) {
            // The other threads are let go before they are joined: nothing
            // more is taken, and no band is waited for.
            abandoned = true;
            for (size_t band = 0; band < bandCount; ++band) {
                filteredBands[band].store(true, std::memory_order_release);
                filteredBands[band].notify_all();
            }
            throw;
        }
    }
    if (std::any_of(pieces.begin(), pieces.end(), [](const auto& piece) { return !piece; }))
        return {};
    std::vector<DeflatedPiece> made;
    made.reserve(bandCount);
    for (auto& piece : pieces)
        made.push_back(std::move(*piece));
    auto deflated = joinedZlibStream(made);
    if (exported && !requestedBands && bandCount > 1 && deflated.size() < kSmallestJoinedStream) {
        if (auto whole = deflatePiece(filteredRows, 0, total, true)) {
            auto single = joinedZlibStream(std::span(&*whole, 1));
            if (single.size() < deflated.size())
                deflated = std::move(single);
        }
    }
    if (deflated.empty())
        return {};
    const uint8_t* stream = deflated.data();
    size_t streamLength = deflated.size();

    constexpr size_t kChunkLimit = 1 << 20;
    std::vector<uint8_t> png { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    png.reserve(8 + 25 + streamLength + 12 * (streamLength / kChunkLimit + 1) + 12);
    std::vector<uint8_t> header;
    appendUint32(header, uint32_t(rows.width));
    appendUint32(header, uint32_t(rows.height));
    header.insert(header.end(), { 8, colourType, 0, 0, 0 });
    appendChunk(png, "IHDR", header.data(), header.size());
    for (size_t at = 0; at < streamLength; at += kChunkLimit)
        appendChunk(png, "IDAT", stream + at, std::min(kChunkLimit, streamLength - at));
    appendChunk(png, "IEND", nullptr, 0);
    return png;
}

}
