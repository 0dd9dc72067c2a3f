// Owns one GL object name and deletes it in the context that made it.
#include "platform/gl/ObjectHandle.h"

#include "platform/gl/Context.h"

#include <utility>

namespace gl {

// Ties a GL name to the context current at construction, which is held weakly so that the handle
// does not keep it alive. Moves leave 0 behind, so one handle at a time deletes the name.
ObjectHandle::ObjectHandle(GLuint name, Deleter deleter)
    : m_name(name)
    , m_deleter(deleter)
    , m_context(Context::current())
{
}

ObjectHandle::~ObjectHandle()
{
    reset();
}

ObjectHandle::ObjectHandle(ObjectHandle&& other) noexcept
    : m_name(std::exchange(other.m_name, 0))
    , m_deleter(other.m_deleter)
    , m_context(std::move(other.m_context))
{
}

ObjectHandle& ObjectHandle::operator=(ObjectHandle&& other) noexcept
{
    if (this != &other) {
        // The old name must go while its own deleter and context are still in place.
        reset();
        m_name = std::exchange(other.m_name, 0);
        m_deleter = other.m_deleter;
        m_context = std::move(other.m_context);
    }
    return *this;
}

void ObjectHandle::reset()
{
    // Zeroing the name first makes a repeated reset harmless.
    GLuint name = std::exchange(m_name, 0);
    auto context = m_context.lock();
    m_context.reset();
    if (!name || !context || !m_deleter)
        return;
    ContextScope scope(*context);
    if (scope)
        m_deleter(name);
}

}
