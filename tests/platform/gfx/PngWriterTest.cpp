// Tests of the PNG writer: round trips through other readers and export sizes.
#include "platform/gfx/Image.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/gfx/ImageContext.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/ExportedPng.h"
#include "platform/gfx/PngWriter.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <string>

using namespace gfx;

namespace {

// A PNG reader written from the file format alone, to check the writer against
// something other than libpng: chunks, one zlib stream, the five row filters.
struct ReadBack {
    int width { 0 }, height { 0 }, colourType { -1 };
    std::vector<uint8_t> samples;
    std::string error;
};

uint32_t bigEndian(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

ReadBack readPng(const std::vector<uint8_t>& png)
{
    ReadBack result;
    static const uint8_t signature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    if (png.size() < 8 || std::memcmp(png.data(), signature, 8) != 0)
        return { .error = "signature" };
    std::vector<uint8_t> stream;
    bool ended = false;
    for (size_t at = 8; at + 12 <= png.size() && !ended;) {
        uint32_t length = bigEndian(&png[at]);
        std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        if (at + 12 + length > png.size())
            return { .error = "chunk past the end" };
        uint32_t crc = uint32_t(crc32(0, &png[at + 4], length + 4));
        if (crc != bigEndian(&png[at + 8 + length]))
            return { .error = "crc of " + type };
        const uint8_t* data = &png[at + 8];
        if (type == "IHDR") {
            result.width = int(bigEndian(data));
            result.height = int(bigEndian(data + 4));
            result.colourType = data[9];
        } else if (type == "IDAT") {
            stream.insert(stream.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (!ended)
        return { .error = "no IEND" };
    int channels = result.colourType == 0 ? 1 : result.colourType == 2 ? 3 : 4;
    size_t rowBytes = size_t(result.width) * size_t(channels);
    std::vector<uint8_t> filtered((rowBytes + 1) * size_t(result.height));
    uLongf length = uLongf(filtered.size());
    if (uncompress(filtered.data(), &length, stream.data(), uLong(stream.size())) != Z_OK || length != filtered.size())
        return { .error = "inflate" };
    result.samples.resize(rowBytes * size_t(result.height));
    for (int y = 0; y < result.height; ++y) {
        const uint8_t* in = &filtered[size_t(y) * (rowBytes + 1)];
        uint8_t* out = &result.samples[size_t(y) * rowBytes];
        const uint8_t* above = y ? out - rowBytes : nullptr;
        for (size_t i = 0; i < rowBytes; ++i) {
            int a = i >= size_t(channels) ? out[i - size_t(channels)] : 0;
            int b = above ? above[i] : 0;
            int c = above && i >= size_t(channels) ? above[i - size_t(channels)] : 0;
            int predicted = 0;
            switch (in[0]) {
            case 0: break;
            case 1: predicted = a; break;
            case 2: predicted = b; break;
            case 3: predicted = (a + b) / 2; break;
            case 4: {
                int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                predicted = (pa <= pb && pa <= pc) ? a : pb <= pc ? b : c;
                break;
            }
            default: return { .error = "filter type" };
            }
            out[i] = uint8_t(in[1 + i] + predicted);
        }
    }
    return result;
}

// Smooth colour with texture, so every filter gets chosen somewhere.
uint8_t sample(int x, int y, int channel)
{
    return uint8_t(127 + 120 * std::sin(x * 0.013 * (channel + 1) + y * 0.007) + ((x * 7 + y * 13 + channel) & 15));
}

// Noise that no filter predicts, so the deflated stream is larger than the
// rows: the output buffer's bound and the split into several IDAT chunks.
uint8_t noise(int x, int y, int channel)
{
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(channel) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return uint8_t(h ^ (h >> 15));
}

struct WriterCase {
    int width, height, channels;
    size_t bands;
    bool noisy { false };
};

// The case's rows, and the samples they hold in order.
PngRows rowsOf(const WriterCase& picture)
{
    auto value = picture.noisy ? noise : sample;
    return { picture.width, picture.height, picture.channels, [picture, value](int y, uint8_t* out) {
        for (int x = 0; x < picture.width; ++x)
            for (int c = 0; c < picture.channels; ++c)
                *out++ = value(x, y, c);
    } };
}

std::vector<uint8_t> samplesOf(const WriterCase& picture)
{
    std::vector<uint8_t> samples(size_t(picture.width) * size_t(picture.height) * size_t(picture.channels));
    PngRows rows = rowsOf(picture);
    for (int y = 0; y < picture.height; ++y)
        rows.row(y, samples.data() + size_t(y) * size_t(picture.width) * size_t(picture.channels));
    return samples;
}

class PngWriterRoundTrip : public ::testing::TestWithParam<WriterCase> {};

TEST_P(PngWriterRoundTrip, IndependentReaderGetsTheSamplesBack)
{
    const WriterCase& picture = GetParam();
    auto back = readPng(writePng(rowsOf(picture), -1, picture.bands));
    ASSERT_EQ(back.error, "");
    EXPECT_EQ(back.width, picture.width);
    EXPECT_EQ(back.height, picture.height);
    EXPECT_EQ(back.colourType, picture.channels == 1 ? 0 : picture.channels == 3 ? 2 : 6);
    EXPECT_TRUE(back.samples == samplesOf(picture));
}

// From one tiny row to pictures split into many bands, including bands of
// uneven height, one-row and one-column pictures, rows shorter than and not a
// multiple of the filters' eight-byte step, and noise that does not compress.
INSTANTIATE_TEST_SUITE_P(Sizes, PngWriterRoundTrip, ::testing::Values(
    WriterCase { 1, 1, 4, 0 }, WriterCase { 7, 3, 3, 5 }, WriterCase { 64, 64, 1, 3 },
    WriterCase { 1050, 600, 3, 0 }, WriterCase { 1004, 650, 4, 8 }, WriterCase { 300, 101, 4, 7 },
    WriterCase { 1, 300, 3, 0 }, WriterCase { 1, 40, 1, 40 }, WriterCase { 333, 1, 3, 4 },
    WriterCase { 5, 9, 1, 2 }, WriterCase { 700, 500, 4, 0, true }, WriterCase { 131, 77, 3, 3, true }));

// libpng's own reader, asked for the samples as they were written.
std::vector<uint8_t> libpngSamples(const std::vector<uint8_t>& png, int channels, std::string& error)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        error = image.message;
        return {};
    }
    image.format = channels == 1 ? PNG_FORMAT_GRAY : channels == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    std::vector<uint8_t> samples(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, samples.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return {};
    }
    return samples;
}

class ExportedPngRoundTrip : public ::testing::TestWithParam<WriterCase> {};

// An export's rows are deflated in pieces, each band on its own thread, by
// whichever deflater does it smaller: libpng reads every sample back.
TEST_P(ExportedPngRoundTrip, LibpngGetsTheSamplesBack)
{
    const WriterCase& picture = GetParam();
    auto png = writePng(rowsOf(picture), -1, picture.bands, PngCompression::NeverLargerThanLibpng);
    std::string error;
    auto samples = libpngSamples(png, picture.channels, error);
    ASSERT_EQ(error, "");
    EXPECT_TRUE(samples == samplesOf(picture));
    EXPECT_EQ(readPng(png).error, "");
}

// One row; one column; fewer rows than bands; pieces shorter than deflate's
// window; a card's size in as many pieces as cores; many uneven pieces;
// noise that does not compress.
INSTANTIATE_TEST_SUITE_P(Sizes, ExportedPngRoundTrip, ::testing::Values(
    WriterCase { 1, 1, 4, 0 }, WriterCase { 333, 1, 3, 4 }, WriterCase { 1, 300, 3, 0 }, WriterCase { 7, 3, 3, 8 },
    WriterCase { 64, 64, 1, 3 }, WriterCase { 40, 500, 3, 9 }, WriterCase { 1050, 600, 3, 0 },
    WriterCase { 1004, 650, 4, 8 }, WriterCase { 300, 101, 4, 7 }, WriterCase { 700, 500, 4, 0, true },
    WriterCase { 131, 77, 3, 3, true }));

Image cardLikePicture(bool opaque)
{
    int width = 640, height = 480;
    std::vector<uint32_t> words(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t a = opaque ? 255 : uint32_t((x * 255) / (width - 1));
            uint32_t r = sample(x, y, 0) * a / 255, g = sample(x, y, 1) * a / 255, b = sample(x, y, 2) * a / 255;
            words[size_t(y) * size_t(width) + size_t(x)] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    return Image::fromARGB32(width, height, reinterpret_cast<const uint8_t*>(words.data()), size_t(width) * 4,
        AlphaInfo::PremultipliedFirst);
}

// libpng reads back the pixels the picture held: opaque ones exactly, and
// partly transparent ones within the rounding of premultiplied colour.
TEST(PngWriter, LibpngReadsBackRGBForOpaquePicturesAndRGBAOtherwise)
{
    for (bool opaque : { true, false }) {
        Image picture = cardLikePicture(opaque);
        auto png = picture.pngData();
        auto back = readPng(png);
        ASSERT_EQ(back.error, "");
        EXPECT_EQ(back.colourType, opaque ? 2 : 6);
        auto decoded = decodePng(png);
        ASSERT_TRUE(decoded.pixels) << decoded.error;
        auto surface = picture.cairoSurface();
        auto* original = cairo_image_surface_get_data(surface.get());
        int stride = cairo_image_surface_get_stride(surface.get());
        for (int y = 0; y < decoded.pixels->height; ++y) {
            auto* got = reinterpret_cast<const uint32_t*>(decoded.pixels->row(y));
            auto* want = reinterpret_cast<const uint32_t*>(original + size_t(y) * size_t(stride));
            for (int x = 0; x < decoded.pixels->width; ++x) {
                for (int shift : { 24, 16, 8, 0 }) {
                    int g = int((got[x] >> shift) & 0xFF), w = int((want[x] >> shift) & 0xFF);
                    ASSERT_LE(std::abs(g - w), opaque ? 0 : 1) << x << "," << y << " shift " << shift;
                }
            }
        }
    }
}

// A card design of fine diagonal pinstripes over a pale ground, with a band
// across: what a premade layout's background looks like. The stripes repeat
// at a distance that only a deep match search finds, so a fast deflater that
// searches shallowly writes a larger file than libpng does.
Image pinstripedCard()
{
    ImageContext card({ 1050, 600 }, true, 1);
    auto* cairo = card.context().cairo();
    cairo_set_source_rgb(cairo, 0.92, 0.94, 0.95);
    cairo_paint(cairo);
    cairo_set_source_rgb(cairo, 0.86, 0.89, 0.91);
    cairo_set_line_width(cairo, 2.5);
    for (double x = -600; x < 1050; x += 13) {
        cairo_move_to(cairo, x, 600);
        cairo_line_to(cairo, x + 600, 0);
    }
    cairo_stroke(cairo);
    cairo_set_source_rgba(cairo, 0.93, 0.45, 0.5, 0.55);
    cairo_rectangle(cairo, 0, 468, 1050, 20);
    cairo_fill(cairo);
    return card.image();
}

struct NamedPicture {
    const char* name;
    Image picture;
};

std::vector<NamedPicture> exportedPictures()
{
    return { { "opaque", cardLikePicture(true) }, { "with alpha", cardLikePicture(false) }, { "pinstriped card", pinstripedCard() } };
}

// The writer trades a little compression for speed, but an export never so
// much that its files grow past what Cairo's own PNG writer (libpng at its
// defaults) makes of the same pixels.
TEST(PngWriter, ExportedFilesAreNoLargerThanCairosWriterMakes)
{
    for (const auto& [name, picture] : exportedPictures()) {
        size_t cairoBytes = 0;
        auto status = cairo_surface_write_to_png_stream(picture.cairoSurface().get(),
            [](void* closure, const unsigned char*, unsigned int length) {
                *static_cast<size_t*>(closure) += length;
                return CAIRO_STATUS_SUCCESS;
            },
            &cairoBytes);
        ASSERT_EQ(status, CAIRO_STATUS_SUCCESS);
        auto png = exportedPngData(picture);
        EXPECT_LE(png.size(), cairoBytes) << name;
        EXPECT_EQ(readPng(png).error, "") << name;
    }
}

// Cairo's file and ours hold the same picture: decoded, the pixels are equal.
TEST(PngWriter, OurExportAndCairosFileDecodeToTheSamePixels)
{
    for (const auto& [name, picture] : exportedPictures()) {
        std::vector<uint8_t> cairoPng;
        auto status = cairo_surface_write_to_png_stream(picture.cairoSurface().get(),
            [](void* closure, const unsigned char* data, unsigned int length) {
                auto* out = static_cast<std::vector<uint8_t>*>(closure);
                out->insert(out->end(), data, data + length);
                return CAIRO_STATUS_SUCCESS;
            },
            &cairoPng);
        ASSERT_EQ(status, CAIRO_STATUS_SUCCESS);
        auto ours = decodePng(exportedPngData(picture));
        auto theirs = decodePng(cairoPng);
        ASSERT_TRUE(ours.pixels) << name << ": " << ours.error;
        ASSERT_TRUE(theirs.pixels) << name << ": " << theirs.error;
        EXPECT_EQ(ours.pixels->width, theirs.pixels->width) << name;
        EXPECT_EQ(ours.pixels->height, theirs.pixels->height) << name;
        EXPECT_TRUE(ours.pixels->data == theirs.pixels->data) << name;
    }
}

// The export's encoding is the plain one with a second stream to choose
// from: never a larger file, and the same samples.
TEST(PngWriter, TheExportEncodingIsNoLargerThanThePlainOne)
{
    for (const auto& [name, picture] : exportedPictures()) {
        auto plain = picture.pngData();
        auto exported = exportedPngData(picture);
        EXPECT_LE(exported.size(), plain.size()) << name;
        auto a = readPng(plain);
        auto b = readPng(exported);
        EXPECT_EQ(a.error, "") << name;
        EXPECT_EQ(b.error, "") << name;
        EXPECT_EQ(a.colourType, b.colourType) << name;
        EXPECT_EQ(a.samples, b.samples) << name;
    }
}

}
