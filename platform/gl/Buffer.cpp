// A vertex or index buffer of the current GL context.
#include "platform/gl/Buffer.h"

namespace gl {

Buffer Buffer::create(GLenum target, const void* data, size_t size, GLenum usage)
{
    GLuint name = 0;
    glGenBuffers(1, &name);
    Buffer buffer;
    buffer.m_handle = ObjectHandle(name, [](GLuint object) { glDeleteBuffers(1, &object); });
    buffer.m_target = target;
    buffer.m_size = size;
    // glBufferData fills whichever buffer is bound to the target, so the bind has to come first.
    buffer.bind();
    glBufferData(target, static_cast<GLsizeiptr>(size), data, usage);
    return buffer;
}

void Buffer::bind() const
{
    glBindBuffer(m_target, m_handle.name());
}

void Buffer::update(size_t offset, const void* data, size_t size)
{
    // A write may end exactly at m_size: in a 16-byte buffer, 12 bytes fit at offset 4, but at
    // offset 5 nothing is written or bound.
    if (offset + size > m_size)
        return;
    bind();
    glBufferSubData(m_target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(size), data);
}

}
