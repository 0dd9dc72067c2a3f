// Tests of text rendering: fill, outline, shadow and underlines.
#include "PixelCounts.h"

#include "platform/gfx/ImageContext.h"
#include "platform/gfx/TextLayout.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <ostream>

using namespace gfx;

namespace {

// Signed channels from 0 to 255, so that differences can go below zero without wrapping.
struct Pixel {
    int r, g, b, a;
};

// Takes points, not pixels: at a scale of 2, x 10.25 becomes 20.5 and reads pixel column 20. The
// packed value holds alpha in its top byte, then red, green and blue.
Pixel pixelAt(const Image& image, double x, double y)
{
    uint32_t argb = image.pixelARGB(int(std::floor(x * image.scale())), int(std::floor(y * image.scale())));
    return { int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF), int(argb >> 24) };
}

// Saves the picture as a test artifact for a person to look at; no check depends on it. Binary
// mode keeps the PNG bytes from newline translation.
void keep(const Image& image, const std::string& name)
{
    auto data = image.pngData();
    std::ofstream(testsupport::artifactPath(name), std::ios::binary).write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

// A capital I: in this sans face a plain upright bar, so its outline edges
// are known from the layout's ink rectangle.
struct BarText {
    TextAttributes attributes;
    AttributedString text;
    Rect ink;  // in image coordinates
};

// Shared by bar, which moves the ink rectangle by it, and render, which draws the text there. Both
// must use the same point, or the sampled positions would miss the glyph.
constexpr Point origin { 20, 10 };

// Sets the font on its own copy of the attributes and returns that copy with the text. The ink
// comes from a layout without a width limit, as in render, so the two agree.
BarText bar(const char* fontName, double size, TextAttributes attributes)
{
    attributes.font = Font::named(fontName, size);
    AttributedString text("I", attributes);
    TextLayout layout(text);
    return { attributes, text, layout.inkRect().offsetBy(origin.x, origin.y) };
}

// Draws on a white ground, so a pixel the text leaves alone reads as 255, 255, 255. The size is in
// points; the tests with 100-point glyphs pass a larger one than the default.
Image render(const AttributedString& text, double scale, Size size = { 160, 120 })
{
    ImageContext canvas(size, true, scale);
    canvas.context().setFillColor(Color::white());
    canvas.context().fillRect({ { 0, 0 }, size });
    TextLayout(text).draw(canvas.context(), origin);
    return canvas.image();
}

// Compares the colour channels and ignores alpha. The tolerance leaves room for antialiasing: with
// 40, a red of 215 still passes for 255.
bool near(Pixel pixel, int r, int g, int b, int tolerance = 40)
{
    return std::abs(pixel.r - r) <= tolerance && std::abs(pixel.g - g) <= tolerance && std::abs(pixel.b - b) <= tolerance;
}

::testing::AssertionResult isColour(const Pixel& pixel, int r, int g, int b)
{
    if (near(pixel, r, g, b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel is (" << pixel.r << ", " << pixel.g << ", " << pixel.b << ")";
}

}

// The parameter is the scale in pixels per point. The sample positions are in points, so one set
// of checks serves both scales.
class TextRendering : public ::testing::TestWithParam<double> {};

// Fill inside the glyph, stroke colour along its outline, the shadow beside
// it at its offset, background beyond: at 1× and 2× pixels per point.
TEST_P(TextRendering, StrokedAndShadowedTextPaintsFillOutlineAndShadow)
{
    double scale = GetParam();
    TextAttributes attributes;
    attributes.foregroundColor = Color::rgb(1, 0, 0);
    attributes.strokeColor = Color::rgb(0, 0, 1);
    attributes.strokeWidth = -4;  // fill and outline, 4% of 100 pt = 4 pt wide
    // Moved 24 points to the right, not blurred, and green, a colour found in neither the fill nor
    // the outline, so each part can be told from the others.
    attributes.shadow = Shadow { { 24, 0 }, 0, Color::rgb(0, 0.8, 0) };
    auto text = bar("Verdana", 100, attributes);
    Image image = render(text.text, scale, { 180, 150 });
    keep(image, "text-stroke-shadow-" + std::to_string(int(scale)) + "x.png");

    Rect ink = text.ink;
    // The 4-point outline is centred on the glyph's edge and covers 2 points inside it on either
    // side. A bar wider than 8 therefore keeps more than 4 points of plain fill in the middle.
    ASSERT_GT(ink.width(), 8);
    double midY = ink.midY();
    EXPECT_TRUE(isColour(pixelAt(image, ink.midX(), midY), 255, 0, 0)) << "fill inside";
    // The outline reaches 2 points beyond the edge, so a sample 0.25 outside it is blue, while the
    // one 5 points out below must be background.
    EXPECT_TRUE(isColour(pixelAt(image, ink.minX() - 0.25, midY), 0, 0, 255)) << "outline at the left edge";
    EXPECT_TRUE(isColour(pixelAt(image, ink.maxX() + 0.25, midY), 0, 0, 255)) << "outline at the right edge";
    EXPECT_TRUE(isColour(pixelAt(image, ink.minX() - 5, midY), 255, 255, 255)) << "nothing left of the outline";
    // The middle of the bar moved by the shadow's offset. A green of 0.8 is 204 out of 255.
    EXPECT_TRUE(isColour(pixelAt(image, ink.midX() + 24, midY), 0, 204, 0)) << "shadow at its offset";
    // The shadow's own right edge is 24 points beyond the bar's, and its outline adds 2 more, so 5
    // points further is clear of both.
    EXPECT_TRUE(isColour(pixelAt(image, ink.maxX() + 24 + 5, midY), 255, 255, 255)) << "nothing right of the shadow";
    EXPECT_TRUE(isColour(pixelAt(image, ink.midX(), ink.minY() - 5), 255, 255, 255)) << "nothing above";
}

INSTANTIATE_TEST_SUITE_P(Scales, TextRendering, ::testing::Values(1.0, 2.0));

TEST(TextRenderingStroke, APositiveWidthOutlinesWithoutFilling)
{
    TextAttributes attributes;
    attributes.foregroundColor = Color::rgb(1, 0, 0);
    attributes.strokeWidth = 4;  // outline only, 4 pt; the stroke colour defaults to the foreground
    auto text = bar("Verdana-Bold", 100, attributes);
    Image image = render(text.text, 1, { 200, 160 });
    Rect ink = text.ink;
    // Makes sure there is a hollow to sample: the outline takes 2 points from each side of the
    // bar, which leaves more than 8 in the middle.
    ASSERT_GT(ink.width(), 12);
    EXPECT_TRUE(isColour(pixelAt(image, ink.midX(), ink.midY()), 255, 255, 255)) << "hollow inside";
    // Half a point inside the edge is within the inner half of the outline, which must be red
    // although no stroke colour was set.
    EXPECT_TRUE(isColour(pixelAt(image, ink.minX() + 0.5, ink.midY()), 255, 0, 0)) << "outline";
}

TEST(TextRenderingStroke, ForegroundAlphaBlendsWithWhatIsBelow)
{
    TextAttributes attributes;
    attributes.foregroundColor = Color::rgb(0, 0, 0, 0.5);
    auto text = bar("Verdana-Bold", 100, attributes);
    Image image = render(text.text, 1, { 200, 160 });
    Pixel inside = pixelAt(image, text.ink.midX(), text.ink.midY());
    // Black at half alpha over white gives 255 × 0.5, about 128. The middle of the bar is sampled
    // to stay clear of antialiased edges.
    EXPECT_NEAR(inside.r, 128, 3);
    EXPECT_NEAR(inside.b, 128, 3);
}

TEST(TextRenderingStroke, UnderlinesLieBelowTheBaselineSingleThickAndDouble)
{
    // Draws one underline style and returns the dark bands found down one pixel column, as pairs
    // of first row and height, together with the baseline. One pixel is one point and the layout
    // is drawn at 0, 0, so rows and baseline can be compared directly.
    auto bands = [](UnderlineStyle style) {
        TextAttributes attributes;
        attributes.foregroundColor = Color::black();
        attributes.underlineStyle = style;
        attributes.font = Font::named("Verdana", 40);
        AttributedString text("___", attributes);
        // Only the underline: set it under spaces.
        AttributedString spaces("   ", attributes);
        TextLayout layout(spaces);
        ImageContext canvas({ 120, 80 }, true, 1);
        canvas.context().setFillColor(Color::white());
        canvas.context().fillRect({ 0, 0, 120, 80 });
        layout.draw(canvas.context(), { 0, 0 });
        Image image = canvas.image();
        // Dark runs down a column through the middle of the text.
        std::vector<std::pair<int, int>> runs;
        // A value of -1 means that no band is open.
        int start = -1;
        for (int y = 0; y < 80; ++y) {
            // Samples the middle of the pixel row. The drawing is black on white, so one channel
            // is enough to tell dark from light.
            bool dark = pixelAt(image, layout.size().width / 2, y + 0.5).r < 128;
            if (dark && start < 0)
                start = y;
            // A band is stored at the first light row after it: dark rows 45 and 46 followed by a
            // light 47 give { 45, 2 }. The canvas must therefore reach below the underline.
            if (!dark && start >= 0) {
                runs.push_back({ start, y - start });
                start = -1;
            }
        }
        return std::pair { runs, layout.firstBaseline() };
    };
    auto [none, baseline] = bands(UnderlineStyle::None);
    EXPECT_TRUE(none.empty());
    auto [single, b1] = bands(UnderlineStyle::Single);
    auto [thick, b2] = bands(UnderlineStyle::Thick);
    auto [twice, b3] = bands(UnderlineStyle::Double);
    // The counts are asserted first because the checks below index into the lists.
    ASSERT_EQ(single.size(), 1u);
    ASSERT_EQ(thick.size(), 1u);
    ASSERT_EQ(twice.size(), 2u);
    // Rows grow downwards, so a larger number is further below the baseline.
    EXPECT_GT(single[0].first, baseline);
    EXPECT_GT(thick[0].second, single[0].second);
    EXPECT_GT(twice[1].first, twice[0].first + twice[0].second);
}

TEST(TextRenderingStroke, TextInARectWrapsAndIsClippedToIt)
{
    TextAttributes attributes;
    attributes.foregroundColor = Color::black();
    attributes.font = Font::named("Verdana-Bold", 30);
    AttributedString text("WWW WWW WWW WWW", attributes);
    ImageContext canvas({ 200, 200 }, true, 1);
    canvas.context().setFillColor(Color::white());
    canvas.context().fillRect({ 0, 0, 200, 200 });
    // The text is too wide for one line of 120 points, and the box is lower than two 30-point
    // lines, so it has to wrap and has more than the box can show.
    text.draw(canvas.context(), Rect { 10, 10, 120, 50 });
    Image image = canvas.image();
    int darkInside = 0;
    int darkOutside = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            // The low byte is blue, which serves as well as any channel for black on white.
            bool dark = (image.pixelARGB(x, y) & 0xFF) < 128;
            // The box spans columns 10 to 129 and rows 10 to 59, as 10 + 120 and 10 + 50 are the
            // first ones outside.
            bool inside = x >= 10 && x < 130 && y >= 10 && y < 60;
            (inside ? darkInside : darkOutside) += dark;
        }
    }
    // Without a lower bound, a drawing that put down no text at all would pass the check for
    // nothing outside.
    EXPECT_GT(darkInside, 500);
    EXPECT_EQ(darkOutside, 0);
}

TEST(TextRenderingStroke, AnAttachmentTakesItsBoxInTheLineAndDrawsItsImage)
{
    // Ten by ten pixels of 4 bytes make 400 bytes, with 40 to a row, the row length passed to the
    // image below.
    std::vector<uint8_t> red(10 * 10 * 4);
    for (size_t i = 0; i < red.size(); i += 4) {
        uint32_t argb = 0xFFFF0000;
        std::memcpy(&red[i], &argb, 4);  // Cairo's native-endian words
    }
    TextAttributes plain;
    plain.font = Font::named("Verdana", 16);
    plain.foregroundColor = Color::black();
    TextAttributes image = plain;
    // The box is measured upwards from the baseline: it starts 2 points below and is 10 tall, so
    // it ends 8 above.
    image.attachment = TextAttachment { Image::fromARGB32(10, 10, red.data(), 40), Rect { 0, -2, 10, 10 } };
    AttributedString text("ab", plain);
    // U+FFFC, the object replacement character, stands in the text for the image. It is one unit
    // at index 2, so carets 2 and 3 enclose it and lie 10 points apart.
    text.append(AttributedString(u"\uFFFC", image));
    text.append("cd", plain);

    TextLayout layout(text);
    EXPECT_NEAR(layout.caretRect(3).minX() - layout.caretRect(2).minX(), 10, 0.01);
    ImageContext canvas({ 100, 40 }, true, 2);
    canvas.context().setFillColor(Color::white());
    canvas.context().fillRect({ 0, 0, 100, 40 });
    layout.draw(canvas.context(), { 0, 0 });
    Image drawn = canvas.image();
    double left = layout.caretRect(2).minX();
    double baseline = layout.firstBaseline();
    // The image must cover 8 points above the baseline to 2 below it. The samples at -3 and +1.5
    // are inside, those at +2.5 and -8.5 half a point outside, which is one pixel at this scale.
    EXPECT_TRUE(isColour(pixelAt(drawn, left + 5, baseline - 3), 255, 0, 0)) << "image over the baseline";
    EXPECT_TRUE(isColour(pixelAt(drawn, left + 5, baseline + 1.5), 255, 0, 0)) << "2 points below it";
    EXPECT_TRUE(isColour(pixelAt(drawn, left + 5, baseline + 2.5), 255, 255, 255)) << "and no further";
    EXPECT_TRUE(isColour(pixelAt(drawn, left + 5, baseline - 8.5), 255, 255, 255)) << "10 points tall";
}

// Shadowed text on a large bitmap is blurred from the area round the text
// only. The same shadow set on the context rather than on the text is made
// from the whole surface, as it always was: the pixels must come out byte for
// byte the same. With a clip across the text, the pixels inside it are those
// of the text drawn whole (its parts outside the clip still cast into it),
// and those outside it are left alone.
struct ShadowedTextCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* font;
    int strokeWidth;
    UnderlineStyle underline;
    Shadow shadow;
    // In points, like the text position. Without a value the text is drawn unclipped.
    std::optional<Rect> clip;
};

// Makes GoogleTest print the case by its name.
void PrintTo(const ShadowedTextCase& sample, std::ostream* out) { *out << sample.name; }

class ShadowedTextOnALargeBitmap : public ::testing::TestWithParam<ShadowedTextCase> {};

TEST_P(ShadowedTextOnALargeBitmap, IsTheSameAsAShadowMadeFromTheWholeSurface)
{
    const auto& sample = GetParam();
    TextAttributes attributes;
    attributes.foregroundColor = Color::rgb(0.9, 0.2, 0.1);
    attributes.strokeColor = Color::rgb(0.1, 0.2, 0.9);
    attributes.strokeWidth = sample.strokeWidth;
    attributes.underlineStyle = sample.underline;
    attributes.font = Font::named(sample.font, 48);
    constexpr double scale = 2;
    constexpr Size size { 450, 300 };
    // Draws the same text with the shadow set either on its attributes or on the context.
    // Everything else is equal between calls, so a differing pixel comes from the shadow's path or
    // the clip.
    auto draw = [&](bool shadowOnText, std::optional<Rect> clip) {
        auto textAttributes = attributes;
        if (shadowOnText)
            textAttributes.shadow = sample.shadow;
        AttributedString text("Wavy jig", textAttributes);
        TextLayout layout(text);
        ImageContext canvas(size, false, scale);
        Context& context = canvas.context();
        context.setFillColor(Color::rgb(0.95, 0.95, 0.8));
        context.fillRect({ { 0, 0 }, size });
        // Clips after the ground is filled, so the area outside the clip has its colour and can be
        // compared. The context's shadow too is set after the fill, or the ground would cast one.
        if (clip)
            context.clipToRect(*clip);
        if (!shadowOnText)
            context.setShadow(sample.shadow);
        layout.draw(context, { 140, 120 });
        return canvas.takeImage();
    };
    // The reference is drawn without a clip even when the case has one, since the clipped drawing
    // must match the matching part of the whole.
    Image whole = draw(false, std::nullopt);
    Image drawn = draw(true, sample.clip);
    // Tests the middle of a pixel, converted to points. With a clip that starts at x 180, pixel
    // 360 lies at 180.25 and is inside, while pixel 359 at 179.75 is outside.
    auto inClip = [&](int x, int y) {
        return !sample.clip || sample.clip->contains({ (x + 0.5) / scale, (y + 0.5) / scale });
    };
    EXPECT_EQ(differingPixels(drawn, whole, inClip), 0) << "pixels inside the clip that differ";
    // An empty clip lets no text through and leaves the bare ground. In cases without a clip no
    // pixel counts as outside, so the comparison below has nothing to check.
    Image background = draw(false, Rect { 0, 0, 0, 0 });
    EXPECT_EQ(differingPixels(drawn, background, [&](int x, int y) { return !inClip(x, y); }), 0)
        << "pixels outside the clip that changed";
    // Two blank drawings would be equal too, so the reference must show a fair amount of text and
    // shadow.
    EXPECT_GT(pixelsOffTheBackground(whole), 1000) << "the text and its shadow show";
}

// The cases vary blur, offset, the sign of the stroke width and the underline. The last one's clip
// spans x 180 to 270, while the text starts at 140, so it cuts through the text and its shadow.
INSTANTIATE_TEST_SUITE_P(Cases, ShadowedTextOnALargeBitmap,
    ::testing::Values(
        ShadowedTextCase { "Blurred", "Verdana", 0, UnderlineStyle::None, { { 3, 4 }, 6, Color::black().withAlpha(0.6) },
            std::nullopt },
        ShadowedTextCase { "StrokedAndUnderlinedTwice", "Verdana-Bold", -6, UnderlineStyle::Double,
            { { -5, 8 }, 3, Color::rgb(0, 0.5, 0) }, std::nullopt },
        ShadowedTextCase { "HardFarOffset", "Georgia-Italic", 3, UnderlineStyle::Thick,
            { { 30, 20 }, 0, Color::black() }, std::nullopt },
        ShadowedTextCase { "ClippedAcrossTheText", "Verdana", -3, UnderlineStyle::Single,
            { { 12, -10 }, 5, Color::black().withAlpha(0.8) }, Rect { 180, 100, 90, 60 } }),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// Colour emoji in outlined text keep their own colours: the outline goes round
// the letters only, never over an emoji as a blob of the outline's colour.
// Both outline modes: fill and outline (negative width) and outline only.
class EmojiUnderAnOutline : public ::testing::TestWithParam<double> {};

// Counts pixels by colour on both sides of the place where the emoji starts: the outline's red
// belongs to the left part, the face's yellow to the right.
TEST_P(EmojiUnderAnOutline, KeepsItsOwnColours)
{
    TextAttributes attributes;
    attributes.font = Font::systemFont(60);
    attributes.foregroundColor = Color::rgb(0, 0, 0);
    attributes.strokeColor = Color::rgb(1, 0, 0);
    attributes.strokeWidth = GetParam();
    AttributedString text("I\xF0\x9F\x98\x80", attributes);  // I, grinning face (yellow, no red)
    Image image = render(text, 1, { 200, 120 });
    keep(image, "text-emoji-outline-" + std::to_string(int(GetParam())) + ".png");
    // The letter is laid out alone to learn where it ends, which is where the emoji begins.
    AttributedString letter("I", attributes);
    double emojiStart = origin.x + TextLayout(letter).usedRect().maxX();
    int red = 0, coloured = 0;
    // Starts 2 points past the letter because its outline overhangs: 6% of 60 points is 3.6, of
    // which 1.8 lies outside the glyph. The scale is 1, so pixel numbers serve as points for
    // pixelAt.
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = int(std::ceil(emojiStart + 2)); x < image.pixelWidth(); ++x) {
            Pixel p = pixelAt(image, x, y);
            // Each test adds 0 or 1. A pixel cannot count as both, since red needs a green below
            // 80 and yellow one above 120.
            red += p.r > 200 && p.g < 80 && p.b < 80;
            coloured += p.r > 180 && p.g > 120 && p.b < 90;  // the face's yellow
        }
    EXPECT_GT(coloured, 200) << "the emoji is not shown in its colours";
    // Allows a few stray pixels but not an outline's worth.
    EXPECT_LT(red, 20) << "the outline colour covers the emoji";
    // The letter keeps its outline.
    int letterRed = 0;
    // Guards against passing because no outline was drawn anywhere.
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = 0; x < int(emojiStart); ++x) {
            Pixel p = pixelAt(image, x, y);
            letterRed += p.r > 200 && p.g < 80 && p.b < 80;
        }
    EXPECT_GT(letterRed, 20) << "the letter lost its outline";
}

// The names come from the sign, as a test name cannot contain a minus.
INSTANTIATE_TEST_SUITE_P(Modes, EmojiUnderAnOutline, ::testing::Values(-6.0, 6.0),
    [](const auto& info) { return std::string(info.param < 0 ? "FillAndOutline" : "OutlineOnly"); });

}
