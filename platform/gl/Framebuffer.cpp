// A framebuffer object of the current context.
#include "platform/gl/Framebuffer.h"

#include "platform/gl/Renderbuffer.h"
#include "platform/gl/Texture.h"

namespace gl {

// Wraps a GL framebuffer object whose name is owned by an ObjectHandle. The attach calls bind the
// object first and leave it bound, so later drawing lands in it, whereas status() puts the earlier
// binding back. Detaching goes through the renderbuffer path.
Framebuffer Framebuffer::create()
{
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    Framebuffer framebuffer;
    framebuffer.m_handle = ObjectHandle(name, [](GLuint buffer) { glDeleteFramebuffers(1, &buffer); });
    framebuffer.bind();
    return framebuffer;
}

void Framebuffer::bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_handle.name());
}

void Framebuffer::attachTexture(const Texture& texture, GLenum attachment)
{
    attachTexture(texture.name(), attachment);
}

void Framebuffer::attachTexture(GLuint texture, GLenum attachment)
{
    bind();
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, 0);
}

void Framebuffer::attachRenderbuffer(const Renderbuffer& renderbuffer, GLenum attachment)
{
    attachRenderbuffer(renderbuffer.name(), attachment);
}

void Framebuffer::attachRenderbuffer(GLuint renderbuffer, GLenum attachment)
{
    bind();
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
}

void Framebuffer::detach(GLenum attachment)
{
    // Attaching renderbuffer 0 clears the attachment point whatever it held, so this removes
    // textures as well.
    attachRenderbuffer(0, attachment);
}

GLenum Framebuffer::status() const
{
    // GL can only check the bound framebuffer, so the caller's binding is saved here and restored
    // after the check.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    bind();
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return status;
}

}
