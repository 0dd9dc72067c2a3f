// A canvas's on-screen render target: framebuffer, colour and stencil renderbuffers.
#include "painting/render/PXGLRegion.h"

#include "painting/model/PXEngineFunctions.h"
#include "platform/gl/Context.h"
#include "platform/ui/GLLayer.h"

namespace px {

// Sets up the GL objects that a canvas draws into and shows on screen. Construction makes the
// names and attachments, resize() then gives them storage from the layer, and present() hands over
// the finished frame. Call resize() before the first drawing and again when the layer's pixel size
// changes. The context is held weakly, so each step locks it first and gives up when it is gone.
std::shared_ptr<PXGLRegion> PXGLRegion::regionWithContext(const std::shared_ptr<gl::Context>& context, std::shared_ptr<ui::GLLayer> layer)
{
    return std::make_shared<PXGLRegion>(Passkey {}, context, std::move(layer));
}

PXGLRegion::PXGLRegion(Passkey, const std::shared_ptr<gl::Context>& context, std::shared_ptr<ui::GLLayer> layer)
    : m_layer(std::move(layer))
    , m_context(context)
{
    // Without a usable context the three names stay 0, which makes resize() return false and
    // present() do nothing.
    if (!context || !context->makeCurrent())
        return;
    if (m_layer) {
        m_layer->setOpaque(false);
        m_layer->setDrawableProperties({ .retainedBacking = PXCanUseRetainedBacking(), .colorFormat = gl::DrawableColorFormat::RGBA8 });
    }
    glGenFramebuffers(1, &m_framebuffer);
    glGenRenderbuffers(1, &m_renderbuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_renderbuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_renderbuffer);
    glGenRenderbuffers(1, &m_stencilBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_stencilBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_stencilBuffer);
}

PXGLRegion::~PXGLRegion()
{
    freeGLResources();
}

bool PXGLRegion::resize()
{
    auto context = m_context.lock();
    if (!context || !context->makeCurrent() || !m_framebuffer)
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_renderbuffer);
    if (m_layer)
        context->renderbufferStorage(GL_RENDERBUFFER, m_layer);
    // The size is read back from the renderbuffer, so the stencil storage below matches what the
    // layer really gave.
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &m_width);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &m_height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_stencilBuffer);
    if (m_width > 0 && m_height > 0)
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, m_width, m_height);
    // The colour renderbuffer is left bound, not the stencil one.
    glBindRenderbuffer(GL_RENDERBUFFER, m_renderbuffer);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Unlike resize(), this does not make the context current: the caller must have done so, since the
// binds act on whichever context is current.
void PXGLRegion::present()
{
    auto context = m_context.lock();
    if (!context || !m_framebuffer)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_renderbuffer);
    context->presentRenderbuffer(GL_RENDERBUFFER);
}

void PXGLRegion::freeGLResources()
{
    auto context = m_context.lock();
    if (!context || !context->makeCurrent()) {
        // The context took its objects with it.
        m_framebuffer = m_renderbuffer = m_stencilBuffer = 0;
        return;
    }
    if (m_framebuffer)
        glDeleteFramebuffers(1, &m_framebuffer);
    if (m_renderbuffer)
        glDeleteRenderbuffers(1, &m_renderbuffer);
    if (m_stencilBuffer)
        glDeleteRenderbuffers(1, &m_stencilBuffer);
    // Zeroed names let the destructor run after an explicit call without deleting twice.
    m_framebuffer = m_renderbuffer = m_stencilBuffer = 0;
}

}
