// Tests of the PSD writer and PackBits.
#include "painting/model/PXPSDWriter.h"

#include "platform/base/OutputStream.h"
#include "tests/painting/model/PSDTestReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

using namespace px;
using psdtest::readPSD;

namespace {

// Pixels 0, 3, 6 and so on hold seed in all four bytes; the others hold i * 7 + seed modulo 256,
// which differs between the channels of a pixel. A mix-up of planes therefore shows, and different
// seeds do the same for layers.
PXBytes pixelsOf(uint32_t width, uint32_t height, uint8_t seed)
{
    PXBytes pixels(size_t(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (i / 4) % 3 == 0 ? seed : uint8_t(i * 7 + seed);
    return pixels;
}

PXBytes writeToMemory(const PXPSDWriter& writer)
{
    auto stream = base::OutputStream::toMemory();
    stream->open();
    writer.writePSD(*stream);
    stream->close();
    return stream->data();
}

// Returns the reason of the fault, or an empty string when the data validates. The error's name is
// checked on the way, and an exception of another type passes through and fails the calling test.
std::string validationFault(const PXBytes& data)
{
    try {
        PXPSDWriter::validatePSD(data);
    } catch (const PXPSDException& error) {
        EXPECT_STREQ(error.name(), "Invalid PSD");
        return error.reason();
    }
    return {};
}

PXPSDImage threeLayerImage()
{
    PXPSDImage image;
    image.width = 7;
    image.height = 3;
    image.layers.push_back({ pixelsOf(7, 3, 10), kPXBlendModeNormal, 1.0f, true, false });
    image.layers.push_back({ pixelsOf(7, 3, 20), kPXBlendModeMultiply, 0.5f, false, true });
    image.layers.push_back({ pixelsOf(7, 3, 30), kPXBlendModeExclude, 0.25f, true, false });
    image.composite = pixelsOf(7, 3, 99);
    return image;
}

}

TEST(PXPSDWriter, ThreeLayerPaintingValidatesAndReadsBack)
{
    auto image = threeLayerImage();
    auto data = writeToMemory(PXPSDWriter(image));
    EXPECT_EQ(validationFault(data), "");

    auto psd = readPSD(data);
    EXPECT_EQ(psd.width, 7u);
    EXPECT_EQ(psd.height, 3u);
    EXPECT_EQ(psd.channels, 4);
    EXPECT_EQ(psd.depth, 8);
    EXPECT_EQ(psd.mode, 3);
    ASSERT_EQ(psd.layers.size(), 3u);
    // Keys are four characters long, so "mul " ends in a space, and the exclude mode is stored as
    // "smud".
    const char* keys[] = { "norm", "mul ", "smud" };
    // Opacity is cut, not rounded: 0.5 * 255 = 127.5 gives 127 and 0.25 * 255 = 63.75 gives 63.
    const uint8_t opacities[] = { 255, 127, 63 };
    // The middle layer differs from its neighbours in both booleans, which sets the two low bits:
    // 1 + 2 = 3.
    const uint8_t flags[] = { 0, 3, 0 };
    for (size_t i = 0; i < 3; ++i) {
        const auto& layer = psd.layers[i];
        EXPECT_EQ(layer.name, "Unnamed");
        EXPECT_EQ(layer.top, 0);
        EXPECT_EQ(layer.left, 0);
        EXPECT_EQ(layer.bottom, 3);
        EXPECT_EQ(layer.right, 7);
        EXPECT_EQ(layer.blendKey, keys[i]);
        EXPECT_EQ(layer.opacity, opacities[i]);
        EXPECT_EQ(layer.flags, flags[i]);
        EXPECT_EQ(layer.clipping, 0);
        // The file numbers the colour planes 0 to 2 and the transparency plane -1, while in the
        // image's pixels alpha is byte 3. The loop pairs the two orders.
        const int ids[] = { 0, 1, 2, -1 };
        for (size_t channel = 0; channel < 4; ++channel) {
            const auto& plane = layer.planes.at(ids[channel]);
            ASSERT_EQ(plane.size(), 21u);
            for (size_t p = 0; p < 21; ++p)
                ASSERT_EQ(plane[p], image.layers[i].pixels[p * 4 + channel]) << "layer " << i << " channel " << channel;
        }
    }
    for (size_t channel = 0; channel < 4; ++channel) {
        for (size_t p = 0; p < 21; ++p)
            ASSERT_EQ(psd.composite[channel][p], image.composite[p * 4 + channel]);
    }
}

TEST(PXPSDWriter, SmallPaintingHeader)
{
    PXPSDImage image;
    image.width = 3;
    image.height = 2;
    image.layers.push_back({ PXBytes(24, 0xFF), kPXBlendModeNormal, 1.0f, true, false });
    image.composite = PXBytes(24, 0xFF);
    auto data = writeToMemory(PXPSDWriter(image));
    auto psd = readPSD(data);
    EXPECT_EQ(psd.height, 2u);
    EXPECT_EQ(psd.width, 3u);
    // 2 compression bytes, then 4 × 2 composite row counts.
    size_t compositeStart = 34 + 4 + ((data[34] << 24) | (data[35] << 16) | (data[36] << 8) | data[37]);
    // The compression code is a big-endian pair, so its low byte comes second; 1 means PackBits
    // rows.
    EXPECT_EQ(data[compositeStart + 1], 1);
    // After the code come 8 row counts of two bytes and then 8 rows. Each row is three bytes of
    // FF, which pack into the two bytes FE FF.
    EXPECT_EQ(data.size(), compositeStart + 2 + 8 * 2 + 8 * 2);
}

TEST(PXPSDWriter, UnsupportedBlendModeFailsValidation)
{
    auto image = threeLayerImage();
    image.layers[1].blendMode = PXFourCharCode("odd!");
    auto data = writeToMemory(PXPSDWriter(image));
    // The writer does not refuse an unknown mode but stores four question marks, 3F each, as its
    // key. Validation is what catches it.
    EXPECT_EQ(validationFault(data), "Invalid blend mode key: 3F3F3F3F");
}

TEST(PXPSDWriter, LayerRowsArePaddedAndCompositeRowsAreNot)
{
    // 41 42 encodes to the three bytes 01 41 42.
    const uint8_t plane[] = { 0x41, 0x42 };
    PXBytes layer, composite;
    // Two bytes of compression code, two of row count and four of data. The packed row is three
    // bytes long and gets a zero to make it even, and the stored count of 4 includes that zero.
    EXPECT_EQ(PXPSDWriter::writeChannel(plane, 2, 1, layer, true), 2u + 2u + 4u);
    EXPECT_EQ(layer, (PXBytes { 0, 1, 0, 4, 0x01, 0x41, 0x42, 0x00 }));
    PXPSDWriter::writeChannel(plane, 2, 1, composite, false);
    // Without padding the count is the true 3. The compression code is missing as well, because
    // the composite has one code in front of all its channels and not one per channel.
    EXPECT_EQ(composite, (PXBytes { 0, 3, 0x01, 0x41, 0x42 }));
}

struct PackBitsCase {
    // Becomes part of the GoogleTest name, so it has to be unique in its table and made of
    // letters, digits and underscores.
    const char* name;
    PXBytes row;
    PXBytes encoded;
};

class PXPackBits : public ::testing::TestWithParam<PackBitsCase> { };

TEST_P(PXPackBits, EncodesAndDecodes)
{
    const auto& c = GetParam();
    // The encoder writes through a bare pointer and cannot grow the buffer, so room is set aside
    // beforehand and cut to the returned length afterwards.
    PXBytes out(c.row.size() * 2 + 2);
    auto length = PXPackBitsEncode(c.row.data(), c.row.size(), out.data());
    out.resize(length);
    EXPECT_EQ(out, c.encoded);
    auto decoded = PXPackBitsDecode(out.data(), out.size(), c.row.size());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, c.row);
}

PXBytes repeat(size_t count, uint8_t value) { return PXBytes(count, value); }

// Neighbouring bytes differ, so the encoder finds no run and must write literals.
PXBytes counting(size_t count)
{
    PXBytes bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = uint8_t(i);
    return bytes;
}

PXBytes join(std::initializer_list<PXBytes> parts)
{
    PXBytes all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A header n up to 7F is followed by n + 1 literal bytes; from 81 up, the next byte repeats 257 -
// n times. So 200 zeros are 128 (81) and 72 (B9). This encoder ends a literal at 127 bytes, header
// 126, while a run may reach 128. A rest of one byte after a full run becomes a literal, a rest of
// two becomes a run.
INSTANTIATE_TEST_SUITE_P(Table, PXPackBits, ::testing::Values(
    PackBitsCase { "runThenLiteral", { 0x41, 0x41, 0x41, 0x41, 0x42 }, { 0xFD, 0x41, 0x00, 0x42 } },
    PackBitsCase { "literal", { 0x41, 0x42, 0x43, 0x44 }, { 0x03, 0x41, 0x42, 0x43, 0x44 } },
    PackBitsCase { "twoHundredZeros", repeat(200, 0), { 0x81, 0x00, 0xB9, 0x00 } },
    PackBitsCase { "single", { 7 }, { 0x00, 7 } },
    PackBitsCase { "empty", {}, {} },
    PackBitsCase { "pair", { 5, 5 }, { 0xFF, 5 } },
    PackBitsCase { "run127", repeat(127, 9), { 0x82, 9 } },
    PackBitsCase { "run128", repeat(128, 9), { 0x81, 9 } },
    PackBitsCase { "run129", repeat(129, 9), { 0x81, 9, 0x00, 9 } },
    PackBitsCase { "run130", repeat(130, 9), { 0x81, 9, 0xFF, 9 } },
    PackBitsCase { "run256", repeat(256, 9), { 0x81, 9, 0x81, 9 } },
    PackBitsCase { "literal127", counting(127), join({ { 126 }, counting(127) }) },
    PackBitsCase { "literal128", counting(128), join({ { 126 }, counting(127), { 0, 127 } }) },
    PackBitsCase { "literalBeforeRun", { 1, 2, 3, 3, 3 }, { 0x01, 1, 2, 0xFE, 3 } },
    PackBitsCase { "literalAfterRun", { 4, 4, 1, 2 }, { 0xFF, 4, 0x01, 1, 2 } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PXPackBits, DecodeRejectsTruncatedInput)
{
    // The header 05 promises six literal bytes but two follow. FE below promises a run of three
    // without the byte to repeat. The expected lengths match the headers, so the missing input
    // alone causes the refusal.
    const uint8_t literal[] = { 0x05, 1, 2 };
    EXPECT_FALSE(PXPackBitsDecode(literal, sizeof literal, 6));
    const uint8_t run[] = { 0xFE };
    EXPECT_FALSE(PXPackBitsDecode(run, sizeof run, 3));
}

struct FaultCase {
    const char* name;
    // Position in the file written from threeLayerImage(). Values from 44 on fall into the first
    // layer record and hold only while that record keeps its layout.
    size_t offset;
    PXBytes bytes;
    const char* reason;
};

class PXValidatePSD : public ::testing::TestWithParam<FaultCase> { };

TEST_P(PXValidatePSD, NamesTheFirstFault)
{
    const auto& c = GetParam();
    auto data = writeToMemory(PXPSDWriter(threeLayerImage()));
    // Overwrites bytes in place, so the file keeps its length and later fields keep their offsets.
    // The unpatched file validates, so the fault reported comes from the patch.
    std::copy(c.bytes.begin(), c.bytes.end(), data.begin() + long(c.offset));
    EXPECT_EQ(validationFault(data), c.reason);
}

// Record 0 starts at 44; its blend signature at 44 + 18 + 24 = 86.
INSTANTIATE_TEST_SUITE_P(Table, PXValidatePSD, ::testing::Values(
    FaultCase { "signature", 0, { '8', 'B', 'P', 'X' }, "Incorrect signature: 38425058" },
    FaultCase { "version", 4, { 0, 2 }, "Incorrect version: 0002000000000000" },
    FaultCase { "reserved", 11, { 1 }, "Incorrect version: 0001000000000001" },
    FaultCase { "channels", 12, { 0, 3 }, "Incorrect channels: 3" },
    FaultCase { "zeroHeight", 14, { 0, 0, 0, 0 }, "Invalid height: 0" },
    FaultCase { "hugeWidth", 18, { 0, 0, 0x75, 0x31 }, "Invalid width: 30001" },
    FaultCase { "depth", 22, { 0, 16 }, "Invalid depth: 16" },
    FaultCase { "mode", 24, { 0, 4 }, "Invalid color mode: 4" },
    FaultCase { "colorModeData", 26, { 0, 0, 0, 9 }, "Invalid color mode data length: 9" },
    FaultCase { "resources", 30, { 0, 0, 0, 9 }, "Invalid image resources length: 9" },
    FaultCase { "topBottom", 44, { 0, 0, 0, 9 }, "Top > bottom: 9 > 3" },
    FaultCase { "leftRight", 48, { 0, 0, 0, 9 }, "Left > right: 9 > 7" },
    FaultCase { "channelId", 62, { 0, 5 }, "Incorrect channel number: 0005" },
    FaultCase { "blendSignature", 86, { 'x' }, "Incorrect blend mode signature: 7842494D" },
    FaultCase { "blendKey", 90, { 'z' }, "Invalid blend mode key: 7A6F726D" },
    FaultCase { "clipping", 95, { 2 }, "Unknown clipping: 02" },
    FaultCase { "flags", 96, { 0x20 }, "Unknown flags: 20" },
    FaultCase { "filler", 97, { 1 }, "Unknown filler: 01" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PXValidatePSD, SectionSizesMustAddUp)
{
    auto data = writeToMemory(PXPSDWriter(threeLayerImage()));
    uint32_t layerInfo = (data[38] << 24) | (data[39] << 16) | (data[40] << 8) | data[41];
    data[41] += 2;
    // 44 - 42 is the two-byte layer count, and three records of 114 bytes bring the first part to
    // 344. The second part is the channel data that remains. Their sum is the true length, two
    // less than the patched one.
    EXPECT_EQ(validationFault(data), "Layer info does not add up: " + std::to_string(44 - 42 + 3 * 114) + " + "
            + std::to_string(layerInfo - (2 + 3 * 114)) + " != " + std::to_string(layerInfo + 2));
    // The first fault is taken back before the section length at 34 to 37 is set to 1, so that the
    // second message is about that length alone.
    data[41] -= 2;
    data[37] = 1;
    data[36] = data[35] = data[34] = 0;
    EXPECT_EQ(validationFault(data), "Layer section sizes do not add up: 4 + " + std::to_string(layerInfo) + " + 4 + 16 != 1");
}

TEST(PXValidatePSD, TruncatedDataIsAFaultNotACrash)
{
    auto data = writeToMemory(PXPSDWriter(threeLayerImage()));
    // The cuts fall at nothing at all, inside the four-byte signature, just before the image
    // resources length, inside the first layer record, and inside the second, which runs from 158
    // to 271. Each must end in a named fault, not in a read past the end.
    for (size_t length : { size_t(0), size_t(3), size_t(30), size_t(60), size_t(200) }) {
        PXBytes prefix(data.begin(), data.begin() + long(length));
        EXPECT_NE(validationFault(prefix), "") << length;
    }
}
