#pragma once

#include "platform/gl/GLES2.h"

#include <EGL/egl.h>

#include <cstdint>
#include <memory>

namespace gl {

class Display;
class Drawable;
class ShareGroup;

// An OpenGL ES 2 context: what the painting, the brush preview and the colour
// square each draw with. It renders only into framebuffer objects; a view
// shows its pixels through a Drawable (ui::GLLayer).
//
// A context is current on at most one thread, and each thread has at most
// one current context. Objects made in one context are seen by the contexts
// created to share with it.
class Context : public std::enable_shared_from_this<Context> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // A new context on the process's display, sharing objects with `sharing`
    // when given. Null when EGL cannot make one.
    static std::shared_ptr<Context> create(const std::shared_ptr<Context>& sharing = nullptr);
    static std::shared_ptr<Context> create(std::shared_ptr<Display>, const std::shared_ptr<Context>& sharing = nullptr);

    // The context current on the calling thread, or null.
    static std::shared_ptr<Context> current();
    // Makes `context` current on the calling thread; null releases the
    // current one. False, with nothing changed, when EGL refuses (the
    // context is current on another thread).
    static bool setCurrent(const std::shared_ptr<Context>& context);
    static void clearCurrent();

    // Destroying the context that is current on this thread releases it
    // first, so the thread is left with no current context.
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    bool makeCurrent();
    bool isCurrent() const;

    // Allocates storage for the renderbuffer bound to `target`
    // (GL_RENDERBUFFER) in the drawable's pixel size and colour format, and
    // makes the drawable its destination. New storage is cleared to
    // transparent. False when nothing is bound, the size exceeds the
    // renderbuffer limit or GL refuses; the old binding then stays.
    bool renderbufferStorage(GLenum target, const std::shared_ptr<Drawable>& drawable);
    // Hands the pixels of the renderbuffer bound to `target` to its drawable.
    // False when that renderbuffer has no live drawable or its storage was
    // since replaced by other means.
    bool presentRenderbuffer(GLenum target);

    const std::shared_ptr<ShareGroup>& sharegroup() const { return m_shareGroup; }
    const std::shared_ptr<Display>& display() const { return m_display; }
    EGLContext eglContext() const { return m_context; }

    Context(Passkey, std::shared_ptr<Display>, EGLContext, EGLSurface, std::shared_ptr<ShareGroup>);

private:
    // A framebuffer of this context that presenting attaches renderbuffers
    // to, so present works whatever framebuffer the caller has bound.
    GLuint scratchFramebuffer();

    std::shared_ptr<Display> m_display;
    EGLContext m_context { EGL_NO_CONTEXT };
    EGLSurface m_surface { EGL_NO_SURFACE };
    std::shared_ptr<ShareGroup> m_shareGroup;
    uint64_t m_identifier { 0 };
    GLuint m_scratchFramebuffer { 0 };
};

// Makes a context current for a block and restores the one that was current
// before (or none) when the block ends.
class ContextScope {
public:
    explicit ContextScope(Context&);
    ~ContextScope();
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

    // False when the context could not be made current.
    bool isCurrent() const { return m_current; }
    explicit operator bool() const { return m_current; }

private:
    std::weak_ptr<Context> m_previous;
    bool m_switched { false };
    bool m_current { false };
};

}
