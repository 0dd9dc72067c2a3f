// Tests of the colour picker's shader.
#include "tests/platform/gl/GLTestSupport.h"

#include "painting/model/PXShader.h"
#include "platform/gfx/Color.h"
#include "platform/gl/Framebuffer.h"
#include "platform/gl/Texture.h"

#include <cmath>

namespace {

// Sets the target, the viewport and the pixel centres together; the sampled coordinates below must
// stay under it.
constexpr int kSide = 16;

// The saturation and brightness square must show, at (u, v), the colour of
// the hue with saturation u and brightness v: the knob takes its colour
// from that rule, so any drift shows a knob colour unlike the square's.
class ColorPickerShader : public gltest::ContextTest, public ::testing::WithParamInterface<double> {};

TEST_P(ColorPickerShader, PaintsTheHueWithSaturationAcrossAndBrightnessUp)
{
    // The order of the attribute names matters: the draw below feeds inPosition through index 0
    // and inTexcoord through index 1.
    const auto shader = px::PXShader::shaderWithVertexShader("blit", "colorPicker", { "inPosition", "inTexcoord" },
        { "modelViewProjectionMatrix", "hue" });
    ASSERT_TRUE(shader);
    auto target = gl::Texture::create({ kSide, kSide });
    auto framebuffer = gl::Framebuffer::create();
    framebuffer.attachTexture(target);
    ASSERT_TRUE(framebuffer.isComplete());
    glViewport(0, 0, kSide, kSide);

    const float identity[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
    // With the identity matrix these four corners cover the whole viewport, in triangle strip
    // order. The texture coordinates follow the same order, with (0, 0) at the bottom left, where
    // glReadPixels also starts counting rows.
    const float positions[] = { -1, -1, 0, 1, 1, -1, 0, 1, -1, 1, 0, 1, 1, 1, 0, 1 };
    const float texcoords[] = { 0, 0, 1, 0, 0, 1, 1, 1 };
    shader->use();
    glUniformMatrix4fv(shader->locationForUniform("modelViewProjectionMatrix"), 1, GL_FALSE, identity);
    glUniform1f(shader->locationForUniform("hue"), float(GetParam()));
    // With a buffer bound, the two pointers below would be taken as offsets into it instead of
    // addresses of the local arrays.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, positions);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, texcoords);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Left enabled, the attributes would still refer to local arrays that end with this test.
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);

    for (int y : { 0, 5, 10, 15 })
        for (int x : { 0, 7, 15 }) {
            uint8_t rgba[4] {};
            glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
            // A fragment is shaded at its pixel's centre, so x = 7 stands for u = 7.5 / 16 =
            // 0.46875, and even the outermost pixels never reach exactly 0 or 1.
            const double u = (x + 0.5) / kSide, v = (y + 0.5) / kSide;
            const auto expected = gfx::Color::hsb(GetParam(), u, v).rgba();
            ASSERT_TRUE(expected);
            SCOPED_TRACE("u " + std::to_string(u) + ", v " + std::to_string(v));
            // The tolerance of 2.5 steps out of 255, about one per cent, leaves room for 8-bit
            // rounding and shader precision.
            EXPECT_NEAR(rgba[0], expected->red * 255, 2.5);
            EXPECT_NEAR(rgba[1], expected->green * 255, 2.5);
            EXPECT_NEAR(rgba[2], expected->blue * 255, 2.5);
            EXPECT_EQ(rgba[3], 255);
        }
}

// Times six, these hues give 0, 1, 2.52, 3 and about 4.98, so they fall both on the borders
// between sectors of the colour wheel and inside them.
INSTANTIATE_TEST_SUITE_P(Hues, ColorPickerShader, ::testing::Values(0.0, 1.0 / 6, 0.42, 0.5, 0.83));

}
