// Tests of blend modes: codes, names, stored values and their compositing.
#include "painting/model/PXBlendMode.h"

#include "platform/gfx/Image.h"
#include "platform/gl/Framebuffer.h"
#include "platform/gl/FramebufferReadback.h"
#include "platform/gl/Texture.h"
#include "tests/platform/gl/GLTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>

namespace {

using namespace px;

// The numbers are spelled out in decimal so the check does not lean on the helper that builds
// codes. "norm" is the bytes 6E 6F 72 6D, and 0x6E6F726D is 1852797549.
TEST(PXBlendModeTest, CodesAreFourCharactersHighByteFirst)
{
    EXPECT_EQ(kPXBlendModeNormal, 1852797549);
    EXPECT_EQ(kPXBlendModeMultiply, 1836412020);
    EXPECT_EQ(kPXBlendModeScreen, 1935897198);
    EXPECT_EQ(kPXBlendModeExclude, 1702388588);
    // The order counts as well: the display name test expects Exclude at index 3, its place in
    // this list.
    EXPECT_EQ(PXSupportedBlendModes(),
        (std::vector<PXBlendMode> { kPXBlendModeNormal, kPXBlendModeMultiply, kPXBlendModeScreen, kPXBlendModeExclude }));
}

struct SanitizeCase {
    PXBlendMode stored;
    PXBlendMode expected;
};

class PXSanitizeBlendModeTest : public ::testing::TestWithParam<SanitizeCase> { };

TEST_P(PXSanitizeBlendModeTest, MapsStoredValueToSupportedCode)
{
    EXPECT_EQ(PXSanitizeBlendMode(GetParam().stored), GetParam().expected);
}

// Supported codes pass through unchanged. Of the small numbers, 1, 2 and 4 stand for multiply,
// screen and exclude, while 0, 3, 5 to 7 and -1 become normal. "diss" is a well-formed code
// outside the supported list and also falls back to normal.
INSTANTIATE_TEST_SUITE_P(StoredValues, PXSanitizeBlendModeTest,
    ::testing::Values(SanitizeCase { kPXBlendModeScreen, kPXBlendModeScreen },
        SanitizeCase { kPXBlendModeExclude, kPXBlendModeExclude }, SanitizeCase { 0, kPXBlendModeNormal },
        SanitizeCase { 1, kPXBlendModeMultiply }, SanitizeCase { 2, kPXBlendModeScreen },
        SanitizeCase { 3, kPXBlendModeNormal }, SanitizeCase { 4, kPXBlendModeExclude },
        SanitizeCase { 5, kPXBlendModeNormal }, SanitizeCase { 6, kPXBlendModeNormal },
        SanitizeCase { 7, kPXBlendModeNormal }, SanitizeCase { -1, kPXBlendModeNormal },
        SanitizeCase { PXFourCharCode("diss"), kPXBlendModeNormal }));

TEST(PXBlendModeTest, DisplayNamesFollowTheCodes)
{
    auto names = PXBlendModeDisplayNames();
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[3], "Exclude");
    EXPECT_EQ(PXBlendModeDisplayName(kPXBlendModeExclude), std::optional<std::string>("Exclude"));
    EXPECT_EQ(PXBlendModeDisplayName(kPXBlendModeMultiply), std::optional<std::string>("Multiply"));
    // The lookup does not sanitize first: 0 has no name here, although PXSanitizeBlendMode turns
    // it into normal.
    EXPECT_EQ(PXBlendModeDisplayName(0), std::nullopt);
}

// Composites one premultiplied source colour onto one destination colour
// with each mode's blend state and compares with the blend equations.
struct CompositeCase {
    // Also used as the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    PXBlendMode mode;
};

// Named, so the test runner does not print the case's padding bytes.
void PrintTo(const CompositeCase& composite, std::ostream* out)
{
    *out << composite.name;
}

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test;
// TestWithParam would bring in a second Test base.
class PXBlendModeCompositeTest : public gltest::ContextTest, public ::testing::WithParamInterface<CompositeCase> { };

// Works on premultiplied components from 0 to 1, in the order red, green, blue, alpha. Colour and
// alpha are computed apart because multiply treats them differently. Any mode without a case of
// its own is composited as normal, source over destination.
std::array<double, 4> expectedComposite(PXBlendMode mode, const std::array<double, 4>& s, const std::array<double, 4>& d)
{
    std::array<double, 4> out {};
    double sa = s[3];
    double da = d[3];
    for (int i = 0; i < 3; ++i) {
        switch (mode) {
        case kPXBlendModeMultiply:
            // The second term lets the destination show through where the source is transparent.
            // For the test's red, 64 on 204 with alpha 128, this is 51.2 + 101.6 = 152.8, so 153.
            out[i] = s[i] * d[i] + d[i] * (1 - sa);
            break;
        case kPXBlendModeScreen:
            // For the same red: 64 + 204 * 191 / 255 = 216.8, so 217.
            out[i] = s[i] + d[i] * (1 - s[i]);
            break;
        case kPXBlendModeExclude:
            // Red gives 12.8 + 152.8 = 165.6, the same as normal, because the source alpha is
            // twice its red. Green tells the two apart: 127.6 here against 178.8 for normal.
            out[i] = s[i] * (1 - d[i]) + d[i] * (1 - s[i]);
            break;
        default:
            out[i] = s[i] + d[i] * (1 - sa);
            break;
        }
    }
    switch (mode) {
    case kPXBlendModeMultiply:
        // This adds up to da, so multiply leaves the destination's alpha as it was.
        out[3] = sa * da + da * (1 - sa);
        break;
    case kPXBlendModeScreen:
        out[3] = sa + da * (1 - sa);
        break;
    default:
        out[3] = sa + da * (1 - sa);
        break;
    }
    return out;
}

// Clears a one-pixel target to the destination colour, draws the source over it with the mode's
// blend state, and reads the pixel back to compare with expectedComposite.
TEST_P(PXBlendModeCompositeTest, CompositesToBlendEquation)
{
    auto target = gl::Texture::create({ 1, 1 });
    ASSERT_TRUE(target);
    auto framebuffer = gl::Framebuffer::create();
    framebuffer.attachTexture(target);
    ASSERT_TRUE(framebuffer.isComplete());
    glViewport(0, 0, 1, 1);

    // Bytes exactly representable so the expectation is not blurred by
    // rounding the inputs: destination opaque orange, source half-alpha.
    const std::array<double, 4> destination { 204 / 255.0, 102 / 255.0, 51 / 255.0, 1.0 };
    const std::array<double, 4> source { 64 / 255.0, 128 / 255.0, 0.0, 128 / 255.0 };
    glDisable(GL_BLEND);
    glClearColor(static_cast<float>(destination[0]), static_cast<float>(destination[1]),
        static_cast<float>(destination[2]), static_cast<float>(destination[3]));
    glClear(GL_COLOR_BUFFER_BIT);

    glEnable(GL_BLEND);
    // Blending uses the state in force at the draw call, so the mode has to be set before
    // fillClipRect.
    PXConfigureBlendMode(GetParam().mode);
    auto program = gltest::solidProgram();
    const float color[4] = { static_cast<float>(source[0]), static_cast<float>(source[1]),
        static_cast<float>(source[2]), static_cast<float>(source[3]) };
    // The rectangle from -1 to 1 spans all of clip space and so covers the single pixel.
    gltest::fillClipRect(program, -1, -1, 1, 1, color);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    auto image = gl::readPixels({ 0, 0, 1, 1 });
    ASSERT_FALSE(image.isNull());
    uint32_t argb = image.pixelARGB(0, 0);
    // The packed pixel has alpha in its top byte; it is unpacked to red, green, blue, alpha to
    // line up with the expected array.
    std::array<int, 4> actual { static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
        static_cast<int>(argb & 0xFF), static_cast<int>(argb >> 24) };
    auto expected = expectedComposite(GetParam().mode, source, destination);
    // A difference of up to 2 out of 255 is accepted, as the blend and the 8-bit target both
    // round.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[static_cast<size_t>(i)], std::lround(expected[static_cast<size_t>(i)] * 255), 2)
            << GetParam().name << " channel " << i;
    glDisable(GL_BLEND);
}

// 42 is not a supported code; it must composite like normal, which is what the default branches
// above compute.
INSTANTIATE_TEST_SUITE_P(Modes, PXBlendModeCompositeTest,
    ::testing::Values(CompositeCase { "norm", kPXBlendModeNormal }, CompositeCase { "mult", kPXBlendModeMultiply },
        CompositeCase { "scrn", kPXBlendModeScreen }, CompositeCase { "excl", kPXBlendModeExclude },
        CompositeCase { "unknown", 42 }),
    [](const auto& info) { return std::string(info.param.name); });

class PXBlendModeGLTest : public gltest::ContextTest { };

TEST_F(PXBlendModeGLTest, KnownPixelValues)
{
    // Spot values worked out by hand, so a shared mistake in the equations
    // above and the blend table would still be caught.
    auto target = gl::Texture::create({ 1, 1 });
    auto framebuffer = gl::Framebuffer::create();
    framebuffer.attachTexture(target);
    glViewport(0, 0, 1, 1);
    auto program = gltest::solidProgram();
    struct Spot {
        PXBlendMode mode;
        uint32_t expected;
    };
    // Opaque mid grey under opaque white: multiply keeps grey, screen gives
    // white, exclude gives the inverse grey.
    for (auto spot : { Spot { kPXBlendModeMultiply, 0xFF808080 }, Spot { kPXBlendModeScreen, 0xFFFFFFFF },
             Spot { kPXBlendModeExclude, 0xFF7F7F7F }, Spot { kPXBlendModeNormal, 0xFFFFFFFF } }) {
        // Every spot starts from a freshly cleared grey pixel, so no result depends on the spot
        // before it.
        glDisable(GL_BLEND);
        glClearColor(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        PXConfigureBlendMode(spot.mode);
        const float white[4] = { 1, 1, 1, 1 };
        gltest::fillClipRect(program, -1, -1, 1, 1, white);
        uint32_t argb = gl::readPixels({ 0, 0, 1, 1 }).pixelARGB(0, 0);
        // Exact equality works because white makes each result land on a whole byte: exclude, for
        // one, gives 255 - 128 = 127, or 0x7F.
        EXPECT_EQ(argb, spot.expected) << std::hex << spot.mode;
    }
    glDisable(GL_BLEND);
}

}
