#pragma once

#include "platform/gl/ObjectHandle.h"
#include "platform/gl/PixelRect.h"

namespace gl {

// A renderbuffer of the current context with storage of one format.
class Renderbuffer {
public:
    Renderbuffer() = default;
    // GL_RGBA8_OES, GL_STENCIL_INDEX8, GL_DEPTH_COMPONENT16…; left bound. A
    // null renderbuffer when GL refuses the format or size.
    static Renderbuffer create(GLenum internalFormat, PixelSize);
    // Takes ownership of a renderbuffer of the current context whose storage
    // was allocated elsewhere (by Context::renderbufferStorage).
    static Renderbuffer adopt(GLuint name, GLenum internalFormat, PixelSize);

    GLuint name() const { return m_handle.name(); }
    explicit operator bool() const { return static_cast<bool>(m_handle); }
    GLenum internalFormat() const { return m_internalFormat; }
    PixelSize size() const { return m_size; }

    void bind() const;
    // New storage; the old pixels are lost. False when GL refuses.
    bool resize(PixelSize);

private:
    ObjectHandle m_handle;
    GLenum m_internalFormat { 0 };
    PixelSize m_size;
};

}
