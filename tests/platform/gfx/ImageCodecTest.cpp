// Tests of PNG and JPEG encoding and decoding.
#include "platform/gfx/Image.h"
#include "platform/gfx/ImageContext.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <sys/resource.h>

using namespace gfx;

namespace {

// 8 × 6 pixels: left half opaque red, right half half-transparent blue,
// bottom row opaque green.
Image sampleImage()
{
    std::vector<uint32_t> pixels(8 * 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x)
            pixels[size_t(y * 8 + x)] = y == 5 ? 0xFF00FF00u : x < 4 ? 0xFFFF0000u : 0x80000080u;
    }
    return Image::fromARGB32(8, 6, reinterpret_cast<const uint8_t*>(pixels.data()), 32);
}

// A photo-like gradient, for JPEG.
Image gradientImage(int width, int height)
{
    std::vector<uint32_t> pixels(size_t(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t r = uint32_t(x * 255 / (width - 1)), g = uint32_t(y * 255 / (height - 1)), b = 128;
            pixels[size_t(y * width + x)] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    }
    return Image::fromARGB32(width, height, reinterpret_cast<const uint8_t*>(pixels.data()), size_t(width) * 4,
        AlphaInfo::NoneSkipFirst);
}

int channel(uint32_t argb, int shift) { return int((argb >> shift) & 0xFF); }

}

TEST(ImageCodec, PngRoundTripKeepsEveryPixelAndAlpha)
{
    Image original = sampleImage();
    auto png = original.pngData();
    ASSERT_FALSE(png.empty());
    std::string error;
    Image decoded = Image::decode(png, 1, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded.pixelWidth(), 8);
    EXPECT_EQ(decoded.pixelHeight(), 6);
    EXPECT_TRUE(decoded.hasAlpha());
    EXPECT_TRUE(decoded.reallyHasAlpha());
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(decoded.pixelARGB(x, y), original.pixelARGB(x, y)) << x << "," << y;
    }
}

TEST(ImageCodec, OpaqueAndGreyImagesKeepTheirKind)
{
    Image opaque = Image::decode(gradientImage(16, 16).pngData());
    ASSERT_TRUE(opaque);
    EXPECT_FALSE(opaque.hasAlpha());
    EXPECT_EQ(opaque.bitsPerPixel(), 32);

    std::vector<uint8_t> grey { 0, 64, 128, 255 };
    Image greyImage = Image::fromGrey8(2, 2, grey.data(), 2);
    Image decoded = Image::decode(greyImage.pngData());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded.pixelFormat(), PixelFormat::Grey8);
    EXPECT_EQ(decoded.bitsPerPixel(), 8);
    EXPECT_FALSE(decoded.hasAlpha());
    EXPECT_EQ(decoded.pixelARGB(1, 0), 0xFF404040u);
}

TEST(ImageCodec, JpegRoundTripIsCloseAndQualityChangesSize)
{
    Image original = gradientImage(64, 48);
    auto best = original.jpegData(1.0);
    auto worst = original.jpegData(0.0);
    ASSERT_FALSE(best.empty());
    ASSERT_FALSE(worst.empty());
    EXPECT_LT(worst.size(), best.size());
    Image decoded = Image::decode(best);
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(decoded.hasAlpha());
    EXPECT_EQ(decoded.size(), (Size { 64, 48 }));
    for (auto [x, y] : { std::pair { 5, 5 }, std::pair { 60, 10 }, std::pair { 32, 40 } }) {
        uint32_t a = original.pixelARGB(x, y), b = decoded.pixelARGB(x, y);
        for (int shift : { 0, 8, 16 })
            EXPECT_NEAR(channel(a, shift), channel(b, shift), 4) << x << "," << y;
    }
    // Quality 0 still decodes to the same size.
    EXPECT_EQ(Image::decode(worst).size(), (Size { 64, 48 }));
}

TEST(ImageCodec, JpegWritesTransparencyAsBlack)
{
    Image decoded = Image::decode(sampleImage().jpegData(0.9));
    ASSERT_TRUE(decoded);
    // Half-transparent blue premultiplied is dark blue.
    uint32_t p = decoded.pixelARGB(6, 1);
    EXPECT_LT(channel(p, 16), 20);
    EXPECT_NEAR(channel(p, 0), 128, 16);
}

struct CorruptCase {
    const char* name;
    std::vector<uint8_t> (*make)();
};

class CorruptImageData : public ::testing::TestWithParam<CorruptCase> { };

TEST_P(CorruptImageData, GivesAnErrorNotACrash)
{
    std::string error;
    Image image = Image::decode(GetParam().make(), 1, &error);
    EXPECT_FALSE(image);
    EXPECT_FALSE(error.empty());
}

namespace {

std::vector<uint8_t> truncated(std::vector<uint8_t> data, size_t keep)
{
    data.resize(std::min(keep, data.size()));
    return data;
}

std::vector<uint8_t> corruptPngPixels()
{
    auto png = gradientImage(32, 32).pngData();
    // Damage the compressed pixel data (after the header chunks).
    for (size_t i = png.size() / 2; i < png.size() / 2 + 16; ++i)
        png[i] ^= 0x5A;
    return png;
}

std::vector<uint8_t> hugePngHeader()
{
    auto png = sampleImage().pngData();
    // IHDR width at bytes 16…19: claim 2^30 pixels wide.
    png[16] = 0x40;
    png[17] = png[18] = png[19] = 0;
    return png;
}

}

INSTANTIATE_TEST_SUITE_P(Table, CorruptImageData, ::testing::Values(
    CorruptCase { "Empty", [] { return std::vector<uint8_t> {}; } },
    CorruptCase { "NotAnImage", [] { return std::vector<uint8_t> { 'h', 'e', 'l', 'l', 'o' }; } },
    CorruptCase { "PngSignatureOnly", [] { return truncated(sampleImage().pngData(), 8); } },
    CorruptCase { "PngHalf", [] { auto p = gradientImage(32, 32).pngData(); return truncated(p, p.size() / 2); } },
    CorruptCase { "PngDamagedPixels", corruptPngPixels },
    CorruptCase { "PngHugeHeader", hugePngHeader },
    CorruptCase { "JpegMarkerOnly", [] { return std::vector<uint8_t> { 0xFF, 0xD8, 0xFF }; } },
    CorruptCase { "JpegHalf", [] { auto j = gradientImage(64, 64).jpegData(0.9); return truncated(j, j.size() / 2); } },
    CorruptCase { "JpegHeaderOnly", [] { return truncated(gradientImage(64, 64).jpegData(0.9), 300); } }),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

void appendBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

uint32_t crc32Of(const uint8_t* bytes, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

void appendChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& body)
{
    appendBigEndian(png, uint32_t(body.size()));
    size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), body.begin(), body.end());
    appendBigEndian(png, crc32Of(png.data() + start, png.size() - start));
}

// A well-formed PNG (every chunk whole, every checksum right) whose header
// declares 8000 × 8000 RGBA pixels and whose data holds one blank row, in
// a stored (uncompressed) deflate block.
std::vector<uint8_t> pngDeclaringMoreThanItHolds()
{
    constexpr uint32_t side = 8000;
    std::vector<uint8_t> png { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    std::vector<uint8_t> header;
    appendBigEndian(header, side);
    appendBigEndian(header, side);
    header.insert(header.end(), { 8, 6, 0, 0, 0 });
    appendChunk(png, "IHDR", header);
    std::vector<uint8_t> row(1 + side * 4, 0);
    std::vector<uint8_t> zlib { 0x78, 0x01, 0x01 };
    uint16_t length = uint16_t(row.size());
    zlib.insert(zlib.end(), { uint8_t(length), uint8_t(length >> 8), uint8_t(~length), uint8_t(~length >> 8) });
    zlib.insert(zlib.end(), row.begin(), row.end());
    uint32_t a = 1, b = 0;
    for (uint8_t byte : row) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    appendBigEndian(zlib, b << 16 | a);
    appendChunk(png, "IDAT", zlib);
    appendChunk(png, "IEND", {});
    return png;
}

// A JPEG whose frame header is made to declare 8000 × 8000 pixels, cut off
// 100 bytes into the data of the 64 × 64 picture it held.
std::vector<uint8_t> shortJpegDeclaringAHugePicture()
{
    auto jpeg = gradientImage(64, 64).jpegData(0.9);
    size_t keep = jpeg.size();
    for (size_t at = 2; at + 9 < jpeg.size(); ++at) {
        if (jpeg[at] != 0xFF)
            continue;
        if (jpeg[at + 1] == 0xC0) {
            jpeg[at + 5] = jpeg[at + 7] = 8000 >> 8;
            jpeg[at + 6] = jpeg[at + 8] = 8000 & 0xFF;
        } else if (jpeg[at + 1] == 0xDA) {
            keep = at + 2 + (size_t(jpeg[at + 2]) << 8 | jpeg[at + 3]) + 100;
            break;
        }
    }
    return truncated(jpeg, keep);
}

long minorPageFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The most memory the process has held at once, in kilobytes. Bitmaps may
// lie in 2 MB pages, each one fault: faults alone no longer tell how much
// of a picture was touched.
long peakResidentKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}

TEST(ImageCodec, ShortFilesDeclaringHugePicturesFailWithoutFillingThem)
{
    // Each file is a few kilobytes and declares a quarter of a gigabyte of
    // pixels (62 500 pages of memory): refusing it may touch a few rows'
    // worth of pages, never the whole picture.
    struct Case {
        const char* name;
        std::vector<uint8_t> (*make)();
    };
    for (auto& [name, make] : { Case { "PNG", pngDeclaringMoreThanItHolds }, Case { "JPEG", shortJpegDeclaringAHugePicture } }) {
        SCOPED_TRACE(name);
        auto bytes = make();
        std::string error;
        long faultsBefore = minorPageFaults();
        long peakBefore = peakResidentKilobytes();
        Image image = Image::decode(bytes, 1, &error);
        long faults = minorPageFaults() - faultsBefore;
        long peakGrowth = peakResidentKilobytes() - peakBefore;
        EXPECT_FALSE(image);
        EXPECT_FALSE(error.empty());
        // AddressSanitizer writes the whole block's shadow (an eighth of a
        // quarter gigabyte) when it is taken and again when it is freed, untouched or not.
        if (!testsupport::kAddressSanitizer) {
            EXPECT_LT(faults, 4096) << error;
            EXPECT_LT(peakGrowth, 16 * 1024) << error << ": kilobytes made resident";
        }
    }
}

TEST(ImageCodec, EveryTruncationOfAPngFailsCleanly)
{
    auto png = sampleImage().pngData();
    for (size_t keep = 0; keep < png.size(); ++keep)
        EXPECT_FALSE(Image::decode(truncated(png, keep))) << keep;
}

TEST(ImageCodec, FileNamesCarryTheScale)
{
    auto path = testsupport::homeDirectory() / "icon@2x.png";
    auto png = sampleImage().pngData();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    Image image = Image::fromFile(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image.scale(), 2);
    EXPECT_EQ(image.size(), (Size { 4, 3 }));
    std::string error;
    EXPECT_FALSE(Image::fromFile(testsupport::homeDirectory() / "missing.png", &error));
    EXPECT_FALSE(error.empty());
}

TEST(ImageCodec, JpegExifOrientationIsRead)
{
    // A minimal APP1 Exif block (big-endian TIFF) with orientation 6
    // (right), inserted after the SOI marker.
    auto jpeg = gradientImage(16, 8).jpegData(0.9);
    std::vector<uint8_t> exif { 0xFF, 0xE1, 0x00, 0x22, 'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0x00, 0x2A, 0x00, 0x00,
        0x00, 0x08, 0x00, 0x01, 0x01, 0x12, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x06, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00 };
    jpeg.insert(jpeg.begin() + 2, exif.begin(), exif.end());
    Image image = Image::decode(jpeg);
    ASSERT_TRUE(image);
    EXPECT_EQ(image.orientation(), ImageOrientation::Right);
    EXPECT_EQ(image.size(), (Size { 8, 16 }));
    // Encoding applies the orientation.
    Image upright = Image::decode(image.pngData());
    EXPECT_EQ(upright.pixelWidth(), 8);
    EXPECT_EQ(upright.pixelHeight(), 16);
}
