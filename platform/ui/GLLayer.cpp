// A layer whose contents a GL context renders and reads back.
#include "platform/ui/GLLayer.h"

#include "platform/gl/Context.h"

#include <cmath>

namespace ui {

std::shared_ptr<GLLayer> GLLayer::create()
{
    return std::make_shared<GLLayer>(Passkey {});
}

GLLayer::GLLayer(Passkey)
{
}

// Rounds to the nearest pixel, halves away from zero: 10.25 points at scale 2 make 20.5, so 21
// pixels. A negative size becomes 0.
gl::PixelSize GLLayer::drawablePixelSize() const
{
    auto pixels = [scale = contentsScale()](double points) {
        return static_cast<int>(std::max(0L, std::lround(points * scale)));
    };
    return { pixels(bounds().width()), pixels(bounds().height()) };
}

void GLLayer::presentDrawable(const gfx::Image& pixels)
{
    // Drawn stretched to the bounds like any contents image; the scale
    // makes its point size the bounds size.
    setContents(pixels.isNull() ? pixels : pixels.withScale(contentsScale()));
}

bool GLLayer::bindFramebuffer(gl::Context& context, bool stencil)
{
    if (!context.makeCurrent())
        return false;
    gl::PixelSize size = drawablePixelSize();
    // An expired context locks to null, which equals no context's address, so its objects are not
    // reused.
    bool sameContext = m_context.lock().get() == &context;
    bool reusable = sameContext && m_framebuffer && m_framebufferSize == size
        && static_cast<bool>(m_stencil) == stencil;
    if (!reusable) {
        // Dropped first, so the old objects are deleted in their own context.
        m_framebuffer = {};
        m_colour = {};
        m_stencil = {};
        m_context = context.shared_from_this();
        m_framebufferSize = size;

        m_framebuffer = gl::Framebuffer::create();
        GLuint colour = 0;
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        // The storage is sized after this layer. On failure the name is deleted by hand, since no
        // Renderbuffer owns it yet, and the emptied framebuffer makes the next call start over,
        // although context and size are already noted.
        if (!context.renderbufferStorage(GL_RENDERBUFFER, std::static_pointer_cast<GLLayer>(shared_from_this()))) {
            glDeleteRenderbuffers(1, &colour);
            m_framebuffer = {};
            return false;
        }
        m_colour = gl::Renderbuffer::adopt(colour, GL_RGBA8_OES, size);
        m_framebuffer.attachRenderbuffer(m_colour);
        if (stencil) {
            m_stencil = gl::Renderbuffer::create(GL_STENCIL_INDEX8, size);
            m_framebuffer.attachRenderbuffer(m_stencil, GL_STENCIL_ATTACHMENT);
        }
    }
    // Bound on every call, reused or new, since other GL code may have changed the bindings and
    // viewport in between.
    m_framebuffer.bind();
    m_colour.bind();
    glViewport(0, 0, size.width, size.height);
    return m_framebuffer.isComplete();
}

bool GLLayer::presentFramebuffer()
{
    auto context = m_context.lock();
    // There is no colour buffer before the first bindFramebuffer, nor after its storage failed.
    if (!context || !m_colour)
        return false;
    gl::ContextScope scope(*context);
    if (!scope)
        return false;
    // presentRenderbuffer is told only the target, so the layer's own buffer has to be the one
    // bound there.
    m_colour.bind();
    return context->presentRenderbuffer(GL_RENDERBUFFER);
}

}
