#include "painting/model/PXJSONCoder.h"
#include "painting/render/PXBrush.h"
#include "painting/render/PXPath.h"
#include "painting/render/PXRandom.h"
#include "painting/render/PXStampGenerator.h"

#include "tests/support/TestEnvironment.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstdio>

using namespace px;

namespace {

std::shared_ptr<PXStampGenerator> makeGenerator(const char* kind, uint32_t seed, std::vector<std::pair<const char*, float>> values)
{
    auto generator = PXStampGenerator::generatorOfKind(kind);
    EXPECT_TRUE(generator) << kind;
    if (!generator)
        return nullptr;
    generator->setSeed(seed);
    for (auto& [key, value] : values)
        generator->property(key)->setValue(value);
    return generator;
}

uint32_t checksum(const PXGreyImage& image)
{
    return static_cast<uint32_t>(crc32(0, image.pixels.data(), static_cast<uInt>(image.pixels.size())));
}

size_t litPixels(const PXGreyImage& image)
{
    return static_cast<size_t>(std::count_if(image.pixels.begin(), image.pixels.end(), [](uint8_t v) { return v > 0; }));
}

struct StampCase {
    const char* kind;
    uint32_t seed;
    std::vector<std::pair<const char*, float>> values;
    uint32_t expectedChecksum;
};

class StampChecksums : public ::testing::TestWithParam<StampCase> {};

}

TEST_P(StampChecksums, StampsAreStableForKindAndSeed)
{
    auto& param = GetParam();
    auto generator = makeGenerator(param.kind, param.seed, param.values);
    ASSERT_TRUE(generator);
    auto stamp = generator->stamp();
    ASSERT_EQ(stamp->width, 512);
    ASSERT_EQ(stamp->height, 512);
    EXPECT_GT(litPixels(*stamp), 0u) << param.kind;
    EXPECT_EQ(checksum(*stamp), param.expectedChecksum) << param.kind << " seed " << param.seed
        << std::hex << " gives 0x" << checksum(*stamp);
    // The same settings draw the same stamp again, also through a copy.
    EXPECT_EQ(*generator->copy()->stamp(), *stamp);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StampChecksums, ::testing::Values(
    StampCase { "PXRoundGeneratorHard", 1, { { "hardness", 0.5f } }, 0x72f74f97 },
    StampCase { "PXRoundGenerator", 1, { { "hardness", 0.3f } }, 0xd4bf4c7d },
    StampCase { "PXMosaicGenerator", 11, { { "density", 8 }, { "deviation", 0.6f } }, 0x1f71739c },
    StampCase { "PXMosaicGenerator", 12, { { "density", 8 }, { "deviation", 0.6f } }, 0x3575e582 },
    StampCase { "PXZigZagGenerator", 1, { { "density", 5 } }, 0xf4010ba4 },
    StampCase { "PXPolygonGenerator", 1, { { "sideCount", 6 } }, 0x277fff99 },
    StampCase { "PXCirclesGenerator", 21, { { "density", 6 } }, 0x997d0f72 },
    StampCase { "PXVerticalBristleGenerator", 31, { { "bristleDensity", 9 } }, 0x7cd99a47 },
    StampCase { "PXRectGenerator", 1, { { "width", 0.4f } }, 0xbec61df9 },
    StampCase { "PXOldBrushGenerator", 41, { { "bristleDensity", 0.2f }, { "bristleSize", 0.5f } }, 0x4c3cd6d3 },
    StampCase { "PXSpiralGenerator", 51, { { "density", 4 } }, 0x1db8a161 },
    StampCase { "PXSquareBristleGenerator", 61, { { "bristleDensity", 10 } }, 0xb233f095 },
    StampCase { "PXSplotchGenerator", 71, { { "splotchiness", 8 } }, 0x0b3563d4 },
    StampCase { "PXStarGenerator", 1, { { "pointCount", 5 } }, 0x4483a461 },
    StampCase { "PXCrossHatchGenerator", 81, { { "density", 6 }, { "deviation", 0.7f } }, 0x8a3707e7 },
    StampCase { "PXBristleGenerator", 41, { { "bristleDensity", 0.2f }, { "bristleSize", 0.5f } }, 0x4c3cd6d3 },
    StampCase { "PXSplatGenerator", 91, { { "splotchiness", 6 } }, 0xce668123 }));

// A contact sheet of every case's stamp, for people to look at.
TEST(PXStampGenerator, ContactSheetArtifact)
{
    constexpr int cell = 128;
    const std::vector<std::pair<const char*, std::vector<std::pair<const char*, float>>>> kinds = {
        { "PXRoundGeneratorHard", {} }, { "PXRoundGenerator", { { "hardness", 0.3f } } },
        { "PXMosaicGenerator", { { "density", 8 }, { "deviation", 0.6f } } }, { "PXZigZagGenerator", { { "density", 5 } } },
        { "PXPolygonGenerator", { { "sideCount", 6 } } }, { "PXCirclesGenerator", { { "density", 6 } } },
        { "PXVerticalBristleGenerator", { { "bristleDensity", 9 } } }, { "PXRectGenerator", { { "width", 0.4f } } },
        { "PXOldBrushGenerator", { { "bristleDensity", 0.2f }, { "bristleSize", 0.5f } } }, { "PXSpiralGenerator", { { "density", 4 } } },
        { "PXSquareBristleGenerator", { { "bristleDensity", 10 } } }, { "PXSplotchGenerator", { { "splotchiness", 8 } } },
        { "PXStarGenerator", { { "pointCount", 5 } } }, { "PXCrossHatchGenerator", { { "density", 6 }, { "deviation", 0.7f } } },
        { "PXBristleGenerator", { { "bristleDensity", 0.2f }, { "bristleSize", 0.5f } } }, { "PXSplatGenerator", { { "splotchiness", 6 } } },
    };
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cell * 4, cell * 4);
    cairo_surface_flush(sheet);
    uint8_t* data = cairo_image_surface_get_data(sheet);
    int stride = cairo_image_surface_get_stride(sheet);
    for (size_t i = 0; i < kinds.size(); ++i) {
        auto generator = makeGenerator(kinds[i].first, 5, kinds[i].second);
        auto small = PXDownsample(generator->stamp(), cell);
        int ox = static_cast<int>(i % 4) * cell, oy = static_cast<int>(i / 4) * cell;
        for (int y = 0; y < small->height; ++y) {
            for (int x = 0; x < small->width; ++x) {
                uint32_t g = small->at(x, y);
                reinterpret_cast<uint32_t*>(data + static_cast<size_t>(oy + y) * stride)[ox + x] = (g << 16) | (g << 8) | g;
            }
        }
    }
    cairo_surface_mark_dirty(sheet);
    EXPECT_EQ(cairo_surface_write_to_png(sheet, testsupport::artifactPath("stamp-kinds.png").c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(sheet);
}

TEST(PXStampGenerator, FreshGeneratorsWithoutACountDrawNothing)
{
    for (auto kind : { "PXMosaicGenerator", "PXSquareBristleGenerator", "PXVerticalBristleGenerator", "PXZigZagGenerator",
             "PXCrossHatchGenerator", "PXCirclesGenerator", "PXSpiralGenerator" }) {
        auto generator = PXStampGenerator::generatorOfKind(kind);
        EXPECT_EQ(litPixels(*generator->stamp()), 0u) << kind;
    }
    auto splat = makeGenerator("PXSplatGenerator", 3, {});
    EXPECT_GT(litPixels(*splat->stamp()), 50000u);
}

TEST(PXStampGenerator, SeedOnlyMattersToKindsThatUseIt)
{
    for (auto kind : { "PXRoundGenerator", "PXZigZagGenerator", "PXPolygonGenerator", "PXStarGenerator", "PXRectGenerator" }) {
        auto a = makeGenerator(kind, 1, {});
        a->randomize();
        auto b = a->copy();
        b->setSeed(999);
        EXPECT_FALSE(a->canRandomize()) << kind;
        EXPECT_EQ(*a->stamp(), *b->stamp()) << kind;
    }
    auto mosaic = makeGenerator("PXMosaicGenerator", 1, { { "density", 5 }, { "deviation", 1 } });
    auto first = mosaic->stamp();
    mosaic->resetSeed();
    if (mosaic->seed() != 1) {
        EXPECT_NE(*mosaic->stamp(), *first);
    }
}

TEST(PXStampGenerator, BlurFlagsAndProperties)
{
    EXPECT_EQ(PXStampGenerator::generatorOfKind("PXSplotchGenerator")->blurRadius(), 10);
    EXPECT_EQ(PXStampGenerator::generatorOfKind("PXRectGenerator")->blurRadius(), 5);
    auto crossHatch = PXStampGenerator::generatorOfKind("PXCrossHatchGenerator");
    auto properties = crossHatch->properties();
    ASSERT_EQ(properties.size(), 2u);
    EXPECT_EQ(properties[0], crossHatch->property("density"));
    EXPECT_FALSE(PXStampGenerator::generatorOfKind("PXNoSuchGenerator"));
}

TEST(PXStampGenerator, RandomRectStaysInsideAndSplatKeepsSixteenAnchors)
{
    auto generator = makeGenerator("PXSplatGenerator", 5, {});
    PXRandom random(77);
    for (int i = 0; i < 500; ++i) {
        gfx::Rect square = generator->randomRect(random, 0.2f, 1.0f);
        ASSERT_GE(square.origin.x, -1e-3);
        ASSERT_GE(square.origin.y, -1e-3);
        ASSERT_LE(square.origin.x + square.size.width, 512 + 1e-3);
        ASSERT_LE(square.origin.y + square.size.height, 512 + 1e-3);
    }
    PXRandom a(9), b(9);
    auto splat = generator->splatInRect({ 0, 0, 100, 100 }, 0, a);
    EXPECT_EQ(splat->nodes().size(), 16u);
    for (int i = 0; i < 32; ++i)
        b.nextInt();
    EXPECT_EQ(a.nextInt(), b.nextInt());
}

TEST(PXStampGenerator, RadialFadeIsCachedForTheLastHardness)
{
    auto generator = makeGenerator("PXRoundGenerator", 1, {});
    auto first = generator->radialFadeWithHardness(0.5f);
    EXPECT_EQ(generator->radialFadeWithHardness(0.5f), first);
    EXPECT_NE(generator->radialFadeWithHardness(0.7f), first);
    EXPECT_EQ(first->at(256, 256), 255);
    EXPECT_EQ(first->at(0, 0), 0);
}

TEST(PXStampGenerator, CodingRestoresValuesAlsoFromAPropertiesMap)
{
    auto generator = makeGenerator("PXMosaicGenerator", 77, { { "density", 12 }, { "deviation", 0.3f } });
    PXJSONCoder coder;
    coder.encodeObject(generator, std::nullopt, true);
    EXPECT_EQ(coder.json(), R"({"type":"PXMosaicGenerator","seed":77,"size":{"type":"size","w":512,"h":512},"blurRadius":0,"density":12,"deviation":0.3})");
    auto read = PXJSONCoder().decodeJSON(coder.jsonData()).objectAs<PXStampGenerator>();
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, *generator);

    std::string legacy = R"({"type":"PXMosaicGenerator","seed":5,"size":{"type":"size","w":512,"h":512},"blurRadius":0,)"
                         R"("properties":{"density":{"type":"PXProperty","min":2,"max":50,"value":9},"deviation":{"type":"PXProperty","min":0,"max":1,"value":0.5}}})";
    auto old = PXJSONCoder().decodeJSON(PXBytes(legacy.begin(), legacy.end())).objectAs<PXStampGenerator>();
    ASSERT_TRUE(old);
    EXPECT_EQ(old->valueOf("density"), 9);
    EXPECT_EQ(old->valueOf("deviation"), 0.5f);
}

TEST(PXStampGenerator, ImplausibleStoredSizesDrawAtTheStandardSize)
{
    std::string json = R"({"type":"PXRoundGenerator","seed":5,"size":{"type":"size","w":100000,"h":100000},"hardness":0.5})";
    auto generator = PXJSONCoder().decodeJSON(PXBytes(json.begin(), json.end())).objectAs<PXStampGenerator>();
    ASSERT_TRUE(generator);
    EXPECT_EQ(generator->stamp()->width, 512);
    EXPECT_EQ(generator->smallStamp()->width, static_cast<int>(64 * PXStampGenerator::mainScreenScale()));
    auto preview = generator->bigPreview();
    EXPECT_EQ(preview.pixelWidth(), 512);
    EXPECT_EQ(preview.pixelARGB(256, 256), 0xFFFFFFFFu);
    EXPECT_EQ(preview.pixelARGB(0, 0), 0u);
}
