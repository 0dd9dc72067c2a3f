// Tests of bitmap contexts: byte order, orientation and images.
#include "platform/gfx/BitmapContext.h"

#include <gtest/gtest.h>

#include <array>

using namespace gfx;

// Draws through bitmap contexts over plain memory and then looks at the bytes, to fix the channel
// order, the direction of y and the conversion between formats. Some tests end the context before
// reading the buffer, others read it after makeImage() with the context still alive. Colours are
// premultiplied by alpha in the formats that keep it, so half red is stored as 128 and not 255.
struct FormatCase {
    const char* name;
    BitmapFormat format;
    // Bytes of one pixel after filling with red at alpha 0.5 over a clear buffer.
    std::array<uint8_t, 4> halfRed;
};

class BitmapFormats : public ::testing::TestWithParam<FormatCase> { };

TEST_P(BitmapFormats, ByteOrderOfAFilledPixel)
{
    const auto& c = GetParam();
    int bpp = bytesPerPixel(c.format);
    std::vector<uint8_t> buffer(size_t(3 * bpp) * 2 + 5, 0);  // rows padded on purpose
    // With 4 bytes per pixel a row takes 3 × 4 + 5 = 17 bytes. The buffer above has 29, so the
    // resize brings it to the 34 that two rows need.
    size_t rowBytes = size_t(3 * bpp) + 5;
    buffer.resize(rowBytes * 2, 0);
    {
        BitmapContext bitmap(buffer.data(), 3, 2, rowBytes, c.format);
        bitmap.context().setFillColor(Color::rgb(1, 0, 0, 0.5));
        bitmap.context().fillAll();
    }
    // Looks at the last pixel of the second row, at 17 + 8 = 25 for 4 bytes per pixel, so a wrong
    // row length or pixel size would show. One-byte formats compare just their first expected
    // byte.
    for (int i = 0; i < bpp; ++i)
        EXPECT_NEAR(buffer[rowBytes + size_t(2 * bpp + i)], c.halfRed[size_t(i)], 1) << "byte " << i;
    // Padding between rows is left alone.
    EXPECT_EQ(buffer[size_t(3 * bpp)], 0);
}

// Grey8 weighs red at about 0.299, and 0.299 × 127.5 gives 38.
INSTANTIATE_TEST_SUITE_P(Table, BitmapFormats, ::testing::Values(
    // Grey and skip-last have no alpha: the fill is composited over black.
    FormatCase { "Grey8", BitmapFormat::Grey8, { 38, 0, 0, 0 } },
    FormatCase { "Alpha8", BitmapFormat::Alpha8, { 128, 0, 0, 0 } },
    FormatCase { "RGBA8PremultipliedLast", BitmapFormat::RGBA8PremultipliedLast, { 128, 0, 0, 128 } },
    FormatCase { "RGBA8SkipLast", BitmapFormat::RGBA8SkipLast, { 128, 0, 0, 255 } },
    FormatCase { "BGRA8PremultipliedFirst", BitmapFormat::BGRA8PremultipliedFirst, { 0, 0, 128, 128 } },
    FormatCase { "ARGB8PremultipliedFirst", BitmapFormat::ARGB8PremultipliedFirst, { 128, 128, 0, 0 } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BitmapContext, SpaceHasYUpFromTheLastRowInMemory)
{
    std::vector<uint8_t> buffer(4 * 4 * 4, 0);
    {
        BitmapContext bitmap(buffer.data(), 4, 4, 16, BitmapFormat::RGBA8PremultipliedLast);
        bitmap.context().setFillColor(Color::rgb(0, 1, 0));
        // The strip from y 0 to 1 is the bottom of the space and lands in the row at byte 3 × 16.
        bitmap.context().fillRect({ 0, 0, 4, 1 });
    }
    EXPECT_EQ(buffer[3 * 16 + 1], 255);  // last row in memory: green
    EXPECT_EQ(buffer[0 * 16 + 1], 0);    // first row untouched
}

TEST(BitmapContext, StartsFromTheBufferContentsAndMakesImages)
{
    // In memory the first pixel is red 10, green 20, blue 30, alpha 255, which reads as 0xFF0A141E
    // in an ARGB word.
    std::vector<uint8_t> buffer { 10, 20, 30, 255, 0, 0, 0, 0 };
    BitmapContext bitmap(buffer.data(), 2, 1, 8, BitmapFormat::RGBA8PremultipliedLast);
    bitmap.context().setFillColor(Color::white());
    bitmap.context().fillRect({ 1, 0, 1, 1 });
    Image image = bitmap.makeImage();
    EXPECT_EQ(image.pixelARGB(0, 0), 0xFF0A141Eu);
    EXPECT_EQ(image.pixelARGB(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(image.alphaInfo(), AlphaInfo::PremultipliedLast);
    // The paint has reached the caller's buffer too, not just the image made from it.
    EXPECT_EQ(buffer[4], 255);
}

TEST(BitmapContext, GreyBitmapsMakeEightBitImagesAndDrawImagesExactly)
{
    uint8_t grey[4] = { 0, 85, 170, 255 };
    Image source = Image::fromGrey8(4, 1, grey, 4);
    BitmapContext bitmap(4, 1, BitmapFormat::Grey8);
    // Copy replaces the pixels without mixing them with what was there, so the greys are expected
    // back exactly.
    bitmap.context().setBlendMode(BlendMode::Copy);
    bitmap.context().drawImageBottomUp({ 0, 0, 4, 1 }, source);
    Image image = bitmap.makeImage();
    EXPECT_EQ(image.bitsPerPixel(), 8);
    EXPECT_FALSE(image.hasAlpha());
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(bitmap.data()[x], grey[x]);
}

TEST(BitmapContext, ConversionsRoundTripEveryFormat)
{
    // The first word has four different bytes, so swapped channels can't go unnoticed, and its
    // colours stay below its alpha as premultiplied ones must.
    const uint32_t argb[3] = { 0x80402010u, 0xFFFFFFFFu, 0x00000000u };
    // The formats left out drop alpha or colour, so they could not give every word back.
    for (BitmapFormat format : { BitmapFormat::RGBA8PremultipliedLast, BitmapFormat::BGRA8PremultipliedFirst,
             BitmapFormat::ARGB8PremultipliedFirst }) {
        uint8_t bytes[12];
        uint32_t back[3];
        BitmapContext::convertFromARGB32(reinterpret_cast<const uint8_t*>(argb), 12, bytes, 12, format, 3, 1);
        BitmapContext::convertToARGB32(bytes, 12, format, reinterpret_cast<uint8_t*>(back), 12, 3, 1);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(back[i], argb[i]) << int(format);
    }
}
