#include "platform/gfx/Image.h"
#include "platform/gfx/ImageContext.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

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
