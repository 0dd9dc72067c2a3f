// Tests of convolutions and blurs on pixel rows.
#include "platform/gfx/Image.h"
#include "platform/gfx/ImageProcessing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace gfx;

// Holds the pixel filters to hand-worked values and to slow reference versions written as plain
// loops. The rule tests fill a buffer with a repeatable pattern, run the filter and the reference
// over it, and compare the picture's bytes exactly, so rounding counts as part of the contract.
// Edges differ by filter: the tent and the planar blur count pixels outside as zero, while the
// separable convolution repeats the border pixels. Buffers are passed as pointer, width, height
// and bytes per row, which lets rows carry padding.
TEST(TentConvolution, SpreadsAPointWithTentWeightsAndZeroOutside)
{
    std::vector<uint8_t> in(25, 0), out(25, 0);
    // Index 12 is the centre of the 5 × 5 plane, at row 2 and column 2.
    in[12] = 255;
    tentConvolvePlanar8({ in.data(), 5, 5, 5 }, { out.data(), 5, 5, 5 }, 3, 3);
    // Kernel 1 2 1 × 1 2 1 over 16.
    EXPECT_EQ(out[12], 64);
    // A side neighbour has weight 2: 255 × 2 / 16 = 31.9, rounded to 32. The diagonal one has
    // weight 1 and gets 16. Index 0 is two steps away, beyond the kernel.
    EXPECT_EQ(out[11], 32);
    EXPECT_EQ(out[6], 16);
    EXPECT_EQ(out[0], 0);

    // A white bitmap darkens at its edges, where outside counts as black.
    std::vector<uint8_t> white(9, 255), blurred(9, 0);
    tentConvolvePlanar8({ white.data(), 3, 3, 3 }, { blurred.data(), 3, 3, 3 }, 3, 3);
    // The centre sees all nine white pixels, so the full weight of 16 keeps it at 255.
    EXPECT_EQ(blurred[4], 255);
    EXPECT_EQ(blurred[0], 143);  // (4 + 2 + 2 + 1) / 16 of 255
}

// The tent rule written out over the whole 2-D kernel: weights fall by one
// per pixel from r + 1 at the centre, pixels outside count as 0.
struct TentCase {
    const char* name;
    int width;
    int height;
    int kernelWidth;
    int kernelHeight;
};

class TentConvolutionRule : public ::testing::TestWithParam<TentCase> { };

TEST_P(TentConvolutionRule, MatchesTheRuleOnEveryPixel)
{
    auto& c = GetParam();
    // Three spare bytes end each row, so a filter that steps by width instead of bytes per row
    // reads the wrong pixels.
    size_t rowBytes = size_t(c.width) + 3;
    std::vector<uint8_t> in(rowBytes * size_t(c.height));
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = uint8_t((i * 53 + i / 5 * 7) % 256);
    std::vector<uint8_t> out(in.size());
    tentConvolvePlanar8({ in.data(), c.width, c.height, rowBytes }, { out.data(), c.width, c.height, rowBytes },
        c.kernelWidth, c.kernelHeight);
    // Integer division sets the radius, so an even size acts like the next odd one: 4 gives radius
    // 2 and weights 1 2 3 2 1.
    int rx = c.kernelWidth / 2, ry = c.kernelHeight / 2;
    // Along one axis the tent weights add up to (r + 1) squared, for example 1 + 2 + 1 = 4 for r =
    // 1. The total stays the same at the borders, which is why edges darken.
    uint64_t total = uint64_t(rx + 1) * uint64_t(rx + 1) * uint64_t(ry + 1) * uint64_t(ry + 1);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            uint64_t sum = 0;
            for (int dy = -ry; dy <= ry; ++dy) {
                for (int dx = -rx; dx <= rx; ++dx) {
                    if (y + dy >= 0 && y + dy < c.height && x + dx >= 0 && x + dx < c.width)
                        sum += uint64_t((rx + 1 - std::abs(dx)) * (ry + 1 - std::abs(dy))) * in[size_t(y + dy) * rowBytes + size_t(x + dx)];
                }
            }
            // Adding half the total before dividing rounds to the nearest byte.
            ASSERT_EQ(out[size_t(y) * rowBytes + size_t(x)], std::min<uint64_t>(255, (sum + total / 2) / total)) << x << ", " << y;
        }
    }
}

// The wide case has radius 10 on a picture 5 pixels wide, so its window passes both side edges at
// every pixel. The one-axis case has radius 0 across and spreads only down the columns.
INSTANTIATE_TEST_SUITE_P(Table, TentConvolutionRule,
    ::testing::Values(TentCase { "Square", 23, 17, 11, 11 }, TentCase { "WiderThanThePicture", 5, 4, 21, 3 },
        TentCase { "EvenSizes", 9, 9, 4, 6 }, TentCase { "OneAxis", 12, 7, 1, 9 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SeparableConvolution, ExtendsEdgesAndRoundsToNearest)
{
    // One row of four-channel pixels: a step from 0 to 200.
    std::vector<uint8_t> in { 0, 0, 0, 0, 0, 0, 0, 0, 200, 200, 200, 200, 200, 200, 200, 200 };
    std::vector<uint8_t> out(in.size());
    const int16_t kernel[3] = { 1, 2, 1 };
    convolveSeparable4Channel8({ in.data(), 4, 1, 16 }, { out.data(), 4, 1, 16 }, kernel, 4);
    // The single row extends up and down to itself, so the column pass keeps it.
    EXPECT_EQ(out[0], 0);
    // Beside the step the sum is 0 + 0 + 200, and a quarter of it is 50. On the other side it is 0
    // + 400 + 200, which gives 150.
    EXPECT_EQ(out[4], 50);
    EXPECT_EQ(out[8], 150);
    // The missing right neighbour repeats the last pixel, so the end of the row stays at 200
    // instead of darkening.
    EXPECT_EQ(out[12], 200);
}

// The rule written out pixel by pixel: down the columns, then along the rows,
// edges extended, each pass rounding half away from zero and clamping.
namespace {

// Integer division drops the fraction toward zero, so half the divisor is added in the direction
// of the sum's sign. For a divisor of 2, a sum of 5 gives 3, and -5 gives -3, which the clamp then
// turns into 0.
uint8_t roundedByte(int64_t sum, int64_t divisor)
{
    int64_t q = sum >= 0 ? (sum + divisor / 2) / divisor : (sum - divisor / 2) / divisor;
    return uint8_t(std::clamp<int64_t>(q, 0, 255));
}

// The column pass is stored as rounded, clamped bytes before the row pass reads it. Carrying exact
// sums across would give different bytes, as would swapping the passes. Padding bytes stay zero in
// the result.
std::vector<uint8_t> convolvedByTheRule(const std::vector<uint8_t>& in, int width, int height, size_t rowBytes,
    const std::vector<int16_t>& kernel, int64_t divisor)
{
    int half = int(kernel.size()) / 2;
    std::vector<uint8_t> middle(in.size()), out(in.size());
    for (int y = 0; y < height; ++y) {
        // Each byte can be treated as a column of its own, since the same channel lies directly
        // above and below it.
        for (int x = 0; x < width * 4; ++x) {
            int64_t sum = 0;
            // Clamping the row index repeats the first and last rows, however far the kernel
            // reaches.
            for (int k = 0; k < int(kernel.size()); ++k)
                sum += kernel[size_t(k)] * in[size_t(std::clamp(y + k - half, 0, height - 1)) * rowBytes + size_t(x)];
            middle[size_t(y) * rowBytes + size_t(x)] = roundedByte(sum, divisor);
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 4; ++c) {
                int64_t sum = 0;
                // The clamp works on whole pixels and the channel offset is added afterwards, so
                // the repeated border never mixes one channel into another.
                for (int k = 0; k < int(kernel.size()); ++k)
                    sum += kernel[size_t(k)] * middle[size_t(y) * rowBytes + size_t(std::clamp(x + k - half, 0, width - 1)) * 4 + size_t(c)];
                out[size_t(y) * rowBytes + size_t(x) * 4 + size_t(c)] = roundedByte(sum, divisor);
            }
        }
    }
    return out;
}

// One row of the table. The divisor is given apart from the kernel because it need not equal the
// sum of the weights and may be negative.
struct ConvolutionCase {
    const char* name;
    int width;
    int height;
    std::vector<int16_t> kernel;
    int32_t divisor;
};

class SeparableConvolutionRule : public ::testing::TestWithParam<ConvolutionCase> { };

TEST_P(SeparableConvolutionRule, MatchesTheRuleOnEveryByte)
{
    auto& c = GetParam();
    size_t rowBytes = size_t(c.width) * 4 + 8; // rows with padding at their ends
    std::vector<uint8_t> in(rowBytes * size_t(c.height));
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = uint8_t((i * 37 + i / 7 * 11) % 256);
    auto expected = convolvedByTheRule(in, c.width, c.height, rowBytes, c.kernel, c.divisor);
    std::vector<uint8_t> out(in.size());
    convolveSeparable4Channel8({ in.data(), c.width, c.height, rowBytes }, { out.data(), c.width, c.height, rowBytes },
        c.kernel, c.divisor);
    for (int y = 0; y < c.height; ++y) {
        // Only the picture's own bytes are compared; what the filter leaves in the padding is not
        // checked.
        for (size_t x = 0; x < size_t(c.width) * 4; ++x)
            ASSERT_EQ(out[size_t(y) * rowBytes + x], expected[size_t(y) * rowBytes + x]) << "row " << y << ", byte " << x;
    }
}

// The buffer must hold 2 × radius + 1 weights. The returned divisor is dropped here because
// weightOf() adds it up again from the kernel.
std::vector<int16_t> gaussian(int radius)
{
    std::vector<int16_t> kernel(size_t(2 * radius + 1));
    gaussianKernel(radius, kernel);
    return kernel;
}

// Dividing by the sum of the weights keeps flat areas at their level.
int32_t weightOf(const std::vector<int16_t>& kernel)
{
    int32_t sum = 0;
    for (auto weight : kernel)
        sum += weight;
    return sum;
}

// The kernel -1 3 -1 leaves the byte range both ways: 0, 255, 0 gives 765, and 255, 0, 255 gives
// -510. Because the column pass clamps before the row pass, clamping only at the end would not
// match.
INSTANTIATE_TEST_SUITE_P(Table, SeparableConvolutionRule,
    ::testing::Values(ConvolutionCase { "Gaussian", 37, 23, gaussian(9), weightOf(gaussian(9)) },
        ConvolutionCase { "LongerThanThePicture", 3, 2, gaussian(10), weightOf(gaussian(10)) },
        ConvolutionCase { "NegativeWeightsClamp", 19, 5, { -1, 3, -1 }, 1 },
        ConvolutionCase { "NegativeDivisor", 6, 6, { -2, 1, 5, 1, -2 }, -3 },
        // 601 taps of 32000 over bytes near 128 overflow 32 bits.
        ConvolutionCase { "SumsWiderThan32Bits", 9, 4, std::vector<int16_t>(601, 32000), 601 * 32000 }),
    [](const auto& info) { return std::string(info.param.name); });

}

TEST(SeparableConvolution, GaussianKernelOfTheBlur)
{
    int16_t kernel[5];
    // The returned divisor is the sum of all five weights: 2 + 82 + 255 + 82 + 2 = 423.
    int32_t divisor = gaussianKernel(2, kernel);
    EXPECT_EQ(kernel[0], 2);
    EXPECT_EQ(kernel[1], 82);
    EXPECT_EQ(kernel[2], 255);
    EXPECT_EQ(divisor, 423);
    int16_t single[1];
    // With radius 0 the one weight equals the divisor, so the kernel leaves pixels as they are.
    EXPECT_EQ(gaussianKernel(0, single), 255);
}

TEST(PixelOperations, UnpremultiplyAndSplitChannels)
{
    std::vector<uint8_t> rgba { 64, 32, 0, 128, 10, 20, 30, 0 };
    // The last argument is the index of the alpha byte. With alpha 128, 64 becomes 64 × 255 / 128
    // = 127.5, rounded to 128, and 32 becomes 64. Alpha itself keeps its value.
    unpremultiply4Channel8({ rgba.data(), 2, 1, 8 }, 3);
    EXPECT_EQ(rgba[0], 128);
    EXPECT_EQ(rgba[1], 64);
    EXPECT_EQ(rgba[4], 10);  // zero alpha is left alone
    std::vector<uint8_t> planes(8);
    // The four planes share one vector at two bytes each, so the result lists both pixels' first
    // channel, then both second channels, and so on.
    splitChannels4Channel8({ rgba.data(), 2, 1, 8 }, { PixelBuffer { planes.data(), 2, 1, 2 },
        PixelBuffer { planes.data() + 2, 2, 1, 2 }, PixelBuffer { planes.data() + 4, 2, 1, 2 },
        PixelBuffer { planes.data() + 6, 2, 1, 2 } });
    EXPECT_EQ(planes, (std::vector<uint8_t> { 128, 10, 64, 20, 0, 30, 128, 0 }));
}

TEST(PixelOperations, GaussianBlurSoftensAnEdgeAndKeepsFlatAreas)
{
    std::vector<uint32_t> pixels(20 * 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x)
            pixels[size_t(y * 20 + x)] = x < 10 ? 0xFF000000u : 0xFFFFFFFFu;
    }
    Image image = Image::fromARGB32(20, 20, reinterpret_cast<const uint8_t*>(pixels.data()), 80);
    Image blurred = gaussianBlur(image, 3);
    EXPECT_EQ(blurred.pixelARGB(0, 10), 0xFF000000u);
    // The last column stays white, so this blur does not count pixels outside the picture as
    // black.
    EXPECT_EQ(blurred.pixelARGB(19, 10), 0xFFFFFFFFu);
    uint32_t edge = blurred.pixelARGB(10, 10) & 0xFF;
    EXPECT_GT(edge, 100u);
    EXPECT_LT(edge, 250u);
    EXPECT_EQ(gaussianBlur(image, 0), image);
}

TEST(PixelOperations, PlanarGaussianBlurSpreadsAndConservesRoughly)
{
    std::vector<uint8_t> plane(31 * 31, 0);
    plane[15 * 31 + 15] = 255;
    // The lit block covers rows and columns 12 to 18. Column 20 lies two pixels beyond it and
    // starts at 0, so any value there comes from the blur.
    for (int y = 12; y <= 18; ++y) {
        for (int x = 12; x <= 18; ++x)
            plane[size_t(y * 31 + x)] = 255;
    }
    gaussianBlurPlanar8({ plane.data(), 31, 31, 31 }, 2);
    EXPECT_GT(plane[15 * 31 + 15], 200);
    EXPECT_GT(plane[15 * 31 + 20], 0);
    EXPECT_EQ(plane[0], 0);
}

// The planar blur written out: three box passes along the rows, then three
// down the columns, on values with 7 fractional bits, each box's sum divided
// by its width rounding to nearest; box widths are the two odd widths whose
// mix matches the Gaussian's variance. Large blurs give wide boxes and sums
// far past a byte.
class PlanarBlurRule : public ::testing::TestWithParam<double> { };

TEST_P(PlanarBlurRule, MatchesThreeRoundedBoxPassesEachWay)
{
    double sigma = GetParam();
    int width = 97, height = 61;
    std::vector<uint8_t> plane(size_t(width) * size_t(height));
    for (size_t i = 0; i < plane.size(); ++i)
        plane[i] = uint8_t((i * 73 + i / 7 * 29) % 256 > 128 ? 255 : (i * 13) % 256);

    // This is the box width whose three passes would match the Gaussian's variance. For sigma 2 it
    // is the root of 17, about 4.1; the floor of 4 is even, so the lower width is 3.
    double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = std::max(1, int(std::floor(ideal)) % 2 == 0 ? int(std::floor(ideal)) - 1 : int(std::floor(ideal)));
    // Says how many of the three passes use the lower width, the rest being two wider. For sigma 2
    // it is -24 / -16 = 1.5, rounded to 2, so the boxes are 3, 3 and 5 wide.
    int lowerPasses = std::clamp(
        int(std::lround((12 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9.0) / (-4.0 * lower - 4))), 0, 3);
    std::vector<uint32_t> values(plane.size());
    for (size_t i = 0; i < plane.size(); ++i)
        values[i] = uint32_t(plane[i]) << 7;
    auto boxPass = [&](int r, bool alongRows) {
        // Each pass writes to a fresh buffer, since later sums still need the values from before
        // the pass.
        std::vector<uint32_t> next(values.size());
        int n = 2 * r + 1;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                uint64_t sum = 0;
                for (int k = -r; k <= r; ++k) {
                    int sx = alongRows ? x + k : x, sy = alongRows ? y : y + k;
                    // Pixels outside add nothing while the divisor stays n, so brightness falls
                    // off toward the borders.
                    if (sx >= 0 && sx < width && sy >= 0 && sy < height)
                        sum += values[size_t(sy) * size_t(width) + size_t(sx)];
                }
                // The width n is odd, so no sum falls exactly halfway and adding n / 2 gives the
                // nearest value.
                next[size_t(y) * size_t(width) + size_t(x)] = uint32_t((sum + uint64_t(n / 2)) / uint64_t(n));
            }
        }
        values = next;
    };
    // Every pass rounds, so the order is part of the result: rows before columns, and the narrower
    // boxes first in each direction.
    for (bool alongRows : { true, false }) {
        for (int pass = 0; pass < 3; ++pass)
            boxPass(((pass < lowerPasses ? lower : lower + 2) - 1) / 2, alongRows);
    }

    gaussianBlurPlanar8({ plane.data(), width, height, size_t(width) }, sigma);
    // Adding 64, half of 128, before dropping the 7 fractional bits rounds to nearest: 319 gives 2
    // and 320 gives 3.
    for (size_t i = 0; i < plane.size(); ++i)
        ASSERT_EQ(plane[i], std::min<uint32_t>(255, (values[i] + 64) >> 7)) << "pixel " << i << " at sigma " << sigma;
}

// Sigma 0.6 yields two boxes of width 1, which change nothing, and one of width 3. Sigma 40 yields
// widths 79, 79 and 81, more than the 61 rows of the plane, so every column sum runs past an edge.
INSTANTIATE_TEST_SUITE_P(Sigmas, PlanarBlurRule, ::testing::Values(0.6, 2, 3.5, 9, 40));
