// A vertex array object, replayed by hand where the extension is missing.
#include "platform/gl/VertexArray.h"

#include "platform/gl/Buffer.h"
#include "platform/gl/Capabilities.h"

#include <algorithm>

namespace gl {

namespace {

// Sets up the array with it bound, then puts back whichever array the
// caller had bound.
class ArrayBinding {
public:
    // The previous binding must be read before the new array is bound, because the destructor has
    // no other record of what to put back.
    explicit ArrayBinding(GLuint array)
    {
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING_OES, &m_previous);
        bindVertexArrayOES(array);
    }
    ~ArrayBinding() { bindVertexArrayOES(static_cast<GLuint>(m_previous)); }

private:
    GLint m_previous { 0 };
};

}

VertexArray VertexArray::create(Mode mode)
{
    VertexArray array;
    // Emulation is chosen by request or because the extension is absent. Such an array never gets
    // a GL name, so m_emulated is what makes it test as true.
    array.m_emulated = mode == Mode::Emulated || !Capabilities::shared().vertexArrayObjects;
    if (!array.m_emulated) {
        GLuint name = 0;
        genVertexArraysOES(1, &name);
        array.m_handle = ObjectHandle(name, [](GLuint object) { deleteVertexArraysOES(1, &object); });
    }
    return array;
}

void VertexArray::setAttribute(const Buffer& buffer, VertexAttribute attribute)
{
    setAttribute(buffer.name(), attribute);
}

void VertexArray::setAttribute(GLuint buffer, VertexAttribute attribute)
{
    AttributeBinding binding { buffer, attribute };
    // An index has one entry at most: setting index 0 twice drops the first record, so a replay
    // does not set it up twice.
    std::erase_if(m_attributes, [&](const AttributeBinding& existing) {
        return existing.attribute.index == attribute.index;
    });
    m_attributes.push_back(binding);
    // Nothing reaches GL here in emulation; the record takes effect at the next bind().
    if (m_emulated)
        return;
    ArrayBinding bound(m_handle.name());
    apply(binding);
}

void VertexArray::setElementBuffer(const Buffer& buffer)
{
    m_elementBuffer = buffer.name();
    if (m_emulated)
        return;
    ArrayBinding bound(m_handle.name());
    // The element buffer binding belongs to the bound vertex array, so this array has to be
    // current for the call.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_elementBuffer);
}

void VertexArray::bind() const
{
    if (!m_emulated) {
        bindVertexArrayOES(m_handle.name());
        return;
    }
    for (const auto& binding : m_attributes)
        apply(binding);
    // Emulation has no array to hold this binding, so each bind() sets it again, to 0 if no
    // element buffer was given.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_elementBuffer);
}

void VertexArray::unbind() const
{
    if (!m_emulated) {
        bindVertexArrayOES(0);
        return;
    }
    for (const auto& binding : m_attributes)
        glDisableVertexAttribArray(binding.attribute.index);
}

void VertexArray::apply(const AttributeBinding& binding)
{
    const auto& attribute = binding.attribute;
    // glVertexAttribPointer takes its source from the buffer bound to GL_ARRAY_BUFFER at the call,
    // so this comes first. The offset then counts bytes into that buffer, though it is passed as a
    // pointer.
    glBindBuffer(GL_ARRAY_BUFFER, binding.buffer);
    glVertexAttribPointer(attribute.index, attribute.components, attribute.type, attribute.normalized,
        attribute.stride, reinterpret_cast<const void*>(attribute.offset));
    glEnableVertexAttribArray(attribute.index);
}

}
