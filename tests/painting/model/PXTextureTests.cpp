// Tests of engine textures: alpha-only, coverage, mipmaps and row order.
#include "painting/model/PXTexture.h"

#include "platform/gfx/Image.h"
#include "platform/gl/Framebuffer.h"
#include "platform/gl/FramebufferReadback.h"
#include "tests/platform/gl/GLTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace px;

// Opaque ARGB32 image whose pixel (x, y) is `colors[y * width + x]`.
gfx::Image argbImage(int width, int height, const std::vector<uint32_t>& colors)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(width) * height * 4);
    // The length comes from the image size, so the list must hold at least width * height colours.
    std::memcpy(bytes.data(), colors.data(), bytes.size());
    return gfx::Image::fromARGB32(width, height, bytes.data(), static_cast<size_t>(width) * 4);
}

// Pixel i has the value i * 7, cut to 8 bits, counted row by row: a 3 by 2 image holds 0, 7, 14,
// 21, 28, 35. Rows are packed, with a stride equal to the width.
gfx::Image greyImage(int width, int height)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7);
    return gfx::Image::fromGrey8(width, height, bytes.data(), static_cast<size_t>(width));
}

// Supplies the GL context that textureName() needs to create and upload a texture. The format, row
// size and pixel bytes can be checked without an upload.
class PXTextureTest : public gltest::ContextTest { };

TEST_F(PXTextureTest, AlphaOnlyForEightBitImages)
{
    auto alpha = PXTexture::alphaTextureWithImage(greyImage(3, 2));
    EXPECT_EQ(alpha->format(), static_cast<GLenum>(GL_ALPHA));
    // With GL's default alignment of 4, each 3-byte row would be taken to fill 4 bytes, and the
    // second row would be read from the wrong place.
    EXPECT_EQ(alpha->unpackAlignment(), 1u);
    EXPECT_EQ(alpha->rowByteSize(), 3u);
    EXPECT_EQ(alpha->data(), (std::vector<uint8_t> { 0, 7, 14, 21, 28, 35 }));
    // A row of 3 bytes with alignment 1 uploads without a GL error.
    EXPECT_NE(alpha->textureName(), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    auto colour = PXTexture::alphaTextureWithImage(argbImage(2, 1, { 0xFFFF0000, 0x80000080 }));
    EXPECT_EQ(colour->format(), static_cast<GLenum>(GL_RGBA));
    EXPECT_EQ(colour->unpackAlignment(), 4u);
    // Bytes are in the order red, green, blue, alpha. The second word, 0x80000080, is
    // half-transparent blue, already premultiplied, and becomes 0, 0, 128, 128.
    EXPECT_EQ(colour->data(), (std::vector<uint8_t> { 255, 0, 0, 255, 0, 0, 128, 128 }));

    // This call expands grey to RGBA with full alpha, so 7 becomes 7, 7, 7, 255. The coverage
    // texture below repeats the grey in alpha too.
    auto forced = PXTexture::textureWithImage(greyImage(2, 1));
    EXPECT_EQ(forced->format(), static_cast<GLenum>(GL_RGBA));
    EXPECT_EQ(forced->data(), (std::vector<uint8_t> { 0, 0, 0, 255, 7, 7, 7, 255 }));
}

// A brush stamp's texture holds the coverage in every channel, premultiplied
// white; a colour image is taken as the alpha texture takes it.
TEST_F(PXTextureTest, CoverageTextureRepeatsTheGreyInAllFourChannels)
{
    auto coverage = PXTexture::coverageTextureWithImage(greyImage(3, 2));
    EXPECT_EQ(coverage->format(), static_cast<GLenum>(GL_RGBA));
    EXPECT_EQ(coverage->unpackAlignment(), 4u);
    // Three pixels of four bytes make 12, a multiple of 4, so the wider alignment fits for any
    // width.
    EXPECT_EQ(coverage->rowByteSize(), 12u);
    std::vector<uint8_t> expected;
    for (uint8_t grey : { 0, 7, 14, 21, 28, 35 })
        expected.insert(expected.end(), 4, grey);
    EXPECT_EQ(coverage->data(), expected);
    EXPECT_NE(coverage->textureName(), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    auto colour = PXTexture::coverageTextureWithImage(argbImage(2, 1, { 0xFFFF0000, 0x80000080 }));
    EXPECT_EQ(colour->format(), static_cast<GLenum>(GL_RGBA));
    EXPECT_EQ(colour->data(), (std::vector<uint8_t> { 255, 0, 0, 255, 0, 0, 128, 128 }));
}

// An image size and the minifying filter its texture must end up with.
struct FilterCase {
    int width;
    int height;
    GLint minFilter;
};

class PXTextureFilterTest : public gltest::ContextTest, public ::testing::WithParamInterface<FilterCase> { };

TEST_P(PXTextureFilterTest, MipmapsOnlyPowersOfTwo)
{
    auto [width, height, minFilter] = GetParam();
    auto texture = PXTexture::textureWithImage(argbImage(width, height, std::vector<uint32_t>(width * height, 0xFF102030)));
    // The name is requested first because that creates the texture and sets its filter; the query
    // then reads from whichever texture is bound.
    glBindTexture(GL_TEXTURE_2D, texture->textureName());
    GLint actual = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &actual);
    EXPECT_EQ(actual, minFilter);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The last size has one side that is a power of two, which is not enough: both must be for
// mipmaps.
INSTANTIATE_TEST_SUITE_P(Sizes, PXTextureFilterTest,
    ::testing::Values(FilterCase { 256, 128, GL_LINEAR_MIPMAP_LINEAR }, FilterCase { 100, 100, GL_LINEAR },
        FilterCase { 128, 100, GL_LINEAR }));

// Reads an RGBA texture back through a framebuffer, as an upright image.
gfx::Image readTexture(GLuint name, int width, int height)
{
    // Has to live until the pixels are read, since readPixels is given no framebuffer and takes
    // what is bound.
    auto framebuffer = gl::Framebuffer::create();
    framebuffer.attachTexture(name);
    EXPECT_TRUE(framebuffer.isComplete());
    return gl::readPixels({ 0, 0, width, height });
}

TEST_F(PXTextureTest, FirstRowOfImageIsGLRowZero)
{
    // Top row red, green; bottom row blue, white.
    auto texture = PXTexture::textureWithImage(argbImage(2, 2, { 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF }));
    auto read = readTexture(texture->textureName(), 2, 2);
    ASSERT_FALSE(read.isNull());
    // The read-back image is upright in GL terms: GL row 0 is its last row.
    EXPECT_EQ(read.pixelARGB(0, 1), 0xFFFF0000u);
    EXPECT_EQ(read.pixelARGB(1, 1), 0xFF00FF00u);
    EXPECT_EQ(read.pixelARGB(0, 0), 0xFF0000FFu);
    EXPECT_EQ(read.pixelARGB(1, 0), 0xFFFFFFFFu);
}

TEST_F(PXTextureTest, NameIsMadeOnceAndRemadeAfterFreeing)
{
    auto texture = PXTexture::textureWithImage(argbImage(1, 1, { 0xFF336699 }));
    GLuint first = texture->textureName();
    ASSERT_NE(first, 0u);
    // A second request returns the existing name and does not upload again.
    EXPECT_EQ(texture->textureName(), first);

    texture->freeGLResources();
    EXPECT_FALSE(glIsTexture(first));
    // The new name is not compared with the first, because GL may hand out a deleted name again.
    GLuint second = texture->textureName();
    ASSERT_NE(second, 0u);
    // Uploaded again from the kept pixels.
    EXPECT_EQ(readTexture(second, 1, 1).pixelARGB(0, 0), 0xFF336699u);
}

TEST_F(PXTextureTest, DroppingTheObjectDeletesItsTexture)
{
    GLuint name = 0;
    {
        // The only reference to the object, so leaving the block destroys it while the context is
        // still current.
        auto texture = PXTexture::textureWithImage(argbImage(1, 1, { 0xFF000000 }));
        name = texture->textureName();
        // GL counts a generated name as a texture only once it has been bound, which the check
        // below depends on.
        glBindTexture(GL_TEXTURE_2D, name);
        ASSERT_TRUE(glIsTexture(name));
    }
    EXPECT_FALSE(glIsTexture(name));
}

TEST(PXTextureNoContextTest, NoNameWithoutCurrentContext)
{
    // Clears any context an earlier test left current; this test has no fixture to manage one.
    gl::Context::clearCurrent();
    auto texture = PXTexture::textureWithImage(argbImage(1, 1, { 0xFF000000 }));
    EXPECT_EQ(texture->textureName(), 0u);
    // The size comes from the image and is known without GL.
    EXPECT_EQ(texture->width(), 1u);
}

}
