// An OpenGL ES 2 context rendering only into framebuffer objects, and which one is current.
#include "platform/gl/Context.h"

#include "platform/base/Log.h"
#include "platform/gl/Display.h"
#include "platform/gl/ShareGroup.h"

#include <atomic>

namespace gl {

namespace {

// The calling thread's current context. The identifier survives the
// context's destruction, so its destructor can tell it was current here.
thread_local std::weak_ptr<Context> t_current;
// Zero means that no context is current on this thread.
thread_local uint64_t t_currentIdentifier = 0;

// The increment comes before the return, so the first identifier is 1 and none equals the zero
// that stands for no context. Unlike an address, a number is not handed out again after its
// context dies.
uint64_t nextIdentifier()
{
    static std::atomic<uint64_t> counter { 0 };
    return ++counter;
}

}

// A sharing context must live on the same display as its partner, so the display is taken from
// `sharing` when there is one.
std::shared_ptr<Context> Context::create(const std::shared_ptr<Context>& sharing)
{
    auto display = sharing ? sharing->display() : Display::shared();
    return create(std::move(display), sharing);
}

std::shared_ptr<Context> Context::create(std::shared_ptr<Display> display, const std::shared_ptr<Context>& sharing)
{
    if (!display)
        return nullptr;
    if (sharing && sharing->display()->eglDisplay() != display->eglDisplay())
        return nullptr;
    // The client API is per thread; contexts may be made on any thread.
    if (!eglBindAPI(EGL_OPENGL_ES_API))
        return nullptr;
    const EGLint contextAttributes[] = { EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE };
    EGLContext shareContext = sharing ? sharing->eglContext() : EGL_NO_CONTEXT;
    EGLContext context = eglCreateContext(display->eglDisplay(), display->config(), shareContext, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        base::log("gl: eglCreateContext failed: " + eglErrorName(eglGetError()));
        return nullptr;
    }
    EGLSurface surface = EGL_NO_SURFACE;
    if (display->usesPbuffer()) {
        // This one-pixel surface is there only because eglMakeCurrent needs one where surfaceless
        // contexts are not used; drawing goes into framebuffer objects.
        const EGLint surfaceAttributes[] = { EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE };
        surface = eglCreatePbufferSurface(display->eglDisplay(), display->config(), surfaceAttributes);
        if (surface == EGL_NO_SURFACE) {
            base::log("gl: eglCreatePbufferSurface failed: " + eglErrorName(eglGetError()));
            // No Context owns the EGL context yet, so no destructor would release it on this path.
            eglDestroyContext(display->eglDisplay(), context);
            return nullptr;
        }
    }
    // Contexts that share objects also share renderbuffer names, so the drawables recorded under
    // those names must be visible to all of them.
    auto shareGroup = sharing ? sharing->sharegroup() : std::make_shared<ShareGroup>();
    // make_shared needs a public constructor; the Passkey argument keeps others from calling it,
    // and shared ownership is what weak_from_this in makeCurrent depends on.
    return std::make_shared<Context>(Passkey {}, std::move(display), context, surface, std::move(shareGroup));
}

Context::Context(Passkey, std::shared_ptr<Display> display, EGLContext context, EGLSurface surface,
    std::shared_ptr<ShareGroup> shareGroup)
    : m_display(std::move(display))
    , m_context(context)
    , m_surface(surface)
    , m_shareGroup(std::move(shareGroup))
    , m_identifier(nextIdentifier())
{
}

Context::~Context()
{
    EGLDisplay display = m_display->eglDisplay();
    // By now t_current has expired, so clearCurrent would find nothing to lock and would skip the
    // EGL release. The identifier still matches, and the release is made directly.
    if (t_currentIdentifier == m_identifier) {
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        t_current.reset();
        t_currentIdentifier = 0;
    }
    // A context still current on another thread is destroyed by EGL when
    // that thread releases it.
    eglDestroyContext(display, m_context);
    if (m_surface != EGL_NO_SURFACE)
        eglDestroySurface(display, m_surface);
}

std::shared_ptr<Context> Context::current()
{
    return t_current.lock();
}

bool Context::setCurrent(const std::shared_ptr<Context>& context)
{
    if (!context) {
        clearCurrent();
        return true;
    }
    return context->makeCurrent();
}

void Context::clearCurrent()
{
    if (auto context = t_current.lock())
        eglMakeCurrent(context->m_display->eglDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    t_current.reset();
    t_currentIdentifier = 0;
}

bool Context::makeCurrent()
{
    // This goes by the thread's own record, which changes only through this class; a direct
    // eglMakeCurrent elsewhere would go unnoticed.
    if (isCurrent())
        return true;
    if (!eglMakeCurrent(m_display->eglDisplay(), m_surface, m_surface, m_context)) {
        base::log("gl: eglMakeCurrent failed: " + eglErrorName(eglGetError()));
        return false;
    }
    // The record changes only after EGL has agreed, so after a refusal it still names the earlier
    // context.
    t_current = weak_from_this();
    t_currentIdentifier = m_identifier;
    return true;
}

bool Context::isCurrent() const
{
    return t_currentIdentifier == m_identifier;
}

// Call this only while this context is current, as renderbufferStorage and presentRenderbuffer do:
// the name is generated in whichever context is current and then kept here.
GLuint Context::scratchFramebuffer()
{
    // Framebuffers are never shared, and this one dies with the context.
    if (!m_scratchFramebuffer)
        glGenFramebuffers(1, &m_scratchFramebuffer);
    return m_scratchFramebuffer;
}

ContextScope::ContextScope(Context& context)
{
    // A scope on the context that is already current does nothing at either end, so scopes can be
    // nested freely.
    if (context.isCurrent()) {
        m_current = true;
        return;
    }
    m_previous = Context::current();
    // Set even if makeCurrent then fails. The destructor's call for the previous context returns
    // at once in that case, as the record never changed.
    m_switched = true;
    m_current = context.makeCurrent();
}

ContextScope::~ContextScope()
{
    if (!m_switched)
        return;
    // The previous context is held weakly and may have been destroyed inside the block; the thread
    // is then left with none.
    if (auto previous = m_previous.lock())
        previous->makeCurrent();
    else
        Context::clearCurrent();
}

}
