// What the OpenGL ES implementation offers, probed once per process.
#include "platform/gl/Capabilities.h"

#include "platform/gl/Context.h"
#include "platform/gl/Display.h"
#include "platform/gl/GLES2.h"

#include <mutex>

namespace gl {

namespace {

// glGetString returns null on an error, and a std::string must not be built from null, so that
// case becomes an empty string.
std::string glString(GLenum name)
{
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

// Whether `attach` gives a complete framebuffer; restores the bindings.
template<typename Attach>
bool completesFramebuffer(Attach attach)
{
    // `attach` runs with a temporary framebuffer bound. It makes its own attachments, checks
    // completeness while they exist and deletes them before it returns, so only the framebuffer is
    // left to clean up here.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    bool complete = attach();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    // Errors raised by a refused format or attachment end here, so that a later glGetError check
    // does not take them for its own.
    while (glGetError() != GL_NO_ERROR) { }
    return complete;
}

// The texture extension alone does not promise that such a texture can be rendered into, so a 4 by
// 4 one is made and attached to find out.
bool halfFloatRenderable()
{
    return completesFramebuffer([] {
        GLint previousTexture = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // The default minifying filter wants mipmaps, and this texture has a single level.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_HALF_FLOAT_OES, nullptr);
        bool complete = false;
        // An error here means GL refused the half-float image, and the answer stays false. The
        // check relies on the error queue having been emptied before the probe began.
        if (glGetError() == GL_NO_ERROR) {
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
            complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        }
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
        glDeleteTextures(1, &texture);
        return complete;
    });
}

// Colour and stencil are two separate renderbuffers of the same size, since ES 2 wants all
// attachments of a framebuffer to have equal dimensions.
bool stencil8Renderable()
{
    return completesFramebuffer([] {
        GLint previous = 0;
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &previous);
        GLuint buffers[2] = {};
        glGenRenderbuffers(2, buffers);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, 4, 4);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, 4, 4);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previous));
        glDeleteRenderbuffers(2, buffers);
        return complete;
    });
}

}

Capabilities Capabilities::probeCurrentContext()
{
    Capabilities capabilities;
    auto context = Context::current();
    if (!context)
        return capabilities;
    // Errors left by earlier calls would otherwise be read as a failure of the half-float probe
    // below.
    while (glGetError() != GL_NO_ERROR) { }
    capabilities.available = true;
    capabilities.renderer = glString(GL_RENDERER);
    capabilities.version = glString(GL_VERSION);
    capabilities.displayDescription = context->display()->description();
    capabilities.vertexArrayObjects = hasExtension("GL_OES_vertex_array_object") && vertexArrayEntryPointsLoaded();
    capabilities.halfFloatTextures = hasExtension("GL_OES_texture_half_float");
    capabilities.halfFloatLinearFilter = hasExtension("GL_OES_texture_half_float_linear");
    // The trial runs only when the extension is listed, because GL_HALF_FLOAT_OES is not a valid
    // type without it.
    capabilities.halfFloatColorRenderable = capabilities.halfFloatTextures && halfFloatRenderable();
    capabilities.rgba8Renderbuffers = hasExtension("GL_OES_rgb8_rgba8");
    // The stencil trial pairs the stencil with a GL_RGBA8_OES colour buffer, so without that
    // format this stays false, whatever the stencil could do alone.
    capabilities.stencil8Renderbuffers = capabilities.rgba8Renderbuffers && stencil8Renderable();
    capabilities.npotTextures = hasExtension("GL_OES_texture_npot");
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &capabilities.maxTextureSize);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &capabilities.maxRenderbufferSize);
    capabilities.deepColor = capabilities.halfFloatTextures && capabilities.halfFloatLinearFilter
        && capabilities.halfFloatColorRenderable;
    return capabilities;
}

// The first caller probes while callers on other threads wait in call_once. The outcome is kept
// for the life of the process, even a failure: if no context could be made, later calls return the
// same unset result without trying again.
const Capabilities& Capabilities::shared()
{
    static Capabilities capabilities;
    static std::once_flag once;
    std::call_once(once, [] {
        // A context of its own, so the answer never depends on the state of
        // whichever context the caller has current.
        auto context = Context::create();
        if (!context)
            return;
        // Declared after `context`, so it is destroyed first: the caller's context is current
        // again before the probing one goes away.
        ContextScope scope(*context);
        if (scope)
            capabilities = probeCurrentContext();
    });
    return capabilities;
}

}
