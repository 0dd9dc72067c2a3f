// Tests of the engine's image utilities: resizing, aspect fit and fill.
#include "painting/model/PXArrayAdditions.h"
#include "painting/render/PXImageUtilities.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "tests/platform/gl/GLTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>

using namespace px;

namespace {

// Builds small pictures from flat ARGB colours, passes them through the image functions and reads
// back sizes and a few pixels. Giving each half or quadrant its own colour makes a wrong turn,
// mirror or offset visible in a single corner pixel. Orientations and fill offsets run from
// tables, with the expected corners beside each case. The remaining tests cover loading, JPEG,
// colours, blur, text order and array helpers, and one of them needs a live GL context.
gfx::Image solid(int width, int height, uint32_t argb)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, argb);
    return gfx::Image::fromARGB32(width, height, reinterpret_cast<const uint8_t*>(pixels.data()), static_cast<size_t>(width) * 4);
}

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00, kWhite = 0xFFFFFFFF;

// Stored pixels in four coloured quadrants: red, blue over green, white.
gfx::Image quadrants(int width, int height, gfx::ImageOrientation orientation = gfx::ImageOrientation::Up)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The split is made in stored pixels, before any orientation applies: in an 8 × 4
            // picture, right starts at x = 4 and bottom at y = 2.
            bool right = x >= width / 2, bottom = y >= height / 2;
            pixels[static_cast<size_t>(y * width + x)] = bottom ? (right ? kWhite : kGreen) : (right ? kBlue : kRed);
        }
    }
    return gfx::Image::fromARGB32(width, height, reinterpret_cast<const uint8_t*>(pixels.data()),
        static_cast<size_t>(width) * 4, gfx::AlphaInfo::PremultipliedFirst, 1, orientation);
}

// Two halves: `first` left (or top) and `second` right (or bottom).
gfx::Image halves(int width, int height, bool sideBySide, uint32_t first, uint32_t second)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y * width + x)] = (sideBySide ? x < width / 2 : y < height / 2) ? first : second;
    }
    return gfx::Image::fromARGB32(width, height, reinterpret_cast<const uint8_t*>(pixels.data()), static_cast<size_t>(width) * 4);
}

// Returns top-left, top-right, bottom-left, bottom-right, the order used in the orientation table.
// The image must not be empty, or the last column and row would be -1.
std::array<uint32_t, 4> corners(const gfx::Image& image)
{
    int right = image.pixelWidth() - 1, bottom = image.pixelHeight() - 1;
    return { image.pixelARGB(0, 0), image.pixelARGB(right, 0), image.pixelARGB(0, bottom), image.pixelARGB(right, bottom) };
}

}

struct OrientationCase {
    gfx::ImageOrientation orientation;
    std::array<uint32_t, 4> uprightCorners; // top-left, top-right, bottom-left, bottom-right
};

class PXImageResize : public ::testing::TestWithParam<OrientationCase> { };

// Every orientation, mirrored ones included, comes out upright and of the
// upright shape, so quarter turns do not squash the picture.
TEST_P(PXImageResize, DrawsThePictureUpright)
{
    auto image = quadrants(8, 4, GetParam().orientation);
    // size() already follows the orientation: for a quarter turn the 8 × 4 stored pixels report 4
    // × 8.
    gfx::Size upright = image.size();
    auto resized = resize(image, upright);
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized.size(), upright);
    EXPECT_EQ(resized.orientation(), gfx::ImageOrientation::Up);
    EXPECT_EQ(corners(resized), GetParam().uprightCorners);
}

// Right, for example, turns the stored picture clockwise: green moves from bottom-left to top-left
// and red from top-left to top-right. LeftMirrored only swaps the top-right and bottom-left
// corners.
INSTANTIATE_TEST_SUITE_P(Orientations, PXImageResize, ::testing::Values(
    OrientationCase { gfx::ImageOrientation::Up, { kRed, kBlue, kGreen, kWhite } },
    OrientationCase { gfx::ImageOrientation::Down, { kWhite, kGreen, kBlue, kRed } },
    OrientationCase { gfx::ImageOrientation::Left, { kBlue, kWhite, kRed, kGreen } },
    OrientationCase { gfx::ImageOrientation::Right, { kGreen, kRed, kWhite, kBlue } },
    OrientationCase { gfx::ImageOrientation::UpMirrored, { kBlue, kRed, kWhite, kGreen } },
    OrientationCase { gfx::ImageOrientation::DownMirrored, { kGreen, kWhite, kRed, kBlue } },
    OrientationCase { gfx::ImageOrientation::LeftMirrored, { kRed, kGreen, kBlue, kWhite } },
    OrientationCase { gfx::ImageOrientation::RightMirrored, { kWhite, kBlue, kGreen, kRed } }));

TEST(PXImageUtilities, ResizeTruncatesToWholePixelsAtScaleOne)
{
    // At scale 2 the picture measures 4 × 2 points, yet the result is at scale 1, so the size
    // asked for is in pixels whatever the source's scale.
    auto image = quadrants(8, 4).withScale(2);
    auto resized = resize(image, { 10.9, 5.2 });
    EXPECT_EQ(resized.scale(), 1);
    EXPECT_EQ(resized.pixelWidth(), 10);
    EXPECT_EQ(resized.pixelHeight(), 5);
    // A width of 0.5 truncates to 0, and the result is an empty image.
    EXPECT_FALSE(resize(image, { 0.5, 10 }));
}

TEST(PXImageUtilities, AspectFitKeepsTheShapeInsideTheBox)
{
    // The tighter side sets the factor: 30 / 40 = 0.75 turns 40 × 20 into 30 × 15.
    EXPECT_EQ(aspectFit(solid(40, 20, kRed), { 30, 30 }).size(), gfx::Size(30, 15));
    EXPECT_EQ(aspectFit(solid(20, 40, kRed), { 30, 30 }).size(), gfx::Size(15, 30));
    // A quarter-turned picture is fitted by its upright shape.
    EXPECT_EQ(aspectFit(quadrants(40, 20, gfx::ImageOrientation::Right), { 30, 30 }).size(), gfx::Size(15, 30));
}

// One position of the window over a two-coloured picture. Two opposite corners are enough, since
// the colour changes along just one axis.
struct FillCase {
    bool sideBySide; // the picture overflows horizontally when true
    double offset;
    uint32_t nearCorner; // top-left of the result
    uint32_t farCorner;  // bottom-right of the result
};

class PXImageAspectFill : public ::testing::TestWithParam<FillCase> { };

// A 40 × 20 (or 20 × 40) picture, one colour per half, filling a 20 × 20
// square: centred it shows both halves; the offset slides the window along
// the axis that overflows.
TEST_P(PXImageAspectFill, CoversAndSlidesAlongTheOverflow)
{
    auto& param = GetParam();
    auto image = param.sideBySide ? halves(40, 20, true, kRed, kBlue) : halves(20, 40, false, kRed, kBlue);
    auto filled = aspectFill(image, { 20, 20 }, param.offset);
    ASSERT_EQ(filled.size(), gfx::Size(20, 20));
    EXPECT_EQ(filled.pixelARGB(0, 0), param.nearCorner);
    EXPECT_EQ(filled.pixelARGB(19, 19), param.farCorner);
}

// The overflow is 40 - 20 = 20, so the centred window covers 10 to 30 and the colours meet at 20.
// An offset of 10 moves it to 20–40, all blue, and -10 to 0–20, all red. These are the farthest
// offsets that still cover the square.
INSTANTIATE_TEST_SUITE_P(Offsets, PXImageAspectFill, ::testing::Values(
    FillCase { true, 0, kRed, kBlue },
    FillCase { true, 10, kBlue, kBlue },
    FillCase { true, -10, kRed, kRed },
    FillCase { false, 0, kRed, kBlue },
    FillCase { false, 10, kBlue, kBlue },
    FillCase { false, -10, kRed, kRed }));

TEST(PXImageUtilities, AspectFillScalesUpASmallPicture)
{
    // The height needs the larger factor, 20 / 2 = 10 against 20 / 4 = 5, giving 40 × 20. The
    // colours then meet at column 10 of the result, and the samples at 2 and 17 stay clear of any
    // blending there.
    auto filled = aspectFill(halves(4, 2, true, kRed, kBlue), { 20, 20 });
    ASSERT_EQ(filled.size(), gfx::Size(20, 20));
    EXPECT_EQ(filled.pixelARGB(2, 10), kRed);
    EXPECT_EQ(filled.pixelARGB(17, 10), kBlue);
}

TEST(PXImageUtilities, DrawToFillRectCoversTheRectCentredWithoutClipping)
{
    gfx::ImageContext target({ 40, 40 }, false, 1);
    drawToFillRect(halves(40, 20, true, kRed, kBlue), target.context(), { 10, 10, 20, 20 });
    auto drawn = target.image();
    // Scale 1: the 40-wide picture sits centred on the 20-wide rect, spilling 10 each side.
    EXPECT_EQ(drawn.pixelARGB(1, 15), kRed);
    EXPECT_EQ(drawn.pixelARGB(38, 25), kBlue);
    // The picture is exactly as tall as the rect, so the rows above 10 and below 30 stay
    // transparent.
    EXPECT_EQ(drawn.pixelARGB(20, 5), 0u);
    EXPECT_EQ(drawn.pixelARGB(20, 35), 0u);
}

TEST(PXImageUtilities, LoadersAndCopiesHoldTheirOwnDecodedPixels)
{
    auto original = quadrants(8, 4);
    auto png = original.pngData();
    auto fromData = fastImageWithData(png);
    ASSERT_TRUE(fromData);
    EXPECT_EQ(corners(fromData), corners(original));

    auto path = testsupport::artifactPath("fast-loader.png");
    // The stream is a temporary, so it's flushed and closed at the end of this statement, before
    // the loader opens the file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    auto fromFile = fastImageWithContentsOfFile(path);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(corners(fromFile), corners(original));
    // Three stray bytes are no known image format and give an empty image.
    EXPECT_FALSE(fastImageWithData(std::vector<uint8_t> { 1, 2, 3 }));

    auto copy = deepCopy(original);
    // The pixels are the same, as the corners below show, so images compare by identity; the next
    // check makes sure the buffers differ too.
    EXPECT_NE(copy, original);
    EXPECT_NE(copy.bytes().data(), original.bytes().data());
    EXPECT_EQ(corners(copy), corners(original));
}

TEST(PXImageUtilities, JPEGifyGivesTheJPEGRoundTrip)
{
    auto image = solid(16, 16, 0xFF3366CC).withScale(2);
    auto jpeg = JPEGify(image, 0.9);
    ASSERT_TRUE(jpeg);
    // 16 pixels at scale 2 are 8 points. JPEG data knows nothing of that scale, so the function
    // has to put it back for the sizes to match.
    EXPECT_EQ(jpeg.size(), image.size());
    EXPECT_FALSE(jpeg.hasAlpha());
    uint32_t pixel = jpeg.pixelARGB(5, 5);
    // JPEG is lossy even for a flat colour, hence a tolerance of 4 in each channel.
    EXPECT_NEAR(int((pixel >> 16) & 0xFF), 0x33, 4);
    EXPECT_NEAR(int((pixel >> 8) & 0xFF), 0x66, 4);
    EXPECT_NEAR(int(pixel & 0xFF), 0xCC, 4);
    // A fine pattern loses detail at the lowest quality.
    std::vector<uint32_t> stripes(64 * 64);
    for (size_t i = 0; i < stripes.size(); ++i)
        stripes[i] = (i % 2) ? kWhite : 0xFF000000;
    auto striped = gfx::Image::fromARGB32(64, 64, reinterpret_cast<const uint8_t*>(stripes.data()), 256);
    EXPECT_NE(JPEGify(striped, 0).pixelARGB(10, 10), kWhite);
    EXPECT_FALSE(JPEGify(gfx::Image {}, 1));
}

TEST(PXImageUtilities, ColourAccessorsReadTheComponents)
{
    auto blueColour = gfx::Color::rgb(0, 0, 1, 0.25);
    // Hue is a fraction of the full circle, not degrees: blue at 240° is about 0.667.
    EXPECT_FLOAT_EQ(hue(blueColour), 240.0f / 360.0f);
    EXPECT_FLOAT_EQ(saturation(blueColour), 1);
    EXPECT_FLOAT_EQ(brightness(blueColour), 1);
    EXPECT_FLOAT_EQ(red(blueColour), 0);
    EXPECT_FLOAT_EQ(blue(blueColour), 1);
    EXPECT_FLOAT_EQ(alpha(blueColour), 0.25f);
    // A grey has one level and an alpha. The accessors must spread that level over red and green,
    // and report hue 0 because a grey has none.
    auto grey = gfx::Color::grey(0.4, 0.5);
    EXPECT_FLOAT_EQ(red(grey), 0.4f);
    EXPECT_FLOAT_EQ(green(grey), 0.4f);
    EXPECT_FLOAT_EQ(hue(grey), 0);
    EXPECT_FLOAT_EQ(brightness(grey), 0.4f);
    EXPECT_FLOAT_EQ(alpha(grey), 0.5f);
}

// Supplies the GL context that the attribute calls below need.
class PXImageUtilitiesGL : public gltest::ContextTest { };

TEST_F(PXImageUtilitiesGL, OpenGLSetMakesTheColourTheAttributesConstantValue)
{
    // Alpha is 0.5, yet the colour channels come back unchanged, so they are not multiplied by it.
    openGLSet(gfx::Color::rgb(0.25, 0.5, 0.75, 0.5), 3);
    GLfloat value[4] {};
    // Reads the constant that vertices receive for attribute 3 while no array is enabled for it.
    glGetVertexAttribfv(3, GL_CURRENT_VERTEX_ATTRIB, value);
    EXPECT_FLOAT_EQ(value[0], 0.25f);
    EXPECT_FLOAT_EQ(value[1], 0.5f);
    EXPECT_FLOAT_EQ(value[2], 0.75f);
    EXPECT_FLOAT_EQ(value[3], 0.5f);
}

TEST(PXImageUtilities, DownsampleKeepsTheAspectAndSmallUprightImages)
{
    // The longer side shrinks to 100 and the other by the same factor: 100 / 400 = 0.25 takes 300
    // to 75.
    EXPECT_EQ(downsampleWithMaxDimension(solid(400, 300, 0xFF00FF00), 100).size(), gfx::Size(100, 75));
    EXPECT_EQ(downsampleWithMaxDimension(solid(300, 400, 0xFF00FF00), 100).size(), gfx::Size(75, 100));
    auto small = solid(80, 60, 0xFF00FF00);
    // Already within the limit, so the very same image comes back and not a redrawn copy.
    EXPECT_EQ(downsampleWithMaxDimension(small, 100), small);
}

TEST(PXImageUtilities, AlphaTestsLookAtThePixels)
{
    auto opaque = solid(4, 4, 0xFF336699);
    // The pixel format has an alpha channel, which is enough for hasAlpha. reallyHasAlpha also
    // needs a pixel that isn't fully opaque.
    EXPECT_TRUE(hasAlpha(opaque));
    EXPECT_FALSE(reallyHasAlpha(opaque));
    EXPECT_TRUE(reallyHasAlpha(solid(4, 4, 0x80000000)));
}

TEST(PXImageUtilities, RotationCropAndBlurSizes)
{
    auto image = solid(40, 20, 0xFFFF0000);
    // The argument counts quarter turns, so an odd number swaps width and height and 2 keeps them.
    EXPECT_EQ(rotatedImage(image, 1).size(), gfx::Size(20, 40));
    EXPECT_EQ(rotatedImage(image, 2).size(), gfx::Size(40, 20));
    EXPECT_EQ(cropImage(image, { 5, 5, 10, 8 }).size(), gfx::Size(10, 8));
    EXPECT_EQ(gaussBlurKernel({ 200, 100 }, 0.5f).size(), 5u);
    // Without blur the kernel is a single weight, which is why the gaussBlur call below leaves the
    // pixel as it was.
    EXPECT_EQ(gaussBlurKernel({ 200, 100 }, 0).size(), 1u);
    auto blurred = gaussBlur(image, 0);
    EXPECT_EQ(blurred.pixelARGB(10, 10), image.pixelARGB(10, 10));
}

TEST(PXImageUtilities, ColoursAndNumericText)
{
    EXPECT_EQ(randomColor(false).alpha(), 1);
    // The colour is random, so only its limits can be checked: a random alpha never drops below
    // one half.
    double alpha = randomColor(true).alpha();
    EXPECT_GE(alpha, 0.5);
    EXPECT_LE(alpha, 1);
    auto grey = getHueSaturationBrightness(gfx::Color::grey(0.4));
    EXPECT_EQ(grey.hue, 0);
    EXPECT_EQ(grey.saturation, 0);
    EXPECT_FLOAT_EQ(grey.brightness, 0.4f);
    // Runs of digits compare as numbers, 2 before 10. Plain character order would put "10" first.
    EXPECT_LT(compareNumeric("Painting 2", "Painting 10"), 0);
    EXPECT_LT(compareNumeric("name9", "name10"), 0);
    EXPECT_EQ(compareNumeric("same", "same"), 0);
}

TEST(PXArrayAdditions, MapFilterNeighboursAndReplicas)
{
    std::vector<int> numbers { 1, 1, 2, 1 };
    // Only equal neighbours merge; the last 1 stays because a 2 stands between it and the first
    // ones.
    EXPECT_EQ(arrayByRemovingDuplicateNeighbors(numbers), (std::vector<int> { 1, 2, 1 }));
    EXPECT_EQ(map(numbers, [](int n) { return n * 2; }), (std::vector<int> { 2, 2, 4, 2 }));
    EXPECT_EQ(filter(numbers, [](int n) { return n > 1; }), (std::vector<int> { 2 }));
    auto original = std::make_shared<int>(7);
    auto copies = arrayByReplicating(original, 3, [](const std::shared_ptr<int>& p) { return std::make_shared<int>(*p); });
    ASSERT_EQ(copies.size(), 3u);
    // Compares pointers: the copying function runs for each replica, so they don't share one
    // object although their values are equal.
    EXPECT_NE(copies[0], copies[1]);
    EXPECT_EQ(*copies[2], 7);
}
