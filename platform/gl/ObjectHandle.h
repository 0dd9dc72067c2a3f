#pragma once

#include "platform/gl/GLES2.h"

#include <memory>

namespace gl {

class Context;

// Owns one GL object name made in the context current at construction. The
// name is deleted in that context, made current for the moment when another
// one is; when the context is already gone its objects went with it.
class ObjectHandle {
public:
    using Deleter = void (*)(GLuint);

    ObjectHandle() = default;
    ObjectHandle(GLuint name, Deleter);
    ~ObjectHandle();
    ObjectHandle(ObjectHandle&&) noexcept;
    ObjectHandle& operator=(ObjectHandle&&) noexcept;
    ObjectHandle(const ObjectHandle&) = delete;
    ObjectHandle& operator=(const ObjectHandle&) = delete;

    GLuint name() const { return m_name; }
    explicit operator bool() const { return m_name != 0; }
    std::shared_ptr<Context> context() const { return m_context.lock(); }
    void reset();

private:
    GLuint m_name { 0 };
    Deleter m_deleter { nullptr };
    std::weak_ptr<Context> m_context;
};

}
