// Renderbuffers backed by drawables: storage from the drawable, present.
#include "platform/gfx/Image.h"
#include "platform/gl/Drawable.h"
#include "platform/gl/Renderbuffer.h"

#include "tests/platform/gl/GLTestSupport.h"

#include <vector>

namespace {

using gltest::kOpaqueBlue;
using gltest::kOpaqueGreen;
using gltest::kOpaqueRed;
using gltest::kTransparent;

class RecordingDrawable : public gl::Drawable {
public:
    RecordingDrawable(gl::PixelSize size, bool retained)
        : size(size)
        , properties { retained, gl::DrawableColorFormat::RGBA8 }
    {
    }

    gl::PixelSize drawablePixelSize() const override { return size; }
    gl::DrawableProperties drawableProperties() const override { return properties; }
    void presentDrawable(const gfx::Image& image) override { presented.push_back(image); }

    // Public and changeable, so a test can resize the drawable and then ask for storage again.
    gl::PixelSize size;
    gl::DrawableProperties properties;
    // Holds the frames oldest first, so a test can count presents and compare an earlier frame
    // with a later one.
    std::vector<gfx::Image> presented;
};

class DrawablePresent : public gltest::ContextTest {
protected:
    // The usual set-up of a view's render target: names first, storage from
    // the drawable, then a framebuffer around it.
    void makeTarget(const std::shared_ptr<RecordingDrawable>& target)
    {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &renderbuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        // The attachment is made by name, so it may come before the storage exists; completeness
        // is checked only once the storage is there.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
        ASSERT_TRUE(context->renderbufferStorage(GL_RENDERBUFFER, target));
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        glViewport(0, 0, target->size.width, target->size.height);
    }

    // Paints without shaders: glClear is limited by the scissor box, not by the viewport. The y
    // coordinate counts from the bottom, and the scissor test goes off again so that later work is
    // not clipped.
    void fillRect(int x, int y, int width, int height, float r, float g, float b)
    {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, width, height);
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }

    // Each makeTarget call overwrites both names; a test that needs the earlier renderbuffer must
    // copy its name first.
    GLuint framebuffer { 0 };
    GLuint renderbuffer { 0 };
};

TEST_F(DrawablePresent, StorageTakesTheDrawablesSizeAndStartsClear)
{
    // Unequal sides make a swap of width and height show up.
    auto drawable = std::make_shared<RecordingDrawable>(gl::PixelSize { 6, 3 }, true);
    makeTarget(drawable);
    GLint width = 0;
    GLint height = 0;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
    EXPECT_EQ(width, 6);
    EXPECT_EQ(height, 3);

    ASSERT_TRUE(context->presentRenderbuffer(GL_RENDERBUFFER));
    ASSERT_EQ(drawable->presented.size(), 1u);
    const gfx::Image& image = drawable->presented.back();
    EXPECT_EQ(image.pixelWidth(), 6);
    EXPECT_EQ(image.pixelHeight(), 3);
    // Nothing was drawn, so the last pixel of the 6 by 3 image shows the storage's starting
    // content.
    EXPECT_EQ(image.pixelARGB(5, 2), kTransparent);
}

TEST_F(DrawablePresent, PresentedPixelsAreUpright)
{
    auto drawable = std::make_shared<RecordingDrawable>(gl::PixelSize { 4, 4 }, true);
    makeTarget(drawable);
    fillRect(0, 2, 4, 2, 1, 0, 0); // GL's upper half
    fillRect(0, 0, 4, 2, 0, 0, 1);

    ASSERT_TRUE(context->presentRenderbuffer(GL_RENDERBUFFER));
    const gfx::Image& image = drawable->presented.back();
    // In a height of 4, image row 0 is GL row 3, inside the red half, and image row 3 is GL row 0,
    // inside the blue half.
    EXPECT_EQ(image.pixelARGB(0, 0), kOpaqueRed);
    EXPECT_EQ(image.pixelARGB(3, 3), kOpaqueBlue);
}

TEST_F(DrawablePresent, PresentLeavesTheCallersFramebufferBound)
{
    auto drawable = std::make_shared<RecordingDrawable>(gl::PixelSize { 2, 2 }, false);
    makeTarget(drawable);
    ASSERT_TRUE(context->presentRenderbuffer(GL_RENDERBUFFER));
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), framebuffer);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), renderbuffer);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

struct BackingCase {
    bool retained;
    // Expected colour, in the second frame, of a pixel that only the first frame painted.
    uint32_t earlierDrawAfterPresent;
};

// DrawablePresent already brings the gtest Test base, so the parameter comes through
// WithParamInterface; TestWithParam would add a second one.
class DrawableBacking : public DrawablePresent, public ::testing::WithParamInterface<BackingCase> {};

// A retained drawable keeps an earlier draw when only part is redrawn; one
// that is not retained starts every frame clear.
TEST_P(DrawableBacking, SecondPartialDrawKeepsOrLosesTheFirst)
{
    auto drawable = std::make_shared<RecordingDrawable>(gl::PixelSize { 4, 4 }, GetParam().retained);
    makeTarget(drawable);
    fillRect(0, 0, 4, 4, 0, 1, 0);
    ASSERT_TRUE(context->presentRenderbuffer(GL_RENDERBUFFER));
    // Covers GL columns 0 to 1 and rows 0 to 1, which are image rows 2 to 3. Image pixel (0, 3)
    // therefore turns red, while (3, 0), GL's (3, 3), is left to the backing.
    fillRect(0, 0, 2, 2, 1, 0, 0);
    ASSERT_TRUE(context->presentRenderbuffer(GL_RENDERBUFFER));

    ASSERT_EQ(drawable->presented.size(), 2u);
    // Checked after the second draw, so it also shows that a recorded frame does not change with
    // later rendering.
    EXPECT_EQ(drawable->presented[0].pixelARGB(3, 0), kOpaqueGreen);
    const gfx::Image& second = drawable->presented[1];
    EXPECT_EQ(second.pixelARGB(0, 3), kOpaqueRed);
    EXPECT_EQ(second.pixelARGB(3, 0), GetParam().earlierDrawAfterPresent);
}

INSTANTIATE_TEST_SUITE_P(Table, DrawableBacking,
    ::testing::Values(BackingCase { true, kOpaqueGreen }, BackingCase { false, kTransparent }));

TEST_F(DrawablePresent, StorageAgainFollowsANewSize)
{
    auto drawable = std::make_shared<RecordingDrawable>(gl::PixelSize { 4, 4 }, true);
    makeTarget(drawable);
    fillRect(0, 0, 4, 4, 0, 1, 0);
    drawable->size = { 8, 2 };
    ASSERT_TRUE(context->renderbufferStorage(GL_RENDERBUFFER, drawable));
    ASSERT_TRUE(context->presentRenderbuffer(GL_RENDERBUFFER));
    const gfx::Image& image = drawable->presented.back();
    EXPECT_EQ(image.pixelWidth(), 8);
    EXPECT_EQ(image.pixelHeight(), 2);
    // Green filled the old 4 by 4 storage; a clear pixel here shows that new storage does not
    // carry old content over.
    EXPECT_EQ(image.pixelARGB(0, 0), kTransparent);
}

TEST_F(DrawablePresent, PresentRefusesRenderbuffersWithoutALiveDrawable)
{
    GLuint plain = 0;
    glGenRenderbuffers(1, &plain);
    glBindRenderbuffer(GL_RENDERBUFFER, plain);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, 2, 2);
    EXPECT_FALSE(context->presentRenderbuffer(GL_RENDERBUFFER));

    auto drawable = std::make_shared<RecordingDrawable>(gl::PixelSize { 2, 2 }, true);
    makeTarget(drawable);
    // Drops the only owner: the renderbuffer must not keep its drawable alive, and presenting must
    // then fail.
    drawable.reset();
    EXPECT_FALSE(context->presentRenderbuffer(GL_RENDERBUFFER));

    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    EXPECT_FALSE(context->presentRenderbuffer(GL_RENDERBUFFER));
}

TEST_F(DrawablePresent, StorageReplacedByHandNoLongerPresentsToTheDrawable)
{
    auto drawable = std::make_shared<RecordingDrawable>(gl::PixelSize { 4, 4 }, true);
    makeTarget(drawable);
    // Goes straight to GL and not through the context, so present has to notice that the bound
    // storage is no longer the drawable's 4 by 4.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, 16, 16);
    EXPECT_FALSE(context->presentRenderbuffer(GL_RENDERBUFFER));
    EXPECT_TRUE(drawable->presented.empty());
}

TEST_F(DrawablePresent, ADrawableBacksOneRenderbufferAtATime)
{
    auto drawable = std::make_shared<RecordingDrawable>(gl::PixelSize { 2, 2 }, true);
    makeTarget(drawable);
    GLuint first = renderbuffer;
    // The same drawable now backs a second renderbuffer, which takes it away from the first.
    makeTarget(drawable);
    glBindRenderbuffer(GL_RENDERBUFFER, first);
    EXPECT_FALSE(context->presentRenderbuffer(GL_RENDERBUFFER));
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    EXPECT_TRUE(context->presentRenderbuffer(GL_RENDERBUFFER));
}

TEST_F(DrawablePresent, StorageLargerThanTheLimitIsRefused)
{
    GLint limit = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &limit);
    // Only the width passes the limit, by one pixel, so a single side too large is enough for a
    // refusal.
    auto drawable = std::make_shared<RecordingDrawable>(gl::PixelSize { limit + 1, 4 }, true);
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    EXPECT_FALSE(context->renderbufferStorage(GL_RENDERBUFFER, drawable));
    EXPECT_FALSE(context->presentRenderbuffer(GL_RENDERBUFFER));
}

// A context that is not current presents all the same, and leaves the
// caller's current context as it was.
TEST_F(DrawablePresent, PresentThroughAContextThatIsNotCurrent)
{
    auto drawable = std::make_shared<RecordingDrawable>(gl::PixelSize { 2, 2 }, true);
    makeTarget(drawable);
    fillRect(0, 0, 2, 2, 0, 0, 1);
    auto other = gl::Context::create();
    ASSERT_TRUE(other && other->makeCurrent());
    // The renderbuffer binding is state of each context: the target means the one bound in this
    // context, though other is current and has none bound.
    EXPECT_TRUE(context->presentRenderbuffer(GL_RENDERBUFFER));
    EXPECT_EQ(gl::Context::current(), other);
    ASSERT_EQ(drawable->presented.size(), 1u);
    EXPECT_EQ(drawable->presented.back().pixelARGB(1, 1), kOpaqueBlue);
}

}
