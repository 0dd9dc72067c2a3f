// A renderbuffer of the current context.
#include "platform/gl/Renderbuffer.h"

namespace gl {

// Owns a renderbuffer name together with the format and size of its storage. create() makes the
// name and allocates through resize(), while adopt() only records what it is told and makes no
// binding.
Renderbuffer Renderbuffer::create(GLenum internalFormat, PixelSize size)
{
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    Renderbuffer renderbuffer;
    renderbuffer.m_handle = ObjectHandle(name, [](GLuint buffer) { glDeleteRenderbuffers(1, &buffer); });
    renderbuffer.m_internalFormat = internalFormat;
    // On failure the local object's handle deletes the new name.
    if (!renderbuffer.resize(size))
        return {};
    return renderbuffer;
}

Renderbuffer Renderbuffer::adopt(GLuint name, GLenum internalFormat, PixelSize size)
{
    Renderbuffer renderbuffer;
    renderbuffer.m_handle = ObjectHandle(name, [](GLuint buffer) { glDeleteRenderbuffers(1, &buffer); });
    renderbuffer.m_internalFormat = internalFormat;
    renderbuffer.m_size = size;
    return renderbuffer;
}

void Renderbuffer::bind() const
{
    glBindRenderbuffer(GL_RENDERBUFFER, m_handle.name());
}

bool Renderbuffer::resize(PixelSize size)
{
    if (size.width < 0 || size.height < 0)
        return false;
    // Stale errors would otherwise look like a refusal of this allocation.
    while (glGetError() != GL_NO_ERROR) { }
    bind();
    glRenderbufferStorage(GL_RENDERBUFFER, m_internalFormat, size.width, size.height);
    if (glGetError() != GL_NO_ERROR)
        return false;
    // Recorded only after GL accepts, so a refused resize leaves size() unchanged.
    m_size = size;
    return true;
}

}
