// Tests of drawing contexts and image contexts.
#include "PixelCounts.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/CurrentContext.h"
#include "platform/gfx/ImageContext.h"
#include "platform/gfx/PdfContext.h"

#include "tests/support/TestEnvironment.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>

#include <cmath>
#include <fstream>
#include <numbers>

using namespace gfx;

namespace {

// Paints small pictures through drawing contexts and reads single pixels back, mostly one on each
// side of an edge. Positions are given in points and multiplied by the context's scale, while
// pixels are counted from the top left; colours come back premultiplied, so half red reads as
// 0x80800000. Most tests set the state, draw, take image() and compare. Towards the end the same
// shadowed drawing is made twice, through the context's own calls and with Cairo inside
// drawWithEffects, and both pictures must agree exactly.
int alphaOf(uint32_t p) { return int(p >> 24); }
int redOf(uint32_t p) { return int((p >> 16) & 0xFF); }
int greenOf(uint32_t p) { return int((p >> 8) & 0xFF); }
int blueOf(uint32_t p) { return int(p & 0xFF); }

// Two rows: the top row red, the bottom row blue.
Image redOverBlue()
{
    // Two pixels to a row, so the 8 passed below is the length of one row in bytes.
    uint32_t pixels[4] = { 0xFFFF0000u, 0xFFFF0000u, 0xFF0000FFu, 0xFF0000FFu };
    return Image::fromARGB32(2, 2, reinterpret_cast<const uint8_t*>(pixels), 8);
}

}

TEST(ImageContext, DrawsInPointsAtItsScale)
{
    ImageContext image({ 10, 10 }, false, 2);
    image.context().setFillColor(Color::red());
    // At scale 2, points 1 to 3 cover pixels 2 to 5. The checks take the first and last pixel
    // inside and their neighbours outside.
    image.context().fillRect({ 1, 1, 2, 2 });
    Image result = image.image();
    EXPECT_EQ(result.pixelWidth(), 20);
    EXPECT_EQ(result.size(), (Size { 10, 10 }));
    EXPECT_EQ(result.scale(), 2);
    EXPECT_EQ(result.alphaInfo(), AlphaInfo::PremultipliedFirst);
    EXPECT_EQ(result.pixelARGB(2, 2), 0xFFFF0000u);
    EXPECT_EQ(result.pixelARGB(5, 5), 0xFFFF0000u);
    EXPECT_EQ(result.pixelARGB(1, 1), 0u);
    EXPECT_EQ(result.pixelARGB(6, 6), 0u);
}

TEST(ImageContext, OpaqueContextStartsBlackWithoutAlpha)
{
    ImageContext image({ 3, 3 }, true, 1);
    Image result = image.image();
    EXPECT_FALSE(result.hasAlpha());
    EXPECT_EQ(result.pixelARGB(1, 1), 0xFF000000u);
}

TEST(ImageContext, ImageIsASnapshot)
{
    ImageContext image({ 2, 2 }, false, 1);
    // Taken before anything is drawn, so it has to stay clear after the white fill.
    Image before = image.image();
    image.context().setFillColor(Color::white());
    image.context().fillAll();
    EXPECT_EQ(before.pixelARGB(0, 0), 0u);
    EXPECT_EQ(image.image().pixelARGB(0, 0), 0xFFFFFFFFu);
}

// Taking the image hands the bitmap over instead of copying it: it must be
// the picture image() would give, opaque or not, and stay as it was taken.
TEST(ImageContext, TakenImageIsTheDrawnPictureAndLaterDrawingLeavesItAlone)
{
    for (bool opaque : { false, true }) {
        SCOPED_TRACE(opaque ? "opaque" : "with alpha");
        ImageContext image({ 6, 4 }, opaque, 2);
        image.context().setFillColor(Color::rgb(0, 1, 0, 0.5));
        image.context().fillRect({ 1, 1, 3, 2 });
        // The copy has to come first, because takeImage() gives the bitmap away.
        Image copied = image.image();
        Image taken = image.takeImage();
        ASSERT_EQ(taken.pixelWidth(), 12);
        ASSERT_EQ(taken.pixelHeight(), 8);
        EXPECT_EQ(taken.scale(), 2);
        EXPECT_EQ(taken.hasAlpha(), !opaque);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 12; ++x)
                ASSERT_EQ(taken.pixelARGB(x, y), copied.pixelARGB(x, y)) << x << "," << y;
        // Pixel (4, 4) lies inside the rectangle, which covers pixels 2 to 7 across and 2 to 5
        // down. On an opaque context the half green is laid over black, so alpha stays full.
        EXPECT_EQ(alphaOf(taken.pixelARGB(4, 4)), opaque ? 0xFF : 0x80);

        image.context().setFillColor(Color::white());
        image.context().fillAll();
        EXPECT_EQ(taken.pixelARGB(0, 0), copied.pixelARGB(0, 0));
        // Even image() goes on giving the taken picture here, without the white fill.
        EXPECT_EQ(image.image().pixelARGB(4, 4), taken.pixelARGB(4, 4));
    }
}

struct BlendCase {
    const char* name;
    BlendMode mode;
    Color destination;
    Color source;
    // Premultiplied, in the same form as pixelARGB gives it.
    uint32_t expected;
};

class BlendModes : public ::testing::TestWithParam<BlendCase> { };

TEST_P(BlendModes, CompositeAsTheModeSays)
{
    const auto& c = GetParam();
    ImageContext image({ 4, 4 }, false, 1);
    Context& context = image.context();
    context.setFillColor(c.destination);
    context.fillAll();
    // The mode is set after the background has been laid down; a mode such as Clear would
    // otherwise spoil the destination colour as well.
    context.setBlendMode(c.mode);
    context.setFillColor(c.source);
    context.fillRect({ 1, 1, 2, 2 });
    Image result = image.image();
    uint32_t p = result.pixelARGB(1, 1);
    // Each channel may be off by one, since the modes round differently on the way to 8 bits.
    EXPECT_NEAR(alphaOf(p), alphaOf(c.expected), 1);
    EXPECT_NEAR(redOf(p), redOf(c.expected), 1);
    EXPECT_NEAR(greenOf(p), greenOf(c.expected), 1);
    EXPECT_NEAR(blueOf(p), blueOf(c.expected), 1);
    // Outside the filled rectangle the destination stays, whatever the mode.
    EXPECT_EQ(result.pixelARGB(0, 0), c.destination.premultipliedARGB32());
}

// Screen turns 0.5 and 0.5 into 1 - 0.5 × 0.5 = 0.75, about 0xC0. Exclusion is a + b - 2ab, so two
// full reds give 0 and two halves give 0.5. Copy keeps the source's own alpha, where Normal would
// mix it with the blue.
INSTANTIATE_TEST_SUITE_P(Table, BlendModes, ::testing::Values(
    BlendCase { "Normal", BlendMode::Normal, Color::rgb(0, 0, 1), Color::rgb(1, 0, 0, 0.5), 0xFF800080u },
    BlendCase { "Copy", BlendMode::Copy, Color::rgb(0, 0, 1), Color::rgb(1, 0, 0, 0.5), 0x80800000u },
    BlendCase { "Clear", BlendMode::Clear, Color::rgb(0, 0, 1), Color::rgb(1, 0, 0), 0x00000000u },
    BlendCase { "Multiply", BlendMode::Multiply, Color::rgb(0.5, 1, 1), Color::rgb(1, 0.5, 0), 0xFF808000u },
    BlendCase { "Screen", BlendMode::Screen, Color::rgb(0.5, 0, 0), Color::rgb(0.5, 0, 1), 0xFFC000FFu },
    BlendCase { "Exclusion", BlendMode::Exclusion, Color::rgb(1, 0, 0.5), Color::rgb(1, 1, 0.5), 0xFF00FF80u },
    BlendCase { "DestinationOut", BlendMode::DestinationOut, Color::rgb(0, 1, 0), Color::rgb(1, 0, 0), 0x00000000u }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Context, AlphaAppliesToEachDrawing)
{
    ImageContext image({ 2, 2 }, false, 1);
    // The alpha multiplies the colour's own, so opaque red arrives as half red, premultiplied to
    // 128.
    image.context().setAlpha(0.5);
    image.context().setFillColor(Color::red());
    image.context().fillAll();
    uint32_t p = image.image().pixelARGB(0, 0);
    EXPECT_NEAR(alphaOf(p), 128, 1);
    EXPECT_NEAR(redOf(p), 128, 1);
}

TEST(Context, SaveAndRestoreBringBackTransformColourAndClip)
{
    ImageContext image({ 10, 10 }, false, 1);
    Context& context = image.context();
    context.setFillColor(Color::red());
    context.save();
    context.translate(5, 5);
    // The clip is given in the moved space, so it covers pixels 5 and 6 each way, and fillAll
    // reaches no further.
    context.clipToRect({ 0, 0, 2, 2 });
    context.setFillColor(Color::blue());
    context.fillAll();
    context.restore();
    // One fill checks all three: with the clip still on, the transform still moved or the colour
    // still blue, pixel (0, 0) would not be red.
    context.fillRect({ 0, 0, 1, 1 });
    Image result = image.image();
    EXPECT_EQ(result.pixelARGB(0, 0), 0xFFFF0000u);
    EXPECT_EQ(result.pixelARGB(5, 5), 0xFF0000FFu);
    EXPECT_EQ(result.pixelARGB(7, 7), 0u);
    EXPECT_EQ(context.ctm(), AffineTransform::identity());
}

TEST(Context, HardShadowFallsAtItsOffsetInPointsDown)
{
    ImageContext image({ 20, 20 }, false, 2);
    Context& context = image.context();
    // No blur, so the shadow has hard edges. The object covers pixel rows 10 to 19 and its shadow
    // rows 18 to 27, which makes row 24 shadow alone.
    context.setShadow({ 0, 4 }, 0, Color::black());
    context.setFillColor(Color::red());
    context.fillRect({ 5, 5, 5, 5 });
    Image result = image.image();
    EXPECT_EQ(result.pixelARGB(15, 15), 0xFFFF0000u);       // the object
    EXPECT_EQ(result.pixelARGB(15, 24), 0xFF000000u);       // shadow below it, 4 points = 8 pixels down
    EXPECT_EQ(result.pixelARGB(15, 8), 0u);                 // nothing above
    EXPECT_EQ(result.pixelARGB(25, 15), 0u);                // nor to the side
}

TEST(Context, BlurredShadowFadesOut)
{
    ImageContext image({ 40, 40 }, false, 1);
    Context& context = image.context();
    // The square starts at pixel 10. Pixel 9 is one step outside and pixel 6 four steps, so the
    // second has to be fainter; at pixel 0 the blur has run out.
    context.setShadow({ 0, 0 }, 6, Color::black().withAlpha(0.5));
    context.setFillColor(Color::white());
    context.fillRect({ 10, 10, 20, 20 });
    Image result = image.image();
    int near = alphaOf(result.pixelARGB(9, 20));
    int farther = alphaOf(result.pixelARGB(6, 20));
    EXPECT_GT(near, 20);
    // Just outside a straight edge a blurred shadow keeps less than its full strength of 128.
    EXPECT_LT(near, 128);
    EXPECT_LT(farther, near);
    EXPECT_EQ(alphaOf(result.pixelARGB(0, 20)), 0);
    EXPECT_EQ(result.pixelARGB(20, 20), 0xFFFFFFFFu);
}

TEST(Context, ShadowOfCairoDrawingThroughDrawWithEffects)
{
    ImageContext image({ 20, 20 }, false, 1);
    Context& context = image.context();
    context.setShadow({ 3, 0 }, 0, Color::black());
    context.setFillColor(Color::green());
    // The callback sets no colour, so the context's fill colour has to be in place already. The
    // square covers columns 2 to 5 and its shadow 5 to 8, so column 8 is shadow alone.
    context.drawWithEffects([](cairo_t* cr) {
        cairo_rectangle(cr, 2, 2, 4, 4);
        cairo_fill(cr);
    });
    Image result = image.image();
    EXPECT_EQ(result.pixelARGB(3, 3), 0xFF00FF00u);
    EXPECT_EQ(result.pixelARGB(8, 3), 0xFF000000u);
}

TEST(Context, DrawImageIsUprightAndBottomUpIsFlipped)
{
    ImageContext image({ 2, 4 }, false, 1);
    // Both calls draw the same picture, one above the other: upright gives red over blue in rows 0
    // and 1, bottom-up gives blue over red in rows 2 and 3.
    image.context().drawImage(redOverBlue(), Rect { 0, 0, 2, 2 });
    image.context().drawImageBottomUp(Rect { 0, 2, 2, 2 }, redOverBlue());
    Image result = image.image();
    EXPECT_EQ(result.pixelARGB(0, 0), 0xFFFF0000u);
    EXPECT_EQ(result.pixelARGB(0, 1), 0xFF0000FFu);
    EXPECT_EQ(result.pixelARGB(0, 2), 0xFF0000FFu);
    EXPECT_EQ(result.pixelARGB(0, 3), 0xFFFF0000u);
}

TEST(Context, DrawImageAppliesOrientation)
{
    // Stored 2 × 1: red then blue. Orientation "right" shows the stored top
    // row as the right-hand column, first pixel at the top.
    uint32_t pixels[2] = { 0xFFFF0000u, 0xFF0000FFu };
    Image stored = Image::fromARGB32(2, 1, reinterpret_cast<const uint8_t*>(pixels), 8).withOrientation(ImageOrientation::Right);
    // A quarter turn swaps width and height in the size, although the stored pixels stay 2 × 1.
    ASSERT_EQ(stored.size(), (Size { 1, 2 }));
    ImageContext image(stored.size(), false, 1);
    // Without this, smoothing could mix the red and the blue at their border.
    image.context().setInterpolationQuality(InterpolationQuality::None);
    image.context().drawImage(stored, Point {});
    Image result = image.image();
    EXPECT_EQ(result.pixelARGB(0, 0), 0xFFFF0000u);
    EXPECT_EQ(result.pixelARGB(0, 1), 0xFF0000FFu);
}

TEST(Context, DrawImageAppliesTheMirroredQuarterTurns)
{
    // Stored 2 × 1: red then blue. Left-mirrored (EXIF 5) is the transpose:
    // the stored row becomes the left column, first pixel at the top;
    // right-mirrored (EXIF 7) puts the first pixel at the bottom.
    uint32_t pixels[2] = { 0xFFFF0000u, 0xFF0000FFu };
    Image stored = Image::fromARGB32(2, 1, reinterpret_cast<const uint8_t*>(pixels), 8);
    // Pairs each orientation with the colour expected at the top; the two turns must put opposite
    // ends of the stored row there.
    for (auto [orientation, top] : { std::pair { ImageOrientation::LeftMirrored, 0xFFFF0000u },
             std::pair { ImageOrientation::RightMirrored, 0xFF0000FFu } }) {
        Image turned = stored.withOrientation(orientation);
        ASSERT_EQ(turned.size(), (Size { 1, 2 }));
        ImageContext image(turned.size(), false, 1);
        image.context().setInterpolationQuality(InterpolationQuality::None);
        image.context().drawImage(turned, Point {});
        EXPECT_EQ(image.image().pixelARGB(0, 0), top) << int(orientation);
        // The lower pixel has to be the other colour, so a picture filled with one colour does not
        // pass.
        EXPECT_NE(image.image().pixelARGB(0, 1), top) << int(orientation);
    }
}

TEST(Context, TintKeepsTheShapeUpright)
{
    // Top half opaque, bottom half transparent.
    std::vector<uint32_t> pixels(4 * 4, 0);
    // The first 8 of 16 pixels are the upper two rows.
    for (int i = 0; i < 8; ++i)
        pixels[size_t(i)] = 0xFF123456u;
    Image shape = Image::fromARGB32(4, 4, reinterpret_cast<const uint8_t*>(pixels.data()), 16);
    // Tinting swaps the colour and keeps the alpha, so none of 0x123456 is left in the opaque
    // half.
    Image tinted = shape.tinted(Color::blue());
    EXPECT_EQ(tinted.pixelARGB(1, 0), 0xFF0000FFu);
    EXPECT_EQ(tinted.pixelARGB(1, 3), 0u);
    EXPECT_EQ(tinted.size(), shape.size());
    // A fully transparent picture tints to nothing.
    std::vector<uint32_t> clear(4, 0);
    Image empty = Image::fromARGB32(2, 2, reinterpret_cast<const uint8_t*>(clear.data()), 8).tinted(Color::red());
    EXPECT_TRUE(empty.reallyHasAlpha());
    EXPECT_EQ(empty.pixelARGB(0, 0), 0u);
}

TEST(Context, ClipToGreyMaskLetsWhiteThrough)
{
    // Grey mask: top row white, bottom row black. Laid bottom-up in an
    // unflipped image context, its white row covers the bottom.
    uint8_t grey[4] = { 255, 255, 0, 0 };
    Image mask = Image::fromGrey8(2, 2, grey, 2);
    ImageContext image({ 2, 2 }, false, 1);
    // White lets paint through here, the opposite of an image mask, where high samples hold it
    // back.
    image.context().clipToMask({ 0, 0, 2, 2 }, mask);
    image.context().setFillColor(Color::red());
    image.context().fillAll();
    Image result = image.image();
    EXPECT_EQ(result.pixelARGB(0, 1), 0xFFFF0000u);
    EXPECT_EQ(result.pixelARGB(0, 0), 0u);
}

TEST(Context, ImageMaskHoldsPaintBackWhereHigh)
{
    // High samples on one diagonal, so the two pixels there must end up clear and the other two
    // keep their green.
    uint8_t samples[4] = { 255, 0, 0, 255 };
    Image mask = Image::imageMask(Image::fromGrey8(2, 2, samples, 2));
    ImageContext base({ 2, 2 }, false, 1);
    base.context().setFillColor(Color::green());
    base.context().fillAll();
    Image masked = base.image().masked(mask);
    EXPECT_EQ(masked.pixelARGB(0, 0), 0u);
    EXPECT_EQ(masked.pixelARGB(1, 0), 0xFF00FF00u);
    EXPECT_EQ(masked.pixelARGB(0, 1), 0xFF00FF00u);
    EXPECT_EQ(masked.pixelARGB(1, 1), 0u);
}

TEST(Context, LinearGradientWithoutExtensionStopsAtItsEnds)
{
    ImageContext image({ 30, 1 }, false, 1);
    Gradient gradient({ Color::black(), Color::white() });
    // The gradient runs from x 10 to 20 and is not extended, so pixels 5 and 25 stay untouched.
    image.context().drawLinearGradient(gradient, { 10, 0 }, { 20, 0 });
    Image result = image.image();
    EXPECT_EQ(result.pixelARGB(5, 0), 0u);
    EXPECT_EQ(result.pixelARGB(25, 0), 0u);
    EXPECT_LT(redOf(result.pixelARGB(11, 0)), redOf(result.pixelARGB(18, 0)));
    ImageContext extended({ 30, 1 }, false, 1);
    // The two flags carry the first colour on before the start and the last colour on after the
    // end.
    extended.context().drawLinearGradient(gradient, { 10, 0 }, { 20, 0 }, { true, true });
    EXPECT_EQ(extended.image().pixelARGB(5, 0), 0xFF000000u);
    EXPECT_EQ(extended.image().pixelARGB(25, 0), 0xFFFFFFFFu);
}

TEST(Context, RadialGradientFadesFromTheCentre)
{
    ImageContext image({ 21, 21 }, false, 1);
    // Both stops are white, so only the alpha falls off from the centre.
    Gradient gradient({ Color::white(), Color::white().withAlpha(0) });
    // 10.5 is the middle of pixel 10. The corner pixel is about 14 away, beyond the radius of 10,
    // and so gets no paint.
    image.context().drawRadialGradient(gradient, { 10.5, 10.5 }, 0, { 10.5, 10.5 }, 10);
    Image result = image.image();
    EXPECT_GT(alphaOf(result.pixelARGB(10, 10)), 240);
    EXPECT_LT(alphaOf(result.pixelARGB(16, 10)), alphaOf(result.pixelARGB(12, 10)));
    EXPECT_EQ(alphaOf(result.pixelARGB(0, 0)), 0);
}

TEST(Context, RoundedRectHasPerCornerRadii)
{
    ImageContext image({ 20, 20 }, false, 1);
    image.context().setFillColor(Color::black());
    // With a radius of 8 the corner pixel's middle lies about 10.6 from the centre of the
    // rounding, well outside the curve.
    image.context().fill(Path::roundedRect({ 0, 0, 20, 20 }, CornerRadii { 8, 0, 8, 0 }));
    Image result = image.image();
    EXPECT_EQ(alphaOf(result.pixelARGB(0, 0)), 0);     // rounded top-left
    EXPECT_EQ(alphaOf(result.pixelARGB(19, 0)), 255);  // square top-right
    EXPECT_EQ(alphaOf(result.pixelARGB(19, 19)), 0);   // rounded bottom-right
    EXPECT_EQ(alphaOf(result.pixelARGB(0, 19)), 255);  // square bottom-left
}

TEST(Context, StrokeWidthAndRoundCaps)
{
    ImageContext image({ 20, 20 }, false, 1);
    Context& context = image.context();
    context.setStrokeColor(Color::black());
    // A line of width 4 along y 10 covers rows 8 to 11, so row 12 is already outside.
    context.setLineWidth(4);
    // The round cap adds half the width, 2, before the start at x 5. It therefore reaches x 3 and
    // leaves pixel 1 clear.
    context.setLineCap(LineCap::Round);
    context.moveTo({ 5, 10 });
    context.lineTo({ 15, 10 });
    context.strokePath();
    Image result = image.image();
    EXPECT_EQ(alphaOf(result.pixelARGB(10, 8)), 255);
    EXPECT_EQ(alphaOf(result.pixelARGB(10, 12)), 0);
    EXPECT_GT(alphaOf(result.pixelARGB(3, 10)), 200);  // the cap reaches past the end
    EXPECT_LT(alphaOf(result.pixelARGB(1, 10)), 10);
    // Stroking uses the path up, so the next drawing starts from an empty one.
    EXPECT_TRUE(context.isPathEmpty());
}

TEST(Context, ArcsTurnClockwiseOnScreen)
{
    // A quarter from angle 0 to π/2 clockwise passes below the centre on a
    // y-down screen.
    Path path = Path::arc({ 10, 10 }, 8, 0, std::numbers::pi / 2, true);
    // Going through the centre and closing turns the arc into a wedge, so contains() asks about a
    // sector and not about the sliver beside the arc.
    path.lineTo({ 10, 10 });
    path.close();
    EXPECT_TRUE(path.contains({ 14, 14 }));
    EXPECT_FALSE(path.contains({ 14, 6 }));
    // The other direction takes the long way round, three quarters of the circle, and so passes
    // above the centre.
    Path other = Path::arc({ 10, 10 }, 8, 0, std::numbers::pi / 2, false);
    other.lineTo({ 10, 10 });
    other.close();
    EXPECT_TRUE(other.contains({ 14, 6 }));
}

TEST(Context, PatternColourTilesTheImage)
{
    uint32_t pixels[2] = { 0xFFFFFFFFu, 0xFF000000u };
    Color checker = Color::pattern(Image::fromARGB32(2, 1, reinterpret_cast<const uint8_t*>(pixels), 8));
    ImageContext image({ 6, 1 }, false, 1);
    image.context().setFillColor(checker);
    // Smoothing could blur the one-pixel tiles into grey.
    image.context().setInterpolationQuality(InterpolationQuality::None);
    image.context().fillAll();
    Image result = image.image();
    EXPECT_EQ(result.pixelARGB(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(result.pixelARGB(1, 0), 0xFF000000u);
    // The tile is 2 wide, so pixel 4 is the start of the third one and white again.
    EXPECT_EQ(result.pixelARGB(4, 0), 0xFFFFFFFFu);
}

TEST(ImageOperations, CropResizeAndAspectFill)
{
    ImageContext source({ 20, 10 }, false, 1);
    source.context().setFillColor(Color::red());
    source.context().fillRect({ 0, 0, 10, 10 });
    source.context().setFillColor(Color::blue());
    source.context().fillRect({ 10, 0, 10, 10 });
    Image image = source.image();

    // The rectangle grows to whole pixels and is cut at the picture: 8.5 to 12.5 becomes 8 to 13,
    // five wide, and -3 to 17 becomes 0 to 10. Column 0 is then source column 8, red, and column 4
    // is source column 12, blue.
    Image crop = image.cropped({ 8.5, -3, 4, 20 });
    EXPECT_EQ(crop.pixelWidth(), 5);
    EXPECT_EQ(crop.pixelHeight(), 10);
    EXPECT_EQ(crop.pixelARGB(0, 0), 0xFFFF0000u);
    EXPECT_EQ(crop.pixelARGB(4, 0), 0xFF0000FFu);
    // A rectangle that misses the picture altogether gives an empty image.
    EXPECT_FALSE(image.cropped({ 30, 0, 5, 5 }));

    Image small = image.resized({ 4, 2 });
    EXPECT_EQ(small.pixelWidth(), 4);
    EXPECT_EQ(small.pixelARGB(0, 0), 0xFFFF0000u);
    EXPECT_EQ(small.pixelARGB(3, 1), 0xFF0000FFu);

    // Covering a square keeps the middle: half red, half blue.
    Image square = image.aspectFilled({ 10, 10 });
    // The height fits at scale 1, so 5 columns are cut from each side: pixel 1 is source column 6
    // and pixel 8 is source column 13.
    EXPECT_EQ(square.pixelWidth(), 10);
    EXPECT_EQ(square.pixelARGB(1, 5), 0xFFFF0000u);
    EXPECT_EQ(square.pixelARGB(8, 5), 0xFF0000FFu);
    // The top row is covered in full, as filling may leave no gap at the edge.
    EXPECT_EQ(alphaOf(square.pixelARGB(5, 0)), 255);

    Image fitted = image.aspectFitted({ 10, 10 });
    // Fitting takes the smaller scale, 10 / 20 = 0.5, so the height becomes 5.
    EXPECT_EQ(fitted.size(), (Size { 10, 5 }));
}

TEST(PdfContext, WritesAPageWithDrawing)
{
    auto path = testsupport::homeDirectory() / "page.pdf";
    {
        PdfContext pdf(path, { 252, 144 });
        ASSERT_TRUE(pdf.isValid());
        pdf.beginPage();
        pdf.context().setFillColor(Color::red());
        pdf.context().fillRect({ 10, 10, 100, 50 });
        pdf.context().drawImage(redOverBlue(), Rect { 120, 10, 40, 40 });
        // The file is read back below, so the document has to be finished and written out first.
        pdf.close();
    }
    std::ifstream file(path, std::ios::binary);
    std::string head(5, '\0');
    file.read(head.data(), 5);
    // Every PDF file starts with this signature, which is enough to show that a document was
    // written.
    EXPECT_EQ(head, "%PDF-");
    // A file that can't be created shows in isValid() rather than as a crash or an exception.
    EXPECT_FALSE(PdfContext("/nonexistent-folder/x.pdf", { 10, 10 }).isValid());
}

TEST(Context, InnerShadowFromARingOutsideTheClip)
{
    // The classic inner shadow: clip to a rectangle, fill an even-odd ring
    // around it; only the ring's shadow, falling inward, shows.
    ImageContext image({ 40, 40 }, false, 1);
    Context& context = image.context();
    // The clip is set before the shadow and the fill, so it cuts both.
    context.clipToRect({ 10, 10, 20, 20 });
    context.setShadow({ 0, 4 }, 0, Color::black());
    context.setFillColor(Color::red());
    context.addRect({ 0, 0, 40, 40 });
    context.addRect({ 10, 10, 20, 20 });
    // The inner rectangle lies inside both shapes, which counts as outside under the even-odd rule
    // and leaves a hole. The band above it covers rows 0 to 9, so its shadow, 4 lower, reaches row
    // 13 and shows at row 11.
    context.fillPath(FillRule::EvenOdd);
    Image result = image.image();
    EXPECT_EQ(result.pixelARGB(20, 11), 0xFF000000u);  // shadow of the ring's top edge
    EXPECT_EQ(result.pixelARGB(20, 20), 0u);           // the middle stays clear
    EXPECT_EQ(result.pixelARGB(5, 5), 0u);             // the ring itself is clipped away
}

TEST(Context, StretchableImageKeepsItsCaps)
{
    // 3 × 1: red cap, green middle, blue cap.
    uint32_t pixels[3] = { 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu };
    // The left and right columns are marked as caps, which leaves the green one as the part to
    // stretch.
    Image art = Image::fromARGB32(3, 1, reinterpret_cast<const uint8_t*>(pixels), 12).withCapInsets({ 0, 1, 0, 1 });
    ImageContext image({ 10, 1 }, false, 1);
    image.context().setInterpolationQuality(InterpolationQuality::None);
    // Each cap keeps its width of 1, so green fills the 8 pixels between them, columns 1 to 8.
    image.context().drawImage(art, Rect { 0, 0, 10, 1 });
    Image result = image.image();
    EXPECT_EQ(result.pixelARGB(0, 0), 0xFFFF0000u);
    EXPECT_EQ(result.pixelARGB(1, 0), 0xFF00FF00u);
    EXPECT_EQ(result.pixelARGB(8, 0), 0xFF00FF00u);
    EXPECT_EQ(result.pixelARGB(9, 0), 0xFF0000FFu);
}

TEST(Context, CurrentImageReadsBackTheDrawing)
{
    ImageContext image({ 4, 4 }, false, 2);
    image.context().setFillColor(Color::white());
    // At scale 2 the two points cover pixels 0 to 3, so pixel 7 stays clear.
    image.context().fillRect({ 0, 0, 2, 4 });
    // Taken from the context itself, which only knows its surface, yet the image has to carry the
    // right scale.
    Image current = image.context().currentImage();
    EXPECT_EQ(current.scale(), 2);
    EXPECT_EQ(current.pixelARGB(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(current.pixelARGB(7, 0), 0u);
    // As an image mask, the drawn part holds paint back.
    Image mask = Image::imageMask(current);
    EXPECT_EQ(mask.pixelFormat(), PixelFormat::Mask8);
    // The first pixel was drawn on, so its mask sample is high, and high samples hold paint back.
    EXPECT_EQ(mask.bytes()[0], 255);
}

TEST(Context, AlphaFadesTheShadowToo)
{
    ImageContext image({ 20, 20 }, false, 1);
    Context& context = image.context();
    context.setAlpha(0.5);
    context.setShadow({ 5, 0 }, 0, Color::black());
    context.setFillColor(Color::white());
    // The square covers columns 0 to 4 and its shadow 5 to 9, so column 7 shows the shadow alone.
    // It is black and should be at half strength, just like the square.
    context.fillRect({ 0, 0, 5, 5 });
    Image result = image.image();
    EXPECT_NEAR(alphaOf(result.pixelARGB(7, 2)), 128, 1);
    EXPECT_NEAR(alphaOf(result.pixelARGB(2, 2)), 128, 1);
}

TEST(CurrentContext, ImageContextsAreCurrentWhileTheyLive)
{
    // No context may be left over from an earlier test, or the last check below would mean
    // nothing.
    EXPECT_EQ(currentContext(), nullptr);
    {
        ImageContext outer({ 1, 1 }, false, 1);
        EXPECT_EQ(currentContext(), &outer.context());
        {
            ImageContext inner({ 1, 1 }, false, 1);
            EXPECT_EQ(currentContext(), &inner.context());
        }
        // The end of the inner context brings the outer one back instead of leaving none.
        EXPECT_EQ(currentContext(), &outer.context());
    }
    EXPECT_EQ(currentContext(), nullptr);
}

// A shadowed shape or picture on a large bitmap is blurred from the area it
// paints only. The same drawing done with Cairo directly, of which the
// context knows nothing, is blurred from the whole surface, as it always
// was: the two must come out byte for byte the same.
struct ShadowedPaintCase {
    const char* name;
    // Written in the cases as offset, blur and colour.
    Shadow shadow;
    // Draws through the context's own call, or the same with Cairo directly.
    std::function<void(Context&, bool direct)> draw;
};

// The test library finds this by its name and argument type and uses it in messages; otherwise it
// would print the raw bytes of the struct.
void PrintTo(const ShadowedPaintCase& sample, std::ostream* out) { *out << sample.name; }

class ShadowedPaintOnALargeBitmap : public ::testing::TestWithParam<ShadowedPaintCase> {};

TEST_P(ShadowedPaintOnALargeBitmap, IsTheSameAsAShadowMadeFromTheWholeSurface)
{
    const auto& sample = GetParam();
    constexpr int width = 800, height = 600;
    // Both runs go through the same setup and differ in the flag alone, so a difference between
    // the pictures comes from how the shape was painted.
    auto paint = [&](bool direct) {
        // Half the pixel size in points at scale 2 gives a bitmap of 800 × 600.
        ImageContext canvas({ width / 2.0, height / 2.0 }, false, 2);
        Context& context = canvas.context();
        context.setFillColor(Color::rgb(0.9, 0.9, 0.7));
        // The background is laid down before the shadow is set, so it casts none.
        context.fillRect({ 0, 0, width / 2.0, height / 2.0 });
        context.setShadow(sample.shadow);
        context.setFillColor(Color::rgb(0.8, 0.1, 0.2));
        // The strokes drawn with Cairo set this same colour by hand. Change it here and there
        // together, or the two pictures will differ.
        context.setStrokeColor(Color::rgb(0.1, 0.3, 0.8));
        // The callbacks set neither line width nor cap, so both routes take them from here.
        context.setLineWidth(9);
        context.setLineCap(LineCap::Round);
        sample.draw(context, direct);
        return canvas.takeImage();
    };
    Image drawn = paint(false), whole = paint(true);
    // No tolerance: one differing pixel is a failure.
    EXPECT_EQ(differingPixels(drawn, whole), 0) << "pixels that differ";
    // Two blank pictures would agree as well, so this makes sure that something was painted.
    EXPECT_GT(pixelsOffTheBackground(whole), 1000) << "the drawing and its shadow show";
}

Path wave()
{
    // Kept in one place so that both routes stroke exactly the same curve.
    Path path;
    path.moveTo({ 60, 200 });
    path.curveTo({ 120, 40 }, { 220, 320 }, { 300, 90 });
    return path;
}

INSTANTIATE_TEST_SUITE_P(Cases, ShadowedPaintOnALargeBitmap,
    ::testing::Values(
        ShadowedPaintCase { "FilledEllipse", { { 4, 6 }, 8, Color::black().withAlpha(0.5) },
            [](Context& context, bool direct) {
                if (!direct)
                    return context.fillEllipse({ 120, 90, 150, 100 });
                context.drawWithEffects([](cairo_t* cr) {
                    // The callback sets no source colour, so the fill colour of the context
                    // applies, as it does for fillEllipse.
                    Path::ellipse({ 120, 90, 150, 100 }).appendTo(cr);
                    cairo_fill(cr);
                });
            } },
        ShadowedPaintCase { "StrokedCurveWithRoundCaps", { { -10, 12 }, 3, Color::rgb(0, 0.4, 0) },
            [](Context& context, bool direct) {
                if (!direct)
                    return context.stroke(wave());
                context.drawWithEffects([](cairo_t* cr) {
                    wave().appendTo(cr);
                    // Inside the callback the source starts as the fill colour, so a stroke has to
                    // set its own.
                    cairo_set_source_rgb(cr, 0.1, 0.3, 0.8);
                    cairo_stroke(cr);
                });
            } },
        ShadowedPaintCase { "FilledAndStrokedRingEvenOdd", { { 20, 0 }, 0, Color::black() },
            [](Context& context, bool direct) {
                Path ring = Path::ellipse({ 100, 60, 200, 180 });
                // The second ellipse lies wholly inside the first, which makes a ring under the
                // even-odd rule.
                ring.addEllipse({ 150, 110, 100, 80 });
                if (!direct) {
                    context.addPath(ring);
                    return context.fillAndStrokePath(FillRule::EvenOdd);
                }
                // Fill and stroke share one callback, so the shadow is made from both together and
                // not once for each.
                context.drawWithEffects([&](cairo_t* cr) {
                    ring.appendTo(cr);
                    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                    // A plain cairo_fill would clear the path and leave nothing for the stroke
                    // below.
                    cairo_fill_preserve(cr);
                    cairo_set_source_rgb(cr, 0.1, 0.3, 0.8);
                    cairo_stroke(cr);
                });
            } },
        ShadowedPaintCase { "ScaledPicture", { { 6, 6 }, 5, Color::black().withAlpha(0.7) },
            [](Context& context, bool direct) {
                Image picture = redOverBlue();
                if (!direct)
                    return context.drawImage(picture, { 90, 70, 160, 120 });
                // Held here by the caller, so the surface outlives the callback that paints from
                // it.
                auto surface = picture.cairoSurface();
                context.drawWithEffects([&](cairo_t* cr) {
                    cairo_save(cr);
                    cairo_rectangle(cr, 90, 70, 160, 120);
                    // The padded pattern has no edge of its own, so without the clip the paint
                    // would spread over the whole surface.
                    cairo_clip(cr);
                    cairo_translate(cr, 90, 70);
                    // The picture is 2 × 2 pixels, and 160 / 2 = 80 across and 120 / 2 = 60 down
                    // stretch it to the target rectangle.
                    cairo_scale(cr, 80, 60);
                    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface.get());
                    // Padding repeats the border pixels, so the smoothing does not fade the
                    // picture's edges into transparency.
                    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
                    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
                    cairo_set_source(cr, pattern);
                    cairo_paint(cr);
                    // Gives up this code's own reference; the context holds another for as long as
                    // the pattern is its source.
                    cairo_pattern_destroy(pattern);
                    // Takes the clip, the move and the scale off again before control returns to
                    // drawWithEffects.
                    cairo_restore(cr);
                });
            } }),
    [](const auto& info) { return std::string(info.param.name); });
