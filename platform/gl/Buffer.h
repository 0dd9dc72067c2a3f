#pragma once

#include "platform/gl/ObjectHandle.h"

#include <cstddef>

namespace gl {

// A vertex or index buffer of the current context.
class Buffer {
public:
    Buffer() = default;
    // GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER; made, filled and left bound.
    static Buffer create(GLenum target, const void* data, size_t size, GLenum usage = GL_STATIC_DRAW);

    GLuint name() const { return m_handle.name(); }
    explicit operator bool() const { return static_cast<bool>(m_handle); }
    GLenum target() const { return m_target; }
    size_t size() const { return m_size; }

    void bind() const;
    // A write that would run past the end is refused whole.
    void update(size_t offset, const void* data, size_t size);

private:
    ObjectHandle m_handle;
    GLenum m_target { GL_ARRAY_BUFFER };
    size_t m_size { 0 };
};

}
