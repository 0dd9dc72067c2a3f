// Tests of stamp generators: each kind redraws the same stamp, round falloff, polygons and stars.
#include "painting/model/PXJSONCoder.h"
#include "painting/model/PXRandom.h"
#include "painting/render/PXBrush.h"
#include "painting/render/PXPath.h"
#include "painting/render/PXStampGenerator.h"

#include "tests/support/TestEnvironment.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

using namespace px;

namespace {

// Draws stamps by kind name and checks them against geometry worked out by hand: lit areas, single
// pixels, mirror symmetry and clear edges. The helper here builds a seeded generator from a list
// of property values, and the pixel helpers below measure the image it draws. An unknown kind
// fails the test and gives null, and a key must name a property the kind has, because the result
// of the lookup is used directly. Later tests cover what surrounds the drawing: seeds and copies,
// the cached fade, coding to JSON, and stored sizes too large to draw at.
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

// The comparison is strict, so the default counts pixels that are not fully black. With 127 it
// counts those of 128 and up, which makes the count a good estimate of a shape's area: antialiased
// edge pixels are kept when about half covered and dropped otherwise.
size_t litPixels(const PXGreyImage& image, uint8_t above = 0)
{
    return static_cast<size_t>(std::count_if(image.pixels.begin(), image.pixels.end(), [above](uint8_t v) { return v > above; }));
}

// Largest difference between the stamp and its mirror image; `mirror` maps a
// pixel to its partner.
template<typename Mirror>
int asymmetry(const PXGreyImage& image, Mirror mirror)
{
    // The worst single pixel is kept rather than a sum or mean, so one misplaced spot cannot be
    // hidden by a large matching area. Zero means a perfect mirror image.
    int worst = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            auto [mx, my] = mirror(x, y);
            worst = std::max(worst, std::abs(int(image.at(x, y)) - int(image.at(mx, my))));
        }
    }
    return worst;
}

// Column 0 pairs with column 511, which puts the mirror axis between columns 255 and 256, exactly
// at x = 256 in pixel-edge coordinates. The three maps hold the stamp size of 512 as a constant,
// so they suit full-size stamps and not downsampled ones.
auto leftRight = [](int x, int y) { return std::pair { 511 - x, y }; };
auto topBottom = [](int x, int y) { return std::pair { x, 511 - y }; };
auto diagonal = [](int x, int y) { return std::pair { y, x }; };

// Black along the whole outer edge of the stamp.
bool edgesAreBlack(const PXGreyImage& image)
{
    // One index walks the four sides together, so the corners are looked at twice. Any non-zero
    // grey counts as touching the edge, even the faintest antialiasing.
    for (int i = 0; i < 512; ++i) {
        if (image.at(i, 0) || image.at(i, 511) || image.at(0, i) || image.at(511, i))
            return false;
    }
    return true;
}

// One row of the table below; the values go to makeGenerator as they stand, so a key must belong
// to the row's kind.
struct StampCase {
    const char* kind;
    uint32_t seed;
    std::vector<std::pair<const char*, float>> values;
};

class StampKinds : public ::testing::TestWithParam<StampCase> {};

}

// Every kind paints something inside the 512 square, and the same settings
// paint the same stamp again, also through a copy.
TEST_P(StampKinds, DrawAndRedrawTheSameStamp)
{
    auto& param = GetParam();
    auto generator = makeGenerator(param.kind, param.seed, param.values);
    ASSERT_TRUE(generator);
    // The first drawing is the reference for the comparisons that follow, which go by pixels and
    // not by pointer.
    auto stamp = generator->stamp();
    // These two checks are fatal because the helpers above index up to 511.
    ASSERT_EQ(stamp->width, 512);
    ASSERT_EQ(stamp->height, 512);
    EXPECT_GT(litPixels(*stamp), 0u) << param.kind;
    EXPECT_EQ(*generator->copy()->stamp(), *stamp) << param.kind;
    // A second generator built from scratch shows that the stamp follows from kind, seed and
    // values, and not from something the first drawing left behind.
    EXPECT_EQ(*makeGenerator(param.kind, param.seed, param.values)->stamp(), *stamp) << param.kind;
    // Kinds that use the seed draw another stamp from another seed.
    if (generator->canRandomize()) {
        // The values stay the same and just the seed moves, so a difference in the picture can
        // come from nothing else.
        auto other = makeGenerator(param.kind, param.seed + 1000, param.values);
        EXPECT_NE(*other->stamp(), *stamp) << param.kind;
    }
}

// The old brush and the bristle rows share seed 41 and their values on purpose compatible with a
// later test, which expects the two kinds to draw equal stamps.
INSTANTIATE_TEST_SUITE_P(Kinds, StampKinds, ::testing::Values(
    StampCase { "PXRoundGeneratorHard", 1, { { "hardness", 0.5f } } },
    StampCase { "PXRoundGenerator", 1, { { "hardness", 0.3f } } },
    StampCase { "PXMosaicGenerator", 11, { { "density", 8 }, { "deviation", 0.6f } } },
    StampCase { "PXZigZagGenerator", 1, { { "density", 5 } } },
    StampCase { "PXPolygonGenerator", 1, { { "sideCount", 6 } } },
    StampCase { "PXCirclesGenerator", 21, { { "density", 6 } } },
    StampCase { "PXVerticalBristleGenerator", 31, { { "bristleDensity", 9 } } },
    StampCase { "PXRectGenerator", 1, { { "width", 0.4f } } },
    StampCase { "PXOldBrushGenerator", 41, { { "bristleDensity", 0.2f }, { "bristleSize", 0.5f } } },
    StampCase { "PXSpiralGenerator", 51, { { "density", 4 } } },
    StampCase { "PXSquareBristleGenerator", 61, { { "bristleDensity", 10 } } },
    StampCase { "PXSplotchGenerator", 71, { { "splotchiness", 8 } } },
    StampCase { "PXStarGenerator", 1, { { "pointCount", 5 } } },
    StampCase { "PXCrossHatchGenerator", 81, { { "density", 6 }, { "deviation", 0.7f } } },
    StampCase { "PXBristleGenerator", 41, { { "bristleDensity", 0.2f }, { "bristleSize", 0.5f } } },
    StampCase { "PXSplatGenerator", 91, { { "splotchiness", 6 } } }));

// Separates what the property says from what is drawn, since the hard kind does not follow its
// property.
struct FadeCase {
    const char* kind;
    float hardness;      // the property's value
    float drawnHardness; // what the stamp is drawn with
};

class RoundStamps : public ::testing::TestWithParam<FadeCase> {};

// A round stamp is white out to 0.99 × hardness × 256 from the centre, falls
// linearly to black at 256, is black beyond, and is the same every way round.
TEST_P(RoundStamps, FalloffFollowsTheHardness)
{
    auto& param = GetParam();
    auto stamp = makeGenerator(param.kind, 1, { { "hardness", param.hardness } })->stamp();
    // For hardness 0.3 the white core reaches 0.99 × 0.3 × 256 ≈ 76. For 1.0 it reaches 253.4,
    // leaving a ramp of under three pixels.
    double inner = 0.99 * param.drawnHardness * 256;
    for (int x = 256; x < 512; x += 3) {
        // Half a pixel is added because a pixel is sampled at its centre. The row itself also lies
        // half a pixel off the true centre, an error small enough for the tolerance of 6.
        double distance = x + 0.5 - 256;
        // With hardness 0.3, x = 355 is 99.5 from the centre, so the expected grey is 255 × (256 −
        // 99.5) / (256 − 76) ≈ 222. With hardness 0 the first sample, at 0.5, is already on the
        // ramp.
        double expected = distance <= inner ? 255 : distance >= 256 ? 0 : 255 * (256 - distance) / (256 - inner);
        EXPECT_NEAR(stamp->at(x, 256), expected, 6) << param.kind << " at distance " << distance;
    }
    // Left-right, top-bottom and diagonal symmetry together cover all eight octants, so the one
    // row sampled above stands for the whole disc.
    EXPECT_LE(asymmetry(*stamp, leftRight), 2) << param.kind;
    EXPECT_LE(asymmetry(*stamp, topBottom), 2) << param.kind;
    EXPECT_LE(asymmetry(*stamp, diagonal), 2) << param.kind;
    // Half-grey coverage is the disc whose radius is midway down the ramp.
    double halfRadius = (inner + 256) / 2;
    // For hardness 0.3 the radius is (76 + 256) / 2 = 166, which gives a disc of about 86,600
    // pixels.
    double disc = 3.14159265 * halfRadius * halfRadius;
    EXPECT_NEAR(double(litPixels(*stamp, 127)), disc, disc * 0.02) << param.kind;
    EXPECT_EQ(stamp->at(0, 0), 0);
}

// The last row has a property of 0.2 but expects the fade of 1.0: the hard kind ignores what its
// property says.
INSTANTIATE_TEST_SUITE_P(Hardness, RoundStamps, ::testing::Values(
    FadeCase { "PXRoundGenerator", 0.3f, 0.3f },
    FadeCase { "PXRoundGenerator", 0.75f, 0.75f },
    FadeCase { "PXRoundGenerator", 0, 0 },
    FadeCase { "PXRoundGeneratorHard", 0.2f, 1.0f }));

TEST(PXStampGenerator, PolygonsAreRegularAndStartOnTheRight)
{
    for (int sides : { 3, 6, 10 }) {
        auto stamp = makeGenerator("PXPolygonGenerator", 1, { { "sideCount", float(sides) } })->stamp();
        // A regular polygon is cut into triangles from its centre, here with corners 255 away. Six
        // sides give 0.5 × 6 × 255² × sin 60° ≈ 168,900 pixels.
        double area = 0.5 * sides * 255 * 255 * std::sin(2 * 3.14159265 / sides);
        EXPECT_NEAR(double(litPixels(*stamp, 127)), area, area * 0.01) << sides;
        // The first corner sits at x = 256 + 255 = 511, so column 507 is just inside the tip. A
        // polygon turned by any other starting angle would miss it.
        EXPECT_EQ(stamp->at(507, 256), 255) << sides;
        // Slanted edges are antialiased slightly differently above and below, hence a wider
        // tolerance than for the round stamps.
        EXPECT_LE(asymmetry(*stamp, topBottom), 32) << sides;
    }
    // A triangle pointing right leaves the left part of the square empty.
    auto triangle = makeGenerator("PXPolygonGenerator", 1, { { "sideCount", 3 } })->stamp();
    // The triangle's left side stands half a radius from the centre, at 256 − 127.5 = 128.5, so
    // column 100 is outside and column 140 inside.
    EXPECT_EQ(triangle->at(100, 256), 0);
    EXPECT_EQ(triangle->at(140, 256), 255);
}

TEST(PXStampGenerator, StarsHaveTheirPointsAndInnerRatio)
{
    // A star is 2 × points triangles, each with sides 255 and 255 × ratio enclosing an angle of π
    // / points. Their areas add up to points × 255² × ratio × sin(π / points).
    auto starArea = [](int points, double ratio) { return points * 255.0 * 255.0 * ratio * std::sin(3.14159265 / points); };
    // Five points start straight down (π/2 in the stamp's y-down square), so
    // the star is mirror-symmetric left to right.
    auto five = makeGenerator("PXStarGenerator", 1, { { "pointCount", 5 } })->stamp();
    // This is the inner ratio of a pentagram, about 0.382, where each edge runs straight on into
    // the edge of another point. The area comes to about 73,000 pixels.
    double ratio5 = std::cos(2 * 3.14159265 / 5) / std::cos(3.14159265 / 5);
    EXPECT_NEAR(double(litPixels(*five, 127)), starArea(5, ratio5), starArea(5, ratio5) * 0.02);
    // The tip is at the bottom, so row 505 is lit while row 10, in the gap between the two upper
    // points, is black.
    EXPECT_EQ(five->at(256, 505), 255);
    EXPECT_EQ(five->at(256, 10), 0);
    EXPECT_LE(asymmetry(*five, leftRight), 32);
    // Four points use the fixed 0.2 ratio and start to the right.
    auto four = makeGenerator("PXStarGenerator", 1, { { "pointCount", 4 } })->stamp();
    EXPECT_NEAR(double(litPixels(*four, 127)), starArea(4, 0.2), starArea(4, 0.2) * 0.03);
    EXPECT_EQ(four->at(480, 256), 255);
    EXPECT_EQ(four->at(256, 480), 255);
    // The pixel lies on the diagonal about 204 from the centre, far beyond the inner corner at 0.2
    // × 255 = 51.
    EXPECT_EQ(four->at(400, 400), 0);
    EXPECT_LE(asymmetry(*four, topBottom), 32);
    EXPECT_LE(asymmetry(*four, diagonal), 32);
    // Above eight points the inner ratio shrinks by a third.
    double ratio12 = std::cos(2 * 3.14159265 / 12) / std::cos(3.14159265 / 12) * 2 / 3;
    // For twelve points the ratio is 0.897 × 2 / 3 ≈ 0.598.
    auto twelve = makeGenerator("PXStarGenerator", 1, { { "pointCount", 12 } })->stamp();
    EXPECT_NEAR(double(litPixels(*twelve, 127)), starArea(12, ratio12), starArea(12, ratio12) * 0.03);
}

TEST(PXStampGenerator, RectIsACentredUprightBarOfTheGivenWidth)
{
    for (float width : { 0.2f, 0.4f, 1.0f }) {
        auto stamp = makeGenerator("PXRectGenerator", 1, { { "width", width } })->stamp();
        // The full bar measures 502, which leaves 5 pixels on each side of the 512 square. A width
        // of 0.4 makes it 200.8 wide while its height stays 502.
        double barWidth = 502 * width;
        EXPECT_NEAR(double(litPixels(*stamp, 127)), barWidth * 502, barWidth * 502 * 0.03) << width;
        EXPECT_EQ(stamp->at(256, 256), 255) << width;
        EXPECT_EQ(stamp->at(256, 20), 255) << width;
        EXPECT_LE(asymmetry(*stamp, leftRight), 2) << width;
        EXPECT_LE(asymmetry(*stamp, topBottom), 2) << width;
        // The probe sits 12 pixels left of the bar, clear of the softened edge: column 143 for a
        // width of 0.4. A full-width bar has no such column, as the sum would give −7.
        if (width < 1) {
            EXPECT_EQ(stamp->at(int(256 - barWidth / 2 - 12), 256), 0) << width;
        }
    }
}

TEST(PXStampGenerator, ZigZagStaysInsideItsFadedDisc)
{
    auto stamp = makeGenerator("PXZigZagGenerator", 1, { { "density", 5 } })->stamp();
    // The clipping fade is black from 256 away from the centre.
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            double dx = x + 0.5 - 256, dy = y + 0.5 - 256;
            // The limit is 257 rather than 256, so a pixel straddling the rim may still carry a
            // trace of grey.
            if (dx * dx + dy * dy > 257.0 * 257.0) {
                ASSERT_EQ(stamp->at(x, y), 0) << x << "," << y;
            }
        }
    }
    // Its first stroke runs along the row s = 512 / 6 from the top.
    EXPECT_GT(stamp->at(256, 85), 0);
}

TEST(PXStampGenerator, MosaicTilesFillTheirCellsWithoutDeviation)
{
    auto stamp = makeGenerator("PXMosaicGenerator", 11, { { "density", 8 }, { "deviation", 0 } })->stamp();
    // 8 × 8 cells of 64 pixels, each one flat grey.
    for (int cell = 0; cell < 64; ++cell) {
        // The cell number runs row by row: cell 10 is column 2 of row 1, with its corner at (128,
        // 64).
        int cx = (cell % 8) * 64, cy = (cell / 8) * 64;
        uint8_t grey = stamp->at(cx + 32, cy + 32);
        // The points lie one pixel in from each corner of the 64-pixel cell, so antialiasing at
        // the borders does not count and the tile must still reach its corners.
        for (auto [dx, dy] : { std::pair { 1, 1 }, std::pair { 62, 1 }, std::pair { 1, 62 }, std::pair { 62, 62 } })
            EXPECT_NEAR(stamp->at(cx + dx, cy + dy), grey, 1) << "cell " << cell;
    }
    // With deviation each tile shrinks by at most a quarter of the cell.
    auto shrunk = makeGenerator("PXMosaicGenerator", 11, { { "density", 8 }, { "deviation", 1 } })->stamp();
    // A quarter of 64 is 16, so the pixel 17 in from the top-left corner is still covered by the
    // most shrunken tile and has the grey of its centre.
    for (int cell = 0; cell < 64; ++cell) {
        int cx = (cell % 8) * 64, cy = (cell / 8) * 64;
        uint8_t grey = shrunk->at(cx + 32, cy + 32);
        EXPECT_NEAR(shrunk->at(cx + 17, cy + 17), grey, 1) << "cell " << cell;
    }
}

TEST(PXStampGenerator, BristleDotsStayInsideTheirCellsAndTheDisc)
{
    // Square bristles: one dot per 51.2-pixel cell, never reaching its corners.
    auto square = makeGenerator("PXSquareBristleGenerator", 61, { { "bristleDensity", 10 } })->stamp();
    // The probe is one pixel in from the cell's top-left corner; for column 3 that is int(153.6) +
    // 1 = 154.
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j)
            EXPECT_EQ(square->at(int(j * 51.2) + 1, int(i * 51.2) + 1), 0) << i << "," << j;
    }
    // The old brush's dots all lie within 255 of the centre; the bristle kind
    // draws the same cloud.
    auto old = makeGenerator("PXOldBrushGenerator", 41, { { "bristleDensity", 0.2f }, { "bristleSize", 0.5f } })->stamp();
    auto bristle = makeGenerator("PXBristleGenerator", 41, { { "bristleDensity", 0.2f }, { "bristleSize", 0.5f } })->stamp();
    // Equality holds because seed and both values match; changing one side's settings alone would
    // break it.
    EXPECT_EQ(*old, *bristle);
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            double dx = x + 0.5 - 256, dy = y + 0.5 - 256;
            if (dx * dx + dy * dy > 257.0 * 257.0) {
                ASSERT_EQ(old->at(x, y), 0) << x << "," << y;
            }
        }
    }
    // The vertical column is one cell wide around the middle, softened by 5.
    auto column = makeGenerator("PXVerticalBristleGenerator", 31, { { "bristleDensity", 9 } })->stamp();
    // A cell is 56.9 wide, so the column spans about 227.6 to 284.4. The probes at 219 and 292
    // stand more than 7 pixels outside, beyond the reach of the softening.
    double cellWidth = 512.0 / 9;
    for (int y = 0; y < 512; y += 7) {
        EXPECT_EQ(column->at(int(256 - cellWidth / 2) - 8, y), 0) << y;
        EXPECT_EQ(column->at(int(256 + cellWidth / 2) + 8, y), 0) << y;
    }
}

TEST(PXStampGenerator, LinesAndRingsKeepClearOfTheEdges)
{
    for (auto [kind, values] : std::vector<std::pair<const char*, std::vector<std::pair<const char*, float>>>> {
             { "PXCirclesGenerator", { { "density", 6 } } },
             { "PXCrossHatchGenerator", { { "density", 6 }, { "deviation", 0.7f } } } }) {
        // Line and ring positions depend on the seed, so several seeds are tried.
        for (uint32_t seed : { 1u, 2u, 3u })
            EXPECT_TRUE(edgesAreBlack(*makeGenerator(kind, seed, values)->stamp())) << kind << " seed " << seed;
    }
    // Without deviation, hatching lines sit on the 73-pixel grid.
    auto grid = makeGenerator("PXCrossHatchGenerator", 81, { { "density", 6 }, { "deviation", 0 } })->stamp();
    // Six lines make seven gaps of 73.14 pixels, which puts the lines near 73, 146, 219 and so on.
    double spacing = 512.0 / 7;
    for (int k = 1; k <= 6; ++k) {
        int line = int(k * spacing);
        // Row 36 is midway between two horizontal lines, so grey here must come from the vertical
        // line. The next check swaps the coordinates and does the same for the horizontal one.
        EXPECT_GT(grid->at(line, int(spacing / 2)), 0) << k;
        EXPECT_GT(grid->at(int(spacing / 2), line), 0) << k;
    }
    // Halfway between lines in both directions nothing may be drawn.
    EXPECT_EQ(grid->at(int(spacing / 2), int(spacing / 2)), 0);
}

// A contact sheet of every case's stamp, for people to look at.
TEST(PXStampGenerator, ContactSheetArtifact)
{
    // Sixteen kinds fill a grid of 4 × 4 cells, 512 pixels on a side. A seventeenth entry would
    // start at row 512, past the end of the surface, so the sheet must grow with the list.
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
    // Cairo requires a flush before its pixels are touched directly, and a mark-dirty call after,
    // so that drawing and cached copies agree with the memory.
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
                // The stride counts bytes, so the row offset is added to the byte pointer before
                // the cast and the column is then counted in 32-bit pixels. Repeating the grey in
                // red, green and blue keeps it neutral; RGB24 leaves the top byte unused.
                reinterpret_cast<uint32_t*>(data + static_cast<size_t>(oy + y) * stride)[ox + x] = (g << 16) | (g << 8) | g;
            }
        }
    }
    cairo_surface_mark_dirty(sheet);
    // The test fails if the file cannot be written; how the stamps look is not compared with
    // anything.
    EXPECT_EQ(cairo_surface_write_to_png(sheet, testsupport::artifactPath("stamp-kinds.png").c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(sheet);
}

TEST(PXStampGenerator, FreshGeneratorsWithoutACountDrawNothing)
{
    for (auto kind : { "PXMosaicGenerator", "PXSquareBristleGenerator", "PXVerticalBristleGenerator", "PXZigZagGenerator",
             "PXCrossHatchGenerator", "PXCirclesGenerator", "PXSpiralGenerator" }) {
        // Goes round makeGenerator so that no property is set and the count keeps its initial
        // value.
        auto generator = PXStampGenerator::generatorOfKind(kind);
        EXPECT_EQ(litPixels(*generator->stamp()), 0u) << kind;
    }
    auto splat = makeGenerator("PXSplatGenerator", 3, {});
    // The splat needs no count: with its initial values it must light over 50,000 of the 262,144
    // pixels, roughly a fifth.
    EXPECT_GT(litPixels(*splat->stamp()), 50000u);
}

TEST(PXStampGenerator, SeedOnlyMattersToKindsThatUseIt)
{
    for (auto kind : { "PXRoundGenerator", "PXZigZagGenerator", "PXPolygonGenerator", "PXStarGenerator", "PXRectGenerator" }) {
        auto a = makeGenerator(kind, 1, {});
        // Randomizing comes before the copy, so whatever it changes is shared by both generators
        // and the seed is the one thing that differs.
        a->randomize();
        auto b = a->copy();
        b->setSeed(999);
        EXPECT_FALSE(a->canRandomize()) << kind;
        EXPECT_EQ(*a->stamp(), *b->stamp()) << kind;
    }
    auto mosaic = makeGenerator("PXMosaicGenerator", 1, { { "density", 5 }, { "deviation", 1 } });
    auto first = mosaic->stamp();
    mosaic->resetSeed();
    // The new seed may happen to be 1 again, and the same seed draws the same stamp, so the
    // comparison is skipped then.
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
    // The position matters as well as the presence: density comes first in the list.
    EXPECT_EQ(properties[0], crossHatch->property("density"));
    // An unknown name gives null, which is what makeGenerator tests for.
    EXPECT_FALSE(PXStampGenerator::generatorOfKind("PXNoSuchGenerator"));
}

TEST(PXStampGenerator, RandomRectStaysInsideAndSplatKeepsSixteenAnchors)
{
    auto generator = makeGenerator("PXSplatGenerator", 5, {});
    PXRandom random(77);
    for (int i = 0; i < 500; ++i) {
        // Fractions of 0.2 to 1.0 are asked for. The bounds allow a thousandth of a pixel for
        // float rounding, which matters most when a square nearly fills the stamp.
        gfx::Rect square = generator->randomRect(random, 0.2f, 1.0f);
        ASSERT_GE(square.origin.x, -1e-3);
        ASSERT_GE(square.origin.y, -1e-3);
        ASSERT_LE(square.origin.x + square.size.width, 512 + 1e-3);
        ASSERT_LE(square.origin.y + square.size.height, 512 + 1e-3);
    }
    // Two sources with the same seed stay in step as long as equally many numbers are drawn from
    // each. The splat takes 32 from one, two per anchor, and the loop takes 32 from the other, so
    // their next numbers must agree. A change in that count would shift all later random values
    // and so alter seeded stamps.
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
    // Pointers are compared, not pixels: the same hardness must return the very same image, and
    // another hardness a different one.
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
    // The exact text pins the order of the keys and the short form of numbers: 0.3f is written as
    // 0.3, not with its full float digits.
    EXPECT_EQ(coder.json(), R"({"type":"PXMosaicGenerator","seed":77,"size":{"type":"size","w":512,"h":512},"blurRadius":0,"density":12,"deviation":0.3})");
    auto read = PXJSONCoder().decodeJSON(coder.jsonData()).objectAs<PXStampGenerator>();
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, *generator);

    // Here the values sit one level deeper, as objects inside a "properties" map, instead of
    // beside the seed. Both layouts must load to the same kind of generator.
    std::string legacy = R"({"type":"PXMosaicGenerator","seed":5,"size":{"type":"size","w":512,"h":512},"blurRadius":0,)"
                         R"("properties":{"density":{"type":"PXProperty","min":2,"max":50,"value":9},"deviation":{"type":"PXProperty","min":0,"max":1,"value":0.5}}})";
    auto old = PXJSONCoder().decodeJSON(PXBytes(legacy.begin(), legacy.end())).objectAs<PXStampGenerator>();
    ASSERT_TRUE(old);
    EXPECT_EQ(old->valueOf("density"), 9);
    EXPECT_EQ(old->valueOf("deviation"), 0.5f);
}

TEST(PXStampGenerator, ImplausibleStoredSizesDrawAtTheStandardSize)
{
    // Drawing at the stored size would need 10,000,000,000 pixels, so a size read from a document
    // must not be used unchecked.
    std::string json = R"({"type":"PXRoundGenerator","seed":5,"size":{"type":"size","w":100000,"h":100000},"hardness":0.5})";
    auto generator = PXJSONCoder().decodeJSON(PXBytes(json.begin(), json.end())).objectAs<PXStampGenerator>();
    ASSERT_TRUE(generator);
    EXPECT_EQ(generator->stamp()->width, 512);
    // The small stamp is 64 points wide, so its pixel width follows the screen scale instead of
    // being fixed.
    EXPECT_EQ(generator->smallStamp()->width, static_cast<int>(64 * PXStampGenerator::mainScreenScale()));
    auto preview = generator->bigPreview();
    EXPECT_EQ(preview.pixelWidth(), 512);
    // In the preview the stamp's white becomes opaque white and its black becomes fully
    // transparent, not opaque black.
    EXPECT_EQ(preview.pixelARGB(256, 256), 0xFFFFFFFFu);
    EXPECT_EQ(preview.pixelARGB(0, 0), 0u);
}
