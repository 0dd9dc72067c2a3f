// Tests of what the GL implementation offers the engine.
#include "platform/gl/Capabilities.h"

#include "tests/platform/gl/GLTestSupport.h"

namespace {

// Mesa's software renderer is what CI and headless runs have; the engine
// relies on all of this there.
TEST(Capabilities, MesaSoftwareRendererOffersWhatTheEngineUses)
{
    const auto& capabilities = gl::Capabilities::shared();
    ASSERT_TRUE(capabilities.available);
    EXPECT_TRUE(capabilities.vertexArrayObjects);
    EXPECT_TRUE(capabilities.rgba8Renderbuffers);
    EXPECT_TRUE(capabilities.stencil8Renderbuffers);
    EXPECT_GE(capabilities.maxTextureSize, 2048);
    EXPECT_GE(capabilities.maxRenderbufferSize, 2048);
    EXPECT_FALSE(capabilities.renderer.empty());
}

TEST(Capabilities, DeepColourNeedsFilterableRenderableHalfFloat)
{
    const auto& capabilities = gl::Capabilities::shared();
    EXPECT_EQ(capabilities.deepColor,
        capabilities.halfFloatTextures && capabilities.halfFloatLinearFilter && capabilities.halfFloatColorRenderable);
}

class CapabilitiesProbe : public gltest::ContextTest {};

// The probe makes and deletes objects of its own; the caller's bindings and
// errors must be as they were.
TEST_F(CapabilitiesProbe, LeavesTheCurrentContextsBindingsAlone)
{
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;
    GLuint texture = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);

    auto probed = gl::Capabilities::probeCurrentContext();
    EXPECT_EQ(probed.deepColor, gl::Capabilities::shared().deepColor);

    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), framebuffer);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), renderbuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), texture);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(Capabilities, SharedAnswerLeavesNoContextCurrent)
{
    gl::Context::clearCurrent();
    (void)gl::Capabilities::shared();
    EXPECT_EQ(gl::Context::current(), nullptr);
}

}
