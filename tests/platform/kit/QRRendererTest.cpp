// Tests of styled QR rendering: scanning back, designs and logos.
#include "platform/kit/QRCodeGenerator.h"
#include "platform/kit/QRRenderer.h"
#include "platform/BuildConfig.h"
#include "tests/support/TestEnvironment.h"

#include <ZXing/ReadBarcode.h>
#include <ZXing/TextUtfEncoding.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace kit;

namespace {

// The Ø and Å lie outside ASCII, so a scan that gives this text back also proves that the
// character encoding survived.
const std::string vcard = "BEGIN:VCARD\nVERSION:2.1\nN:Øster;Åsa\nORG:Ornivel\nTEL:+46 70 123 45 67\nEMAIL:asa@example.com\nEND:VCARD";

// `paper` is the grey level (0…255) the picture lies on.
ZXing::Result read(const gfx::Image& image, int paper = 255)
{
    // Reads the picture as dark on light first and negates it for a second try if that fails. When
    // both tries fail the caller gets the invalid result of the second one.
    int w = image.pixelWidth(), h = image.pixelHeight();
    // Flatten onto the paper so that transparency reads as what lies behind.
    std::vector<uint8_t> grey(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p = image.pixelARGB(x, y);
            int a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // The weights add up to 1000, so opaque white stays at 255. The channels are already
            // multiplied by alpha, so the paper only adds the share that shows through:
            // half-transparent black (alpha 128) on white paper gives 0 + 127 * 255 / 255 = 127.
            // The sum cannot pass 255, since the luminance is at most the alpha.
            int lum = (r * 299 + g * 587 + b * 114) / 1000;
            grey[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(lum + (255 - a) * paper / 255);
        }
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode).setTryHarder(true);
    // The reader gets a view of the grey buffer, not a copy, so the buffer has to live until the
    // call returns. It holds one byte per pixel with no padding between rows.
    auto result = ZXing::ReadBarcode({ grey.data(), w, h, ZXing::ImageFormat::Lum }, hints);
    if (!result.isValid()) {
        // Negated codes are light modules on a dark ground: read them inverted.
        for (auto& value : grey)
            value = static_cast<uint8_t>(255 - value);
        result = ZXing::ReadBarcode({ grey.data(), w, h, ZXing::ImageFormat::Lum }, hints);
    }
    return result;
}

// Gives an empty string for a code that cannot be read, so a comparison with the expected text
// fails without a separate check for validity.
std::string decode(const gfx::Image& image, int paper = 255)
{
    auto result = read(image, paper);
    return result.isValid() ? ZXing::TextUtfEncoding::ToUtf8(result.text()) : std::string {};
}

// Filling all bytes with 0xff gives an opaque white picture of 40 by 20, which hides the modules
// that it covers. The styles that use it ask for level H, which can restore roughly 30 percent of
// the code.
gfx::Image logoPicture()
{
    std::vector<uint8_t> pixels(40 * 20 * 4, 0xff);
    return gfx::Image::fromARGB32(40, 20, pixels.data(), 40 * 4);
}

// Keeps a render among the test artefacts, where it can be looked at after a failure.
void savePng(const gfx::Image& image, const std::string& name)
{
    auto png = image.pngData();
    std::ofstream(testsupport::artifactPath(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

const gfx::Color navy = gfx::Color::rgb(0.149, 0.137, 0.208);
const QRFill warmModules = QRFill::solid(gfx::Color::rgb(1, 0.733, 0.424));
const QRFill warmEyes = QRFill::solid(gfx::Color::rgb(0.831, 0.537, 0.416));
const QRFill warmPupils = QRFill::solid(gfx::Color::rgb(0.624, 0.424, 0.4));
const QRFill black = QRFill::solid(gfx::Color::rgb(0, 0, 0));

using M = QRModuleShape;
using E = QREyeShape::Kind;
using P = QRPupilShape;

// Sets the whole look in one call, so that a table entry need not rely on the defaults of a design
// for the parts named here.
void styleDesign(QRDesign& d, const gfx::Color& background, int quiet, double radius, QRModuleShape module, QRFill fill,
    QRFill eye, QRFill pupil, E eyeShape, QRPupilShape pupilShape)
{
    d.backgroundFill = QRFill::solid(background);
    d.moduleShape = module;
    d.moduleFill = fill;
    d.eyeFill = eye;
    d.pupilFill = pupil;
    d.additionalQuietZone = quiet;
    // The eye shape has to be set before the pupil shape, because setting an eye clears the pupil
    // shape. In the other order the pupil shape asked for would be lost.
    d.setEyeShape({ eyeShape });
    d.setPupilShape(pupilShape);
    d.backgroundCornerRadius = radius;
}

// The rectangle is given in fractions of the code's side, without the quiet zone. { 0.35, 0.45,
// 0.3, 0.1 } is centred, as 0.35 + 0.3 / 2 and 0.45 + 0.1 / 2 are both 0.5.
void logo(QRDocument& document, gfx::Rect rect) { document.logo = QRLogo { logoPicture(), rect }; }

// The name becomes part of the test name and of the artefact's file name, so it has to be unique
// and made of letters, digits or underscores. The change to the document is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct StyleCase {
    const char* name;
    QRErrorCorrection level;
    void (*apply)(QRDocument&);
    // The grey level laid behind the picture before scanning. It matters just for looks that are
    // partly transparent; opaque pixels cover it.
    int paper { 255 };
};

// The looks the app's QR styles ask for, and the shapes and fills beyond them.
const StyleCase styles[] = {
    { "plain", QRErrorCorrection::L, [](QRDocument&) { } },
    { "navyPointingInBars", QRErrorCorrection::H, [](QRDocument& d) {
        styleDesign(d.design, navy, 10, 0, M::curvedPixel(0.8), warmModules, warmEyes, warmPupils, E::RoundedPointingIn, { P::Kind::VerticalBars });
        logo(d, { 0.35, 0.45, 0.3, 0.1 });
    } },
    { "barsEyesPixelPupils", QRErrorCorrection::H, [](QRDocument& d) {
        styleDesign(d.design, gfx::Color::white(), 3, 6, M::curvedPixel(0.8), black, black, black, E::HorizontalBars, P::pixels(0.65));
        logo(d, { 0.38, 0.43, 0.24, 0.16 });
    } },
    { "navyPixels", QRErrorCorrection::H, [](QRDocument& d) {
        styleDesign(d.design, navy, 5, 3, M::curvedPixel(0.8), warmModules, warmEyes, warmPupils, E::RoundedPointingIn, P::pixels(0.65));
        logo(d, { 0.35, 0.45, 0.3, 0.1 });
    } },
    { "blackModulesWarmEyes", QRErrorCorrection::H, [](QRDocument& d) {
        styleDesign(d.design, gfx::Color::white(), 2, 3, M::curvedPixel(0.8), black, warmEyes, warmPupils, E::RoundedPointingIn, P::pixels(0.65));
        logo(d, { 0.4, 0.43, 0.2, 0.16 });
    } },
    { "negatedCircles", QRErrorCorrection::H, [](QRDocument& d) {
        d.design.backgroundFill = QRFill::solid(gfx::Color::rgb(0.17, 0.22, 0.41));
        d.design.additionalQuietZone = 6;
        d.design.backgroundCornerRadius = 4;
        d.design.moduleShape = M::circle(0.05);
        d.design.negated = true;
        // Colours modules, eyes and pupils together, since setting the foreground also drops fills
        // given to the eye and pupil on their own.
        d.design.setForegroundFill(QRFill::solid(gfx::Color::grey(1)));
    } },
    { "shieldGradient", QRErrorCorrection::H, [](QRDocument& d) {
        // Both points have x = 0, so the colour changes along the height and stays the same across
        // a row.
        d.design.moduleFill = QRFill::linear(gfx::Gradient({ gfx::Color::blue(), gfx::Color::red() }), { 0, 0 }, { 0, 1 });
        d.design.moduleShape = M::roundedEndIndent(1, true);
        d.design.setEyeShape(QREyeShape::shield({ false, true, true, false }));
        // With no shape of its own the pupil follows the eye, so it becomes a shield with the same
        // corners.
        d.design.setPupilShape(std::nullopt);
    } },
    { "halfTransparentBackground", QRErrorCorrection::H, [](QRDocument& d) {
        styleDesign(d.design, gfx::Color::rgb(0, 0, 0, 0.5), 3, 0, M::curvedPixel(0.8), warmModules, warmEyes, warmPupils, E::RoundedPointingIn, { P::Kind::VerticalBars });
        logo(d, { 0.35, 0.45, 0.3, 0.1 });
    }, 0 }, // warm on half-black needs a dark card behind it: on white paper the pupils vanish
    { "roundedRects", QRErrorCorrection::H, [](QRDocument& d) {
        styleDesign(d.design, gfx::Color::white(), 20, 45, M::curvedPixel(0.8), black, black, black, E::RoundedRect, { P::Kind::RoundedRect });
        logo(d, { 0.38, 0.43, 0.24, 0.16 });
    } },
    { "barsEyesNoLogo", QRErrorCorrection::H, [](QRDocument& d) {
        styleDesign(d.design, gfx::Color::white(), 2, 0, M::curvedPixel(0.8), black, black, black, E::HorizontalBars, P::pixels(0.65));
    } },
    { "randomCircles", QRErrorCorrection::Q, [](QRDocument& d) {
        d.design.moduleShape = M::circle(0.2, true);
        d.design.additionalQuietZone = 2;
    } },
    { "indentedEndsSquareCorners", QRErrorCorrection::M, [](QRDocument& d) {
        d.design.moduleShape = M::roundedEndIndent(0.6, false);
        d.design.setEyeShape(QREyeShape::shield());
        d.design.setPupilShape(QRPupilShape::shield({ true, false, false, true }));
        d.design.eyeFill = QRFill::linear(gfx::Gradient({ gfx::Color::rgb(0, 0.3, 0), gfx::Color::black() }), { 0, 0 }, { 1, 1 });
    } },
};

// Found by the test framework because it stands in the namespace of StyleCase. Without it a
// failing case would be printed as the raw bytes of the struct.
void PrintTo(const StyleCase& style, std::ostream* out) { *out << style.name; }

// Counts pixels whose lowest byte, the blue channel, is below 128. That is enough for black
// modules on white, but a strong yellow would count as dark too. The edges are cut to whole pixels
// and the right and bottom ones are left out.
int darkPixelsIn(const gfx::Image& image, gfx::Rect box)
{
    int count = 0;
    for (int y = int(box.minY()); y < int(box.maxY()); ++y)
        for (int x = int(box.minX()); x < int(box.maxX()); ++x)
            count += (image.pixelARGB(x, y) & 0xff) < 128;
    return count;
}

}

class QRStyleTest : public testing::TestWithParam<StyleCase> { };

TEST_P(QRStyleTest, RenderingScansBackToTheSameText)
{
    const auto& style = GetParam();
    QRDocument document(vcard, style.level);
    style.apply(document);

    // The last argument is a resolution that sets the scale: 216 over the usual 72 per inch gives
    // the 3 expected below, while the width stays at 600 pixels.
    gfx::Image image = QRRenderer::render(document, 600, 216);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelWidth(), 600);
    EXPECT_DOUBLE_EQ(image.scale(), 3);
    // Saved before the scan is checked, so that the picture of a look that fails to scan is there
    // to be examined.
    savePng(image, std::string("qr-") + style.name + ".png");
    EXPECT_EQ(decode(image, style.paper), vcard);
}

INSTANTIATE_TEST_SUITE_P(Styles, QRStyleTest, testing::ValuesIn(styles),
    [](const testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

TEST(QRDesignTest, UnsetFillsAndShapesFollowTheOnesTheyDependOn)
{
    QRDesign design;
    design.moduleFill = black;
    design.eyeFill = warmEyes;
    EXPECT_EQ(design.effectivePupilFill().color, warmEyes.color) << "an unset pupil fill is the eye fill";
    design.pupilFill = warmPupils;
    // The eye and the pupil both have fills of their own by now. The two checks below show that a
    // new foreground replaces them, not just the module fill.
    design.setForegroundFill(warmModules);
    EXPECT_EQ(design.effectiveEyeFill().color, warmModules.color);
    EXPECT_EQ(design.effectivePupilFill().color, warmModules.color);

    design.setEyeShape({ E::RoundedPointingIn });
    // Gives the pupil a shape of its own first, so that the next line has something to clear.
    design.setPupilShape(P::pixels(0.65));
    design.setEyeShape(QREyeShape::shield({ false, true, true, false }));
    ASSERT_FALSE(design.pupilShape()) << "a new eye clears the pupil shape";
    auto pupil = design.effectivePupilShape();
    EXPECT_EQ(pupil.kind, P::Kind::Shield);
    // One square and one rounded corner are checked, so a shield that merely used default corners,
    // all alike, could not pass both.
    EXPECT_FALSE(pupil.corners.topLeft);
    EXPECT_TRUE(pupil.corners.bottomLeft);
}

TEST(QRRendererTest, LogoLeavesOutTheModulesUnderItOnlyWhenAsked)
{
    QRDocument document(vcard, QRErrorCorrection::H);
    // A transparent picture, so that only the modules show in the box.
    std::vector<uint8_t> clear(8 * 8 * 4, 0);
    document.logo = QRLogo { gfx::Image::fromARGB32(8, 8, clear.data(), 32), { 0.3, 0.3, 0.4, 0.4 }, 2, true };
    int quiet = QRRenderer::baseQuietZone;
    // Width of one module in pixels. A code of 45 modules with a quiet zone of 4 on each side
    // would give 600 / 53, about 11.3.
    double module = 600.0 / (document.size() + 2 * quiet);
    double side = document.size() * module;
    // The logo's box in picture pixels: the quiet zone first, then the logo's fraction of the
    // code's side. It is drawn in by one pixel on each side, so that smoothed edges of
    // neighbouring modules are not counted.
    gfx::Rect box(quiet * module + 0.3 * side + 1, quiet * module + 0.3 * side + 1, 0.4 * side - 2, 0.4 * side - 2);

    EXPECT_EQ(darkPixelsIn(QRRenderer::render(document, 600), box), 0);
    document.logo->knocksOutModules = false;
    // The box covers tens of thousands of pixels and a good part of its modules are dark, so 1000
    // is a low bar that stray edge pixels would still not reach.
    EXPECT_GT(darkPixelsIn(QRRenderer::render(document, 600), box), 1000);
}

TEST(QRRendererTest, FinderColoursStayAsGivenUnlessTooFaintOnADarkGround)
{
    QRDocument document(vcard, QRErrorCorrection::H);
    styleDesign(document.design, gfx::Color::white(), 0, 0, M::square(), black, warmEyes, warmPupils, E::Square, {});
    int quiet = QRRenderer::baseQuietZone;
    double module = 600.0 / (document.size() + 2 * quiet);
    // A finder pattern is 7 modules wide and its ring is one module thick. The middle of the top
    // side, 3.5 modules in and 0.5 down, therefore lies on the ring, clear of its corners.
    auto eyeRing = [&](const gfx::Image& image) {
        return image.pixelARGB(int((quiet + 3.5) * module), int((quiet + 0.5) * module));
    };
    // The pupil fills the middle 3 by 3 modules of the 7, so 3.5 in both directions is its centre.
    auto pupil = [&](const gfx::Image& image) {
        return image.pixelARGB(int((quiet + 3.5) * module), int((quiet + 3.5) * module));
    };
    gfx::Image light = QRRenderer::render(document, 600);
    // The expected words are the fills in bytes: 0.831, 0.537 and 0.416 times 255 round to 0xd4,
    // 0x89 and 0x6a.
    EXPECT_EQ(eyeRing(light), 0xffd4896au) << "warm eyes on white keep their colour";
    EXPECT_EQ(pupil(light), 0xff9f6c66u);

    // Only ground and modules change; the eye and pupil fills stay as they were, so a difference
    // in their colour comes from the renderer.
    document.design.backgroundFill = QRFill::solid(navy);
    document.design.moduleFill = QRFill::solid(gfx::Color::rgb(1, 0.733, 0.424));
    gfx::Image dark = QRRenderer::render(document, 600);
    // Green and blue of the pupil must rise above the 0x6c and 0x66 it was given. The exact result
    // is left open, so the amount of lightening can change without breaking the test.
    EXPECT_GT((pupil(dark) >> 8) & 255, 0x6cu) << "a faint pupil is lightened";
    EXPECT_GT(pupil(dark) & 255, 0x66u);
    EXPECT_GE((eyeRing(dark) >> 16) & 255, 0xd4u) << "and stays warm";
}

TEST(QRRendererTest, NegatedDrawingLightensTheQuietZone)
{
    QRDocument document("https://example.com", QRErrorCorrection::M);
    document.design.backgroundFill = QRFill::solid(navy);
    document.design.setForegroundFill(QRFill::solid(gfx::Color::white()));
    document.design.negated = true;
    gfx::Image image = QRRenderer::render(document, 300);
    // Halfway down and 5 pixels from the left lies the quiet zone. It shows the white foreground
    // and not the navy background, which leaves dark modules on a light ground.
    EXPECT_EQ(image.pixelARGB(5, 150), 0xffffffffu);
    EXPECT_EQ(decode(image), "https://example.com");
}

TEST(QRRendererTest, MatchesTheGoldenImage)
{
    QRDocument document("Ornivel", QRErrorCorrection::M);
    styleDesign(document.design, navy, 1, 3, M::curvedPixel(0.8), warmModules, warmEyes, warmPupils,
        E::RoundedPointingIn, P::pixels(0.65));
    gfx::Image image = QRRenderer::render(document, 100);
    ASSERT_FALSE(image.isNull());
    // Saved before the comparison, so the new render can be set beside the golden image, or take
    // its place after an intended change.
    savePng(image, "qr-golden.png");
    // The path starts from the source tree, so the golden image is found whatever folder the tests
    // run in.
    auto golden = gfx::Image::fromFile(
        std::filesystem::path(buildconfig::kSourceResourceDir).parent_path() / "tests/platform/kit/golden/qr-styled.png");
    ASSERT_FALSE(golden.isNull()) << "golden image missing; the render is in the test artefacts";
    ASSERT_EQ(golden.pixelWidth(), image.pixelWidth());
    int off = 0;
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = 0; x < image.pixelWidth(); ++x) {
            uint32_t a = image.pixelARGB(x, y), b = golden.pixelARGB(x, y);
            // Goes through blue, green, red and alpha. A difference of 16 passes and 17 does not.
            // The channels are turned into signed ints first, since an unsigned subtraction would
            // wrap round for a darker pixel.
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > 16) {
                    ++off;
                    // Stops at the first channel that differs, so the count is of pixels and not
                    // of channels.
                    break;
                }
        }
    // The QR image has no text: beyond the channel tolerance for anti-aliased
    // edges (Cairo builds differ a little there), no pixel may differ.
    EXPECT_EQ(off, 0);
}

// A reader that is not told how a code's bytes are written guesses (one
// popular reader takes "ë" written in UTF-8 for a Japanese character): a code
// of text beyond ASCII says it is UTF-8; one of plain ASCII is left as it was.
TEST(QRCodeGeneratorTest, TextBeyondASCIISaysItIsUTF8)
{
    struct Case {
        std::string text;
        bool saysUTF8;
    };
    for (const auto& [text, saysUTF8] : { Case { vcard, true }, Case { "N:Zoë Brontë", true }, Case { "N:Zoe Bronte", false } }) {
        SCOPED_TRACE(text);
        // A fixed 5 pixels per module gives the reader a plain code, so that the marker and the
        // text are the sole concern here.
        auto result = read(QRCodeGenerator::generate(text, QRErrorCorrection::M, 5));
        ASSERT_TRUE(result.isValid());
        // ECI is the marker in a QR code that names the character set of the bytes after it. The
        // ASCII case checks that it is not added where it is not needed.
        EXPECT_EQ(result.hasECI(), saysUTF8);
        EXPECT_EQ(ZXing::TextUtfEncoding::ToUtf8(result.text()), text);
    }
}

TEST(QRRendererTest, GivesNoImageWhenTheCodeCannotBeDrawn)
{
    // The largest QR code holds 1273 bytes at level H, so 8000 letters fit in none. The other two
    // cases encode well but leave no room: a width of 0, and 20 pixels for a code that has at
    // least 21 modules a side.
    EXPECT_TRUE(QRRenderer::render(QRDocument(std::string(8000, 'x'), QRErrorCorrection::H), 600).isNull());
    EXPECT_TRUE(QRRenderer::render(QRDocument("text"), 0).isNull());
    EXPECT_TRUE(QRRenderer::render(QRDocument(vcard), 20).isNull());
}

TEST(QRCodeGeneratorTest, ScalesModulesByAWholeFactorAndScans)
{
    gfx::Image one = QRCodeGenerator::generate(vcard, QRErrorCorrection::M, 1);
    gfx::Image five = QRCodeGenerator::generate(vcard, QRErrorCorrection::M, 5);
    ASSERT_FALSE(one.isNull());
    EXPECT_EQ(five.pixelWidth(), one.pixelWidth() * 5);
    // At one pixel per module, (0, 0) is the white border and (1, 1) the dark corner of the finder
    // pattern, so the border is one module wide.
    EXPECT_EQ(one.pixelARGB(0, 0), 0xffffffffu);
    EXPECT_EQ(one.pixelARGB(1, 1), 0xff000000u);
    EXPECT_EQ(decode(five), vcard);
    // A factor of 0 gives a null image, not an empty code.
    EXPECT_TRUE(QRCodeGenerator::generate(vcard, QRErrorCorrection::M, 0).isNull());
}
