#pragma once

#include "platform/gl/ObjectHandle.h"

#include <vector>

namespace gl {

class Buffer;

// How one vertex attribute reads a buffer.
struct VertexAttribute {
    GLuint index { 0 };
    GLint components { 4 };
    GLenum type { GL_FLOAT };
    GLboolean normalized { GL_FALSE };
    GLsizei stride { 0 };
    size_t offset { 0 };
};

// A vertex array object of the current context. Without
// OES_vertex_array_object it keeps the attribute set-up itself and replays it
// on bind, so drawing code reads the same either way.
class VertexArray {
public:
    enum class Mode {
        Automatic, // the extension when present
        Emulated,  // always replay
    };

    VertexArray() = default;
    static VertexArray create(Mode = Mode::Automatic);

    bool isEmulated() const { return m_emulated; }
    explicit operator bool() const { return m_emulated || static_cast<bool>(m_handle); }

    // Records that `attribute` reads `buffer` and enables it. The buffer
    // must outlive the array.
    void setAttribute(const Buffer& buffer, VertexAttribute attribute);
    void setAttribute(GLuint buffer, VertexAttribute attribute);
    // The element buffer drawn from with glDrawElements.
    void setElementBuffer(const Buffer&);

    void bind() const;
    // Back to no array: the emulation disables the attributes it enabled.
    void unbind() const;

private:
    struct AttributeBinding {
        GLuint buffer { 0 };
        VertexAttribute attribute;
    };

    static void apply(const AttributeBinding&);

    ObjectHandle m_handle;
    bool m_emulated { false };
    std::vector<AttributeBinding> m_attributes;
    GLuint m_elementBuffer { 0 };
};

}
