// Tests of GL contexts: their state, sharing and the current context per thread.
#include "platform/gl/Context.h"

#include "platform/gl/Display.h"
#include "platform/gl/GLES2.h"

#include <gtest/gtest.h>

#include <array>
#include <future>
#include <thread>

namespace {

// These tests run gl::Context and gl::Display against the real EGL and GLES driver, so the
// expected values are those of a live context. Most of them make a context current, change or
// query GL state through plain GL calls, then switch, share or destroy contexts and look at what
// gl::Context::current() and the GL queries report. The parameterised part opens a display by one
// given route and proves it with a small clear and read-back. A GL query answers for whichever
// context is current on the calling thread, so the order of makeCurrent calls decides what each
// check means.
std::array<GLfloat, 4> clearColor()
{
    std::array<GLfloat, 4> color {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, color.data());
    return color;
}

class ContextLifetime : public ::testing::Test {
protected:
    // The current context outlives a test body, as it belongs to the thread.
    // ScopeRestoresThePreviousContextOrNone, for one, counts on starting with none current.
    void TearDown() override { gl::Context::clearCurrent(); }
};

TEST_F(ContextLifetime, TwoContextsInOneThreadKeepTheirOwnState)
{
    auto first = gl::Context::create();
    auto second = gl::Context::create();
    ASSERT_TRUE(first && second);

    ASSERT_TRUE(first->makeCurrent());
    glClearColor(1, 0, 0, 1);
    glEnable(GL_BLEND);
    GLuint firstTexture = 0;
    glGenTextures(1, &firstTexture);
    glBindTexture(GL_TEXTURE_2D, firstTexture);

    ASSERT_TRUE(second->makeCurrent());
    EXPECT_EQ(gl::Context::current(), second);
    // Transparent black, blending off and texture 0 are GL's initial values, so finding them shows
    // that nothing set in the first context leaked into this one.
    EXPECT_EQ(clearColor(), (std::array<GLfloat, 4> { 0, 0, 0, 0 }));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // Starts at -1 so that a query which writes nothing cannot pass for a binding of 0.
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    // Not shared: the first context's texture name means nothing here.
    EXPECT_FALSE(glIsTexture(firstTexture));
    glClearColor(0, 0, 1, 1);

    ASSERT_TRUE(first->makeCurrent());
    EXPECT_EQ(clearColor(), (std::array<GLfloat, 4> { 1, 0, 0, 1 }));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), firstTexture);
}

TEST_F(ContextLifetime, SharingContextsSeeEachOthersObjects)
{
    auto first = gl::Context::create();
    ASSERT_TRUE(first);
    auto second = gl::Context::create(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(first->sharegroup(), second->sharegroup());

    ASSERT_TRUE(first->makeCurrent());
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // glGenTextures only reserves a name; the first bind makes the texture object, and glIsTexture
    // answers false until then.
    glBindTexture(GL_TEXTURE_2D, texture);
    // Completes the commands in this context before the other one looks at the shared object.
    glFinish();

    ASSERT_TRUE(second->makeCurrent());
    EXPECT_TRUE(glIsTexture(texture));
}

TEST_F(ContextLifetime, CurrentContextBelongsToTheThread)
{
    auto context = gl::Context::create();
    ASSERT_TRUE(context && context->makeCurrent());

    // Both flags start at the value that fails the test, so they pass only if the thread really
    // wrote them. The join makes the writes visible before they are read.
    bool otherThreadSawNone = false;
    bool otherThreadCouldTakeIt = true;
    std::thread([&] {
        otherThreadSawNone = gl::Context::current() == nullptr;
        // EGL refuses a context that is current on another thread.
        otherThreadCouldTakeIt = context->makeCurrent();
    }).join();

    EXPECT_TRUE(otherThreadSawNone);
    EXPECT_FALSE(otherThreadCouldTakeIt);
    EXPECT_EQ(gl::Context::current(), context);
}

TEST_F(ContextLifetime, ScopeRestoresThePreviousContextOrNone)
{
    auto outer = gl::Context::create();
    auto inner = gl::Context::create();
    ASSERT_TRUE(outer && inner);

    {
        gl::ContextScope scope(*inner);
        EXPECT_TRUE(scope.isCurrent());
        EXPECT_EQ(gl::Context::current(), inner);
    }
    EXPECT_EQ(gl::Context::current(), nullptr);

    ASSERT_TRUE(outer->makeCurrent());
    glClearColor(0, 1, 0, 1);
    {
        gl::ContextScope scope(*inner);
        EXPECT_EQ(gl::Context::current(), inner);
        // Changes the inner context's clear colour only; reading green again after the scope shows
        // that outer came back with its own state.
        glClearColor(1, 1, 1, 1);
    }
    EXPECT_EQ(gl::Context::current(), outer);
    EXPECT_EQ(clearColor(), (std::array<GLfloat, 4> { 0, 1, 0, 1 }));
}

TEST_F(ContextLifetime, DestroyingTheCurrentContextLeavesNoneCurrent)
{
    auto context = gl::Context::create();
    ASSERT_TRUE(context && context->makeCurrent());
    // This is the test's only owning reference, so being current must not keep a context alive.
    context.reset();

    EXPECT_EQ(gl::Context::current(), nullptr);
    // GL calls now reach no context at all rather than a destroyed one.
    EXPECT_EQ(glGetString(GL_VERSION), nullptr);

    auto next = gl::Context::create();
    ASSERT_TRUE(next && next->makeCurrent());
    EXPECT_NE(glGetString(GL_VERSION), nullptr);
}

// The last owner may drop a context while a worker still has it current:
// the worker then sees no current context and can go on with another one.
TEST_F(ContextLifetime, DestroyingAContextCurrentOnAnotherThread)
{
    auto context = gl::Context::create();
    ASSERT_TRUE(context);
    std::promise<void> madeCurrent;
    std::promise<void> released;
    bool sawNone = false;
    bool renderedAfter = false;
    // The worker gets a weak_ptr, which leaves the main thread's reset as the one that drops the
    // last owner. The two promises fix the order: worker makes it current, main thread destroys
    // it, worker looks again.
    std::thread worker([&, weak = std::weak_ptr(context), ready = released.get_future()]() mutable {
        // The locked reference ends with this if statement, before madeCurrent is signalled; held
        // any longer, it would keep the context alive through the reset.
        if (auto held = weak.lock())
            held->makeCurrent();
        madeCurrent.set_value();
        ready.wait();
        sawNone = gl::Context::current() == nullptr;
        auto next = gl::Context::create();
        renderedAfter = next && next->makeCurrent() && glGetString(GL_VERSION) != nullptr;
        // TearDown clears the main thread only, so the worker releases its own context before it
        // ends.
        gl::Context::clearCurrent();
    });
    madeCurrent.get_future().wait();
    context.reset();
    released.set_value();
    worker.join();

    EXPECT_TRUE(sawNone);
    EXPECT_TRUE(renderedAfter);
}

TEST_F(ContextLifetime, SettingNoContextReleasesTheCurrentOne)
{
    auto context = gl::Context::create();
    ASSERT_TRUE(gl::Context::setCurrent(context));
    EXPECT_TRUE(context->isCurrent());
    // Releasing counts as success, so a null context returns true here.
    EXPECT_TRUE(gl::Context::setCurrent(nullptr));
    EXPECT_FALSE(context->isCurrent());
    EXPECT_EQ(gl::Context::current(), nullptr);
}

struct SurfaceCase {
    gl::DisplayPlatform platform;
    gl::SurfaceMode mode;
    // Decides whether a route that cannot be opened fails the test or skips it.
    bool required;
};

class DisplayRoutes : public ::testing::TestWithParam<SurfaceCase> {
protected:
    void TearDown() override { gl::Context::clearCurrent(); }
};

// Every route a machine may need renders; the surfaceless ones must exist
// on Mesa, the device platform only where EGL lists a device.
TEST_P(DisplayRoutes, ContextOnTheRouteRenders)
{
    auto display = gl::Display::open(GetParam().platform, GetParam().mode);
    if (!display) {
        ASSERT_FALSE(GetParam().required) << "display route missing";
        GTEST_SKIP() << "no such display on this machine";
    }
    if (GetParam().mode == gl::SurfaceMode::Pbuffer) {
        EXPECT_TRUE(display->usesPbuffer());
    }
    auto context = gl::Context::create(display);
    ASSERT_TRUE(context) << display->description();
    ASSERT_TRUE(context->makeCurrent()) << display->description();

    // A surfaceless context has no default framebuffer to draw on, so the check renders into a
    // framebuffer object, which works the same on each route.
    GLuint renderbuffer = 0;
    GLuint framebuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, 2, 2);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    std::array<uint8_t, 4> pixel {};
    // Reads the far corner of the 2 by 2 target; a clear to (0, 1, 0, 1) comes back as bytes 0,
    // 255, 0, 255.
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    EXPECT_EQ(pixel, (std::array<uint8_t, 4> { 0, 255, 0, 255 }));
}

INSTANTIATE_TEST_SUITE_P(Table, DisplayRoutes,
    ::testing::Values(SurfaceCase { gl::DisplayPlatform::Surfaceless, gl::SurfaceMode::Automatic, true },
        SurfaceCase { gl::DisplayPlatform::Surfaceless, gl::SurfaceMode::Pbuffer, true },
        SurfaceCase { gl::DisplayPlatform::Device, gl::SurfaceMode::Pbuffer, false }));

TEST(Display, SharedDisplayIsTheFirstWorkingRoute)
{
    auto display = gl::Display::shared();
    ASSERT_TRUE(display);
    // Repeated calls must hand out the same display object, not an equal one.
    EXPECT_EQ(display, gl::Display::shared());
    EXPECT_EQ(display->platform(), gl::DisplayPlatform::Surfaceless) << display->description();
}

}
