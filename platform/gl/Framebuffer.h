#pragma once

#include "platform/gl/ObjectHandle.h"

namespace gl {

class Texture;
class Renderbuffer;

// A framebuffer object of the current context. Attachments are borrowed:
// the texture or renderbuffer must outlive its use here.
class Framebuffer {
public:
    Framebuffer() = default;
    // Made and left bound to GL_FRAMEBUFFER.
    static Framebuffer create();

    GLuint name() const { return m_handle.name(); }
    explicit operator bool() const { return static_cast<bool>(m_handle); }

    void bind() const;
    // Each binds this framebuffer first.
    void attachTexture(const Texture&, GLenum attachment = GL_COLOR_ATTACHMENT0);
    void attachTexture(GLuint texture, GLenum attachment = GL_COLOR_ATTACHMENT0);
    void attachRenderbuffer(const Renderbuffer&, GLenum attachment = GL_COLOR_ATTACHMENT0);
    void attachRenderbuffer(GLuint renderbuffer, GLenum attachment = GL_COLOR_ATTACHMENT0);
    void detach(GLenum attachment);

    GLenum status() const;
    bool isComplete() const { return status() == GL_FRAMEBUFFER_COMPLETE; }

private:
    ObjectHandle m_handle;
};

}
