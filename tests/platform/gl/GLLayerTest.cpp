// Tests of GL layers: pixel size, presenting and resizing.
#include "platform/ui/GLLayer.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/ImageContext.h"
#include "platform/gl/Context.h"
#include "tests/platform/gl/GLTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <fstream>

namespace {

using gltest::kOpaqueBlue;
using gltest::kOpaqueGreen;
using gltest::kOpaqueRed;
using gltest::kTransparent;

// Renders a layer tree the way windows and exports do, at `scale`.
gfx::Image renderLayer(ui::Layer& layer, double scale)
{
    gfx::ImageContext image(layer.bounds().size, false, scale);
    layer.renderInContext(image.context());
    return image.image();
}

void keepArtifact(const gfx::Image& image, const std::string& name)
{
    auto png = image.pngData();
    std::ofstream(testsupport::artifactPath(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

void fillPixels(int x, int y, int width, int height, float r, float g, float b)
{
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

class GLLayerTest : public gltest::ContextTest {
protected:
    void SetUp() override
    {
        gltest::ContextTest::SetUp();
        layer = ui::GLLayer::create();
        layer->setBounds({ 0, 0, 20, 10 });
        layer->setContentsScale(2);
        layer->setDrawableProperties({ true, gl::DrawableColorFormat::RGBA8 });
    }

    std::shared_ptr<ui::GLLayer> layer;
};

TEST_F(GLLayerTest, PixelSizeIsBoundsTimesContentsScale)
{
    EXPECT_EQ(layer->drawablePixelSize(), (gl::PixelSize { 40, 20 }));
    layer->setContentsScale(3);
    layer->setBounds({ 0, 0, 10.5, 0 });
    EXPECT_EQ(layer->drawablePixelSize(), (gl::PixelSize { 32, 0 }));
}

// The way a view's render target works: its own names, storage from the
// layer, present; then the layer renderer draws the tree into a picture.
TEST_F(GLLayerTest, PresentedPixelsRenderTheRightWayUp)
{
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &renderbuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    ASSERT_TRUE(context->renderbufferStorage(GL_RENDERBUFFER, layer));
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));

    // GL's y grows upwards: red on top, blue below, a green square at GL's
    // origin, which is the bottom-left corner on screen.
    fillPixels(0, 10, 40, 10, 1, 0, 0);
    fillPixels(0, 0, 40, 10, 0, 0, 1);
    fillPixels(0, 0, 4, 4, 0, 1, 0);
    ASSERT_TRUE(context->presentRenderbuffer(GL_RENDERBUFFER));
    EXPECT_EQ(layer->contents().pixelWidth(), 40);
    EXPECT_EQ(layer->contents().size(), (gfx::Size { 20, 10 }));

    auto root = ui::Layer::create();
    root->setBounds({ 0, 0, 30, 20 });
    root->setBackgroundColor(gfx::Color::white());
    layer->setPosition({ 15, 10 }); // centred: a 5-point white margin all round
    root->addSublayer(layer);
    gfx::Image picture = renderLayer(*root, 2);
    keepArtifact(picture, "GLLayerPresent.png");

    ASSERT_EQ(picture.pixelWidth(), 60);
    EXPECT_EQ(picture.pixelARGB(2, 2), 0xFFFFFFFF);
    EXPECT_EQ(picture.pixelARGB(30, 8), 0xFFFFFFFF);
    EXPECT_EQ(picture.pixelARGB(30, 14), kOpaqueRed);
    EXPECT_EQ(picture.pixelARGB(30, 24), kOpaqueBlue);
    EXPECT_EQ(picture.pixelARGB(30, 32), 0xFFFFFFFF);
    EXPECT_EQ(picture.pixelARGB(11, 28), kOpaqueGreen);
    EXPECT_EQ(picture.pixelARGB(11, 12), kOpaqueRed);
}

struct RetainedCase {
    bool retained;
    uint32_t afterSecondDraw;
};

class GLLayerBacking : public GLLayerTest, public ::testing::WithParamInterface<RetainedCase> {};

// A redraw of only the changed part, as the canvas does through a scissor
// box, keeps what was drawn before when the backing is retained.
TEST_P(GLLayerBacking, PartialRedrawKeepsEarlierDrawsOnlyWhenRetained)
{
    layer->setDrawableProperties({ GetParam().retained, gl::DrawableColorFormat::RGBA8 });
    ASSERT_TRUE(layer->bindFramebuffer(*context));
    fillPixels(0, 0, 40, 20, 0, 1, 0);
    ASSERT_TRUE(layer->presentFramebuffer());

    ASSERT_TRUE(layer->bindFramebuffer(*context));
    fillPixels(0, 0, 10, 10, 1, 0, 0);
    ASSERT_TRUE(layer->presentFramebuffer());

    gfx::Image picture = renderLayer(*layer, 2);
    if (GetParam().retained)
        keepArtifact(picture, "GLLayerRetained.png");
    EXPECT_EQ(picture.pixelARGB(2, 18), kOpaqueRed);
    EXPECT_EQ(picture.pixelARGB(38, 2), GetParam().afterSecondDraw);
    EXPECT_EQ(picture.pixelARGB(2, 2), GetParam().afterSecondDraw);
}

INSTANTIATE_TEST_SUITE_P(Table, GLLayerBacking,
    ::testing::Values(RetainedCase { true, kOpaqueGreen }, RetainedCase { false, kTransparent }));

TEST_F(GLLayerTest, ResizeReallocatesAtTheNewPixelSize)
{
    ASSERT_TRUE(layer->bindFramebuffer(*context));
    fillPixels(0, 0, 40, 20, 0, 1, 0);
    ASSERT_TRUE(layer->presentFramebuffer());

    layer->setBounds({ 0, 0, 8, 30 });
    ASSERT_TRUE(layer->bindFramebuffer(*context));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 16);
    EXPECT_EQ(viewport[3], 60);
    ASSERT_TRUE(layer->presentFramebuffer());
    EXPECT_EQ(layer->contents().pixelWidth(), 16);
    EXPECT_EQ(layer->contents().pixelHeight(), 60);
    EXPECT_EQ(layer->contents().pixelARGB(8, 30), kTransparent);
}

TEST_F(GLLayerTest, StencilBufferOnRequest)
{
    ASSERT_TRUE(layer->bindFramebuffer(*context, true));
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    EXPECT_EQ(stencilBits, 8);
    ASSERT_TRUE(layer->bindFramebuffer(*context, false));
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    EXPECT_EQ(stencilBits, 0);
}

TEST_F(GLLayerTest, EmptyLayerHasNoCompleteFramebuffer)
{
    layer->setBounds({});
    EXPECT_FALSE(layer->bindFramebuffer(*context));
}

// The layer keeps its target across frames in which another context was
// current, and presenting leaves that context current.
TEST_F(GLLayerTest, PresentWhileAnotherContextIsCurrent)
{
    ASSERT_TRUE(layer->bindFramebuffer(*context));
    fillPixels(0, 0, 40, 20, 0, 0, 1);
    auto other = gl::Context::create();
    ASSERT_TRUE(other && other->makeCurrent());
    EXPECT_TRUE(layer->presentFramebuffer());
    EXPECT_EQ(gl::Context::current(), other);
    EXPECT_EQ(layer->contents().pixelARGB(20, 10), kOpaqueBlue);
}

}
