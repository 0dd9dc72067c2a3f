// Feeds arbitrary bytes to the PNG and JPEG decoders; whatever decodes has
// its pixels read, and small pictures are drawn, encoded again and decoded
// again, so the pixels a decoder hands out are exercised too.
#include "platform/gfx/Context.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/ImageContext.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <span>
#include <tuple>
#include <utility>

namespace {

// A few hundred bytes may declare millions of pixels; decoding them is what
// is under test. Drawing and encoding cost time in proportion to the pixels
// and take the same paths at any size, so only pictures up to this size
// (a 64 × 64 square) go round again.
constexpr int64_t kRoundTripPixels = int64_t(1) << 12;

// A file cut short costs only the rows it holds, but a few hundred bytes of a
// progressive JPEG (runs of empty blocks) or a 1-bit PNG may still fill 60
// megapixels, a quarter of a gigabyte. Sizes the app refuses are still
// decoded (the refusal is cheap and under test); accepted sizes above this
// many pixels are skipped, as the fill is the same at any size.
constexpr int64_t kDecodedPixels = int64_t(1) << 20;
// The app's own bounds (gfx::Image refuses larger pictures).
constexpr int64_t kAppMaximumPixels = int64_t(1) << 26;
constexpr int64_t kAppMaximumSide = 32767;

uint32_t bigEndian(std::span<const uint8_t> data, size_t at, int bytes)
{
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | data[at + size_t(i)];
    return value;
}

// The width and height a PNG's header chunk or a JPEG's first frame header
// declares, read the way the decoders read them.
std::optional<std::pair<int64_t, int64_t>> declaredSize(std::span<const uint8_t> data)
{
    static constexpr uint8_t png[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    if (data.size() >= 24 && std::memcmp(data.data(), png, 8) == 0 && std::memcmp(data.data() + 12, "IHDR", 4) == 0)
        return std::pair<int64_t, int64_t> { bigEndian(data, 16, 4), bigEndian(data, 20, 4) };
    if (data.size() < 3 || data[0] != 0xFF || data[1] != 0xD8)
        return std::nullopt;
    size_t at = 2;
    while (at + 1 < data.size()) {
        if (data[at] != 0xFF) { // libjpeg skips stray bytes up to the next marker
            ++at;
            continue;
        }
        uint8_t marker = data[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA || at + 4 > data.size())
            return std::nullopt;
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
            return at + 9 <= data.size() ? std::optional(std::pair<int64_t, int64_t> { bigEndian(data, at + 7, 2), bigEndian(data, at + 5, 2) }) : std::nullopt;
        at += 2 + bigEndian(data, at + 2, 2);
    }
    return std::nullopt;
}

// Encoding takes a PNG compressor of its own each time (a few hundred
// kilobytes, set up and freed), so a round trip costs ten times the decoding
// of a small picture, and its paths depend on the picture's shape far more
// than on its pixels: each shape goes round once, and one picture in 64 of
// any shape.
bool roundTripWanted(const gfx::Image& image)
{
    static std::set<std::tuple<int, int, int, bool>> seen;
    static uint64_t count = 0;
    bool firstOfItsShape = seen.emplace(image.pixelWidth(), image.pixelHeight(), int(image.pixelFormat()), image.reallyHasAlpha()).second;
    return firstOfItsShape || ++count % 64 == 0;
}

bool acceptedButLarge(std::span<const uint8_t> data)
{
    auto size = declaredSize(data);
    if (!size)
        return false;
    auto [width, height] = *size;
    bool accepted = width > 0 && height > 0 && width <= kAppMaximumSide && height <= kAppMaximumSide
        && width * height <= kAppMaximumPixels;
    return accepted && width * height > kDecodedPixels;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const uint8_t> bytes(data, size);
    if (acceptedButLarge(bytes))
        return 0;
    gfx::Image image = gfx::Image::decode(bytes);
    if (!image)
        return 0;
    // The last pixel must lie inside the buffer the decoder filled.
    (void)image.pixelARGB(image.pixelWidth() - 1, image.pixelHeight() - 1);
    (void)image.reallyHasAlpha();
    if (int64_t(image.pixelWidth()) * image.pixelHeight() > kRoundTripPixels || !roundTripWanted(image))
        return 0;
    gfx::ImageContext context({ 8, 8 }, false, 1);
    context.context().drawImage(image, gfx::Rect { 0, 0, 8, 8 });
    (void)gfx::Image::decode(image.pngData());
    (void)gfx::Image::decode(image.jpegData(0.5));
    return 0;
}
