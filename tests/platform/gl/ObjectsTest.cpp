// The RAII wrappers and the read-back helper, drawn through and read back.
#include "platform/gfx/Image.h"
#include "platform/gl/Buffer.h"
#include "platform/gl/Capabilities.h"
#include "platform/gl/FramebufferReadback.h"
#include "platform/gl/Framebuffer.h"
#include "platform/gl/Renderbuffer.h"
#include "platform/gl/Texture.h"
#include "platform/gl/VertexArray.h"

#include "tests/platform/gl/GLTestSupport.h"

#include <vector>

namespace {

using gltest::kOpaqueBlue;
using gltest::kOpaqueGreen;
using gltest::kOpaqueRed;
using gltest::kTransparent;

// Draws through the GL wrappers into small offscreen targets and checks the pixels, sizes and
// names that come back. Tests start from the fresh current context of ContextTest, attach storage
// to a framebuffer, check that it is complete, draw or clear, and then turn the viewport into an
// image. The viewport therefore has to match the target before reading. GL counts rows from the
// bottom and the image from the top, so expected rows are flipped throughout. The mipmap and
// vertex array suites take their cases as parameters and build what they need locally.
class Objects : public gltest::ContextTest {
protected:
    // A complete RGBA8 target of `size`, bound, viewport set.
    void makeTarget(gl::PixelSize size)
    {
        colour = gl::Renderbuffer::create(GL_RGBA8_OES, size);
        ASSERT_TRUE(colour);
        framebuffer = gl::Framebuffer::create();
        framebuffer.attachRenderbuffer(colour);
        ASSERT_TRUE(framebuffer.isComplete());
        // readViewportPixels takes its rectangle from the viewport, so this size also decides the
        // size of the image read back.
        glViewport(0, 0, size.width, size.height);
    }

    // Kept as fields so that the attachment outlives makeTarget. TearDown clears the current
    // context before they are destroyed, so their release has to work with no context current.
    gl::Renderbuffer colour;
    gl::Framebuffer framebuffer;
};

TEST_F(Objects, ReadPixelsPutsTheTopOfTheFramebufferFirst)
{
    makeTarget({ 4, 6 });
    glClearColor(1, 0, 0, 1); // bottom half red
    glClear(GL_COLOR_BUFFER_BIT);
    // glClear respects the scissor box, so only GL rows 3 to 5 turn blue; they become image rows 0
    // to 2. The first clear ran without the box and coloured all six rows.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 3, 4, 3); // GL's y grows upwards: the top half
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    gfx::Image image = gl::readViewportPixels();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelWidth(), 4);
    EXPECT_EQ(image.pixelHeight(), 6);
    EXPECT_EQ(image.pixelARGB(0, 0), kOpaqueBlue);
    EXPECT_EQ(image.pixelARGB(3, 2), kOpaqueBlue);
    EXPECT_EQ(image.pixelARGB(0, 3), kOpaqueRed);
    EXPECT_EQ(image.pixelARGB(3, 5), kOpaqueRed);

    // A sub-rectangle keeps the same orientation.
    gfx::Image corner = gl::readPixels({ 2, 2, 2, 2 });
    // The rectangle covers GL rows 2 and 3. Row 3 is in the blue half and comes first in the
    // image, row 2 is red and comes second.
    EXPECT_EQ(corner.pixelARGB(0, 0), kOpaqueBlue);
    EXPECT_EQ(corner.pixelARGB(0, 1), kOpaqueRed);
}

TEST_F(Objects, ReadPixelsKeepsPremultipliedTranslucency)
{
    makeTarget({ 2, 2 });
    glClearColor(0.5f, 0, 0, 0.5f);
    glClear(GL_COLOR_BUFFER_BIT);
    uint32_t pixel = gl::readViewportPixels().pixelARGB(1, 1);
    // 0.5 × 255 is 127.5, which may be stored as 127 or 128, hence the tolerance of 1. Red has to
    // stay near 128 as well: dividing it by alpha would give 255.
    EXPECT_NEAR(int(pixel >> 24), 128, 1);
    EXPECT_NEAR(int((pixel >> 16) & 0xFF), 128, 1);
    EXPECT_EQ(pixel & 0xFFFF, 0u);
}

TEST_F(Objects, ReadPixelsWithNoContextGivesTheNullImage)
{
    // Undoes the makeCurrent of SetUp; the fixture still owns the context, but no GL call can
    // reach it.
    gl::Context::clearCurrent();
    EXPECT_TRUE(gl::readPixels({ 0, 0, 2, 2 }).isNull());
}

TEST_F(Objects, TextureWithoutPixelsStartsZeroedAndTakesSubRectangles)
{
    // GL leaves the contents undefined when storage is allocated without data, so the transparent
    // pixels expected below are something the wrapper has to provide.
    auto texture = gl::Texture::create({ 4, 4 });
    ASSERT_TRUE(texture);
    framebuffer = gl::Framebuffer::create();
    framebuffer.attachTexture(texture);
    ASSERT_TRUE(framebuffer.isComplete());
    glViewport(0, 0, 4, 4);

    const std::vector<uint8_t> green(2 * 2 * 4, 0);
    std::vector<uint8_t> pixels = green;
    // Four RGBA texels of four bytes each: setting bytes 1 and 3 of each gives opaque green.
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i + 1] = 255;
        pixels[i + 3] = 255;
    }
    // Fills columns 2 and 3 of texture rows 0 and 1, which are the bottom two rows of the image.
    // Pixel (1, 3) lies just left of the rectangle and must stay clear.
    texture.update({ 2, 0, 2, 2 }, pixels.data());

    gfx::Image image = gl::readViewportPixels();
    EXPECT_EQ(image.pixelARGB(0, 0), kTransparent);
    EXPECT_EQ(image.pixelARGB(3, 3), kOpaqueGreen); // GL row 0 is the image's last row
    EXPECT_EQ(image.pixelARGB(1, 3), kTransparent);
}

// Alpha textures have one-byte rows; an odd width only uploads right with
// unpack alignment 1, whatever the caller left set.
TEST_F(Objects, AlphaTextureWithOddWidthUploadsEveryRow)
{
    // With alignment 4, GL would step four bytes per three-byte row: row 1 would start at alpha[4]
    // instead of alpha[3], and row 2 at alpha[8], running past the nine bytes. The value is read
    // again after the upload, because the wrapper has to put it back.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const std::vector<uint8_t> alpha = { 0, 0, 0, 255, 255, 255, 0, 0, 255 };
    // Nearest filtering keeps the texels unmixed: the 3 × 3 target samples at 1/6, 1/2 and 5/6,
    // the centres of the three texels.
    auto texture = gl::Texture::create({ 3, 3 }, alpha.data(),
        { gl::TextureFormat::Alpha, gl::TextureType::UnsignedByte, GL_NEAREST, GL_NEAREST });
    ASSERT_TRUE(texture);
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4);

    const char* vertex = "attribute vec2 position; varying vec2 uv;"
                         "void main() { uv = position * 0.5 + 0.5; gl_Position = vec4(position, 0.0, 1.0); }";
    // Copies alpha into all four channels, so 255 reads back as 0xFFFFFFFF and 0 as fully
    // transparent.
    const char* fragment = "precision mediump float; varying vec2 uv; uniform sampler2D texture;"
                           "void main() { gl_FragColor = vec4(texture2D(texture, uv).a); }";
    auto program = gl::Program::build(vertex, fragment, { "position" });
    ASSERT_TRUE(program) << program.error().localizedDescription();
    makeTarget({ 3, 3 });
    // The sampler uniform is never set and keeps its initial value 0, so the texture has to be on
    // unit 0, the active unit of a fresh context.
    texture.bind();
    // This program has no `color` uniform: the look-up in fillClipRect gives -1, and GL ignores a
    // uniform set at location -1. The value has no influence on the result.
    const float white[4] = { 1, 1, 1, 1 };
    gltest::fillClipRect(*program, -1, -1, 1, 1, white);

    gfx::Image image = gl::readViewportPixels();
    // Texture row 0 (all clear) is at the bottom.
    EXPECT_EQ(image.pixelARGB(0, 2), kTransparent);
    EXPECT_EQ(image.pixelARGB(2, 2), kTransparent);
    EXPECT_EQ(image.pixelARGB(1, 1), 0xFFFFFFFF);
    EXPECT_EQ(image.pixelARGB(0, 0), kTransparent);
    // Image row 0 is texture row 2, { 0, 0, 255 }, so only its last column is opaque.
    EXPECT_EQ(image.pixelARGB(2, 0), 0xFFFFFFFF);
}

struct MipmapCase {
    int width;
    int height;
    // The answer generateMipmap has to give for this size.
    bool built;
};

class TextureMipmaps : public gltest::ContextTest, public ::testing::WithParamInterface<MipmapCase> {};

TEST_P(TextureMipmaps, OnlyPowerOfTwoSizesGetMipmaps)
{
    auto texture = gl::Texture::create({ GetParam().width, GetParam().height });
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture.generateMipmap(), GetParam().built);
    // A refused size must not leave a GL error behind for later calls to find.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Width and height need not be equal, as 128 × 32 shows, but each must be a power of two: 100 × 64
// fails by its width and 64 × 3 by its height.
INSTANTIATE_TEST_SUITE_P(Table, TextureMipmaps,
    ::testing::Values(MipmapCase { 64, 64, true }, MipmapCase { 128, 32, true }, MipmapCase { 100, 64, false },
        MipmapCase { 64, 3, false }));

TEST_F(Objects, HalfFloatTextureRendersWhenDeepColourIsOffered)
{
    if (!gl::Capabilities::shared().deepColor)
        GTEST_SKIP() << "no deep colour here";
    auto texture = gl::Texture::create({ 8, 8 }, nullptr, { gl::TextureFormat::RGBA, gl::TextureType::HalfFloat });
    ASSERT_TRUE(texture);
    // Four channels of 16 bits each.
    EXPECT_EQ(texture.bytesPerPixel(), 8u);
    framebuffer = gl::Framebuffer::create();
    framebuffer.attachTexture(texture);
    ASSERT_TRUE(framebuffer.isComplete());
    glViewport(0, 0, 8, 8);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(gl::readViewportPixels().pixelARGB(4, 4), kOpaqueGreen);
}

TEST_F(Objects, StencilRenderbufferClipsDrawing)
{
    makeTarget({ 4, 4 });
    // Same size as the colour buffer, since OpenGL ES 2 requires all attachments of a complete
    // framebuffer to have equal dimensions. Adding an attachment can change completeness, so it is
    // checked again.
    auto stencil = gl::Renderbuffer::create(GL_STENCIL_INDEX8, { 4, 4 });
    ASSERT_TRUE(stencil);
    framebuffer.attachRenderbuffer(stencil, GL_STENCIL_ATTACHMENT);
    ASSERT_TRUE(framebuffer.isComplete());
    glClearColor(0, 0, 0, 0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    auto program = gltest::solidProgram();
    glEnable(GL_STENCIL_TEST);
    // First pass: every fragment passes, and GL_REPLACE writes the reference value 1 into the
    // stencil, while the colour mask keeps the colour buffer untouched.
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    const float any[4] = { 1, 1, 1, 1 };
    gltest::fillClipRect(program, -1, -1, 0, 1, any); // left half marked
    // Colour writes have to be back on before the second pass, or the red quad would leave no
    // trace.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Second pass: the quad covers the whole target, but only columns 0 and 1 hold a 1. GL_REPLACE
    // is still set and merely writes 1 over 1.
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    const float red[4] = { 1, 0, 0, 1 };
    gltest::fillClipRect(program, -1, -1, 1, 1, red);
    glDisable(GL_STENCIL_TEST);

    gfx::Image image = gl::readViewportPixels();
    EXPECT_EQ(image.pixelARGB(0, 0), kOpaqueRed);
    EXPECT_EQ(image.pixelARGB(3, 0), kTransparent);
}

class VertexArrays : public gltest::ContextTest, public ::testing::WithParamInterface<gl::VertexArray::Mode> {};

// Two arrays set up one after the other each draw their own quad when bound
// again, with the extension and with the emulation alike.
TEST_P(VertexArrays, EachArrayRemembersItsAttributes)
{
    auto program = gltest::solidProgram();
    const float left[] = { -1, -1, 0, -1, -1, 1, 0, 1 };
    const float right[] = { 0, -1, 1, -1, 0, 1, 1, 1 };
    auto leftBuffer = gl::Buffer::create(GL_ARRAY_BUFFER, left, sizeof(left));
    auto rightBuffer = gl::Buffer::create(GL_ARRAY_BUFFER, right, sizeof(right));
    auto leftArray = gl::VertexArray::create(GetParam());
    auto rightArray = gl::VertexArray::create(GetParam());
    ASSERT_TRUE(leftArray && rightArray);
    // Automatic falls back to the emulation where the extension is lacking, so the expected answer
    // depends on the context as well as on the mode.
    EXPECT_EQ(leftArray.isEmulated(),
        GetParam() == gl::VertexArray::Mode::Emulated || !gl::Capabilities::shared().vertexArrayObjects);
    // Both arrays set attribute 0, from different buffers. If they shared that state, the later
    // set-up would win and both draws would land in the right half.
    leftArray.setAttribute(leftBuffer, { 0, 2, GL_FLOAT, GL_FALSE, 0, 0 });
    rightArray.setAttribute(rightBuffer, { 0, 2, GL_FLOAT, GL_FALSE, 0, 0 });

    auto target = gl::Renderbuffer::create(GL_RGBA8_OES, { 4, 2 });
    auto framebuffer = gl::Framebuffer::create();
    framebuffer.attachRenderbuffer(target);
    ASSERT_TRUE(framebuffer.isComplete());
    glViewport(0, 0, 4, 2);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);

    program.use();
    const float green[4] = { 0, 1, 0, 1 };
    glUniform4fv(program.uniformLocation("color"), 1, green);
    rightArray.bind();
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    rightArray.unbind();

    gfx::Image image = gl::readViewportPixels();
    EXPECT_EQ(image.pixelARGB(0, 0), kTransparent);
    EXPECT_EQ(image.pixelARGB(3, 0), kOpaqueGreen);

    const float blue[4] = { 0, 0, 1, 1 };
    glUniform4fv(program.uniformLocation("color"), 1, blue);
    leftArray.bind();
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    leftArray.unbind();
    image = gl::readViewportPixels();
    EXPECT_EQ(image.pixelARGB(0, 1), kOpaqueBlue);
    // The right half is still green after the blue draw, so binding leftArray really brought back
    // the left quad.
    EXPECT_EQ(image.pixelARGB(3, 1), kOpaqueGreen);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Modes, VertexArrays,
    ::testing::Values(gl::VertexArray::Mode::Automatic, gl::VertexArray::Mode::Emulated));

// Objects released while another context is current are deleted in their
// own context, never in the current one where the name means something else.
TEST_F(Objects, ReleasedObjectsAreDeletedInTheContextThatMadeThem)
{
    GLuint name = 0;
    auto other = gl::Context::create();
    ASSERT_TRUE(other);
    {
        auto texture = gl::Texture::create({ 2, 2 });
        name = texture.name();
        // Made current before the inner scope ends, so the destructor of `texture` runs while the
        // wrong context is current.
        ASSERT_TRUE(other->makeCurrent());
        GLuint otherTexture = 0;
        glGenTextures(1, &otherTexture);
        // A name from glGenTextures becomes a texture object only once it is bound; without this,
        // glIsTexture would answer false below whatever had been deleted.
        glBindTexture(GL_TEXTURE_2D, otherTexture);
        ASSERT_EQ(otherTexture, name) << "both contexts hand out the same first name";
    }
    // Releasing the texture must not change which context is current.
    EXPECT_EQ(gl::Context::current(), other);
    EXPECT_TRUE(glIsTexture(name));
    // The name has to be looked up in its own context to show that the deletion did happen there.
    ASSERT_TRUE(context->makeCurrent());
    EXPECT_FALSE(glIsTexture(name));
}

}
