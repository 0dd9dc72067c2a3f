// The part of gl::Context that backs renderbuffers with drawables and
// presents them.
#include "platform/gl/Context.h"

#include "platform/gfx/Image.h"
#include "platform/gl/Drawable.h"
#include "platform/gl/FramebufferReadback.h"
#include "platform/gl/ShareGroup.h"

#include <array>

namespace gl {

namespace {

GLuint boundRenderbuffer()
{
    GLint name = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &name);
    return static_cast<GLuint>(name);
}

// Asks GL for the actual size of the bound renderbuffer, which presentRenderbuffer compares with
// the size recorded when the storage was made.
PixelSize renderbufferSize()
{
    GLint width = 0;
    GLint height = 0;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
    return { width, height };
}

// Attaches a renderbuffer to a framebuffer of our own for a moment, leaving
// the caller's framebuffer binding and the state a clear touches as found.
class RenderbufferAccess {
public:
    // The context that owns `framebuffer` must be current here and stay so until the destructor
    // has run, since both work on the current context's bindings. The previous binding is read
    // before it is replaced.
    RenderbufferAccess(GLuint framebuffer, GLuint renderbuffer)
        : m_framebuffer(framebuffer)
    {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_previousFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
        m_complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    ~RenderbufferAccess()
    {
        // Detaching comes first, while our framebuffer is still bound. Left attached, a
        // renderbuffer that the caller deletes later would keep its storage alive through the
        // scratch framebuffer.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_previousFramebuffer));
    }

    bool isComplete() const { return m_complete; }

    // glClear obeys the scissor box and the colour mask, so both are set aside for the clear. With
    // a caller's mask of true, true, true, false, for instance, the old alpha would otherwise
    // survive.
    void clear()
    {
        GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        std::array<GLfloat, 4> clearColor {};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor.data());
        std::array<GLboolean, 4> mask {};
        glGetBooleanv(GL_COLOR_WRITEMASK, mask.data());

        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);

        glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
        glColorMask(mask[0], mask[1], mask[2], mask[3]);
        if (scissor)
            glEnable(GL_SCISSOR_TEST);
    }

private:
    GLuint m_framebuffer { 0 };
    GLint m_previousFramebuffer { 0 };
    bool m_complete { false };
};

// RGBA8 leaves the switch and shares the final return, which also serves a value outside the
// enumeration.
GLenum storageFormat(DrawableColorFormat format)
{
    switch (format) {
    case DrawableColorFormat::RGB565:
        return GL_RGB565;
    case DrawableColorFormat::RGBA8:
        break;
    }
    return GL_RGBA8_OES;
}

}

// The renderbuffer binding belongs to each context, so this one is made current before it is read.
// The size and format are checked and accepted by GL before the share group records anything.
bool Context::renderbufferStorage(GLenum target, const std::shared_ptr<Drawable>& drawable)
{
    ContextScope scope(*this);
    if (!scope || target != GL_RENDERBUFFER || !drawable)
        return false;
    GLuint renderbuffer = boundRenderbuffer();
    if (!renderbuffer)
        return false;

    PixelSize size = drawable->drawablePixelSize();
    // A negative size counts as zero.
    size.width = std::max(size.width, 0);
    size.height = std::max(size.height, 0);
    GLint limit = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &limit);
    // With a limit of 4096, a drawable 4097 pixels wide is refused here, before GL touches the
    // existing storage.
    if (size.width > limit || size.height > limit)
        return false;

    DrawableProperties properties = drawable->drawableProperties();
    // Emptying the queue first makes the check below speak for glRenderbufferStorage alone.
    while (glGetError() != GL_NO_ERROR) { }
    glRenderbufferStorage(GL_RENDERBUFFER, storageFormat(properties.colorFormat), size.width, size.height);
    if (glGetError() != GL_NO_ERROR)
        return false;
    // A renderbuffer with no pixels cannot complete a framebuffer and has nothing to clear.
    if (!size.isEmpty()) {
        // GL leaves new storage undefined; the first present must not show it.
        RenderbufferAccess access(scratchFramebuffer(), renderbuffer);
        if (access.isComplete())
            access.clear();
    }
    // The size and properties are recorded as they were when the storage was made; presenting uses
    // these and does not ask the drawable again.
    m_shareGroup->bind(renderbuffer, drawable, size, properties);
    return true;
}

bool Context::presentRenderbuffer(GLenum target)
{
    ContextScope scope(*this);
    if (!scope || target != GL_RENDERBUFFER)
        return false;
    GLuint renderbuffer = boundRenderbuffer();
    auto binding = renderbuffer ? m_shareGroup->binding(renderbuffer) : std::nullopt;
    if (!binding)
        return false;
    // The record does not keep the drawable alive. Once it is gone, the record is dropped, and
    // later presents fail at the lookup above.
    auto drawable = binding->drawable.lock();
    if (!drawable) {
        m_shareGroup->unbind(renderbuffer);
        return false;
    }
    // A renderbuffer deleted and its name reused, or given storage with
    // glRenderbufferStorage, no longer belongs to the drawable.
    if (renderbufferSize() != binding->size) {
        m_shareGroup->unbind(renderbuffer);
        return false;
    }

    // Stays an empty image when the storage has no pixels, and the drawable is still told to
    // present.
    gfx::Image pixels;
    if (!binding->size.isEmpty()) {
        RenderbufferAccess access(scratchFramebuffer(), renderbuffer);
        if (!access.isComplete())
            return false;
        // readPixels is given only a rectangle, so the framebuffer bound by `access` must still be
        // in place.
        pixels = readPixels({ 0, 0, binding->size.width, binding->size.height });
        // Without retained backing the next frame starts out transparent. The clear must follow
        // the read, or the frame would be lost.
        if (!binding->properties.retainedBacking)
            access.clear();
    }
    // `access` has ended, so the drawable is called with the caller's framebuffer bound again,
    // though this context stays current until `scope` ends.
    drawable->presentDrawable(pixels);
    return true;
}

}
