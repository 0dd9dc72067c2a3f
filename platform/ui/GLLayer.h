#pragma once

#include "platform/gl/Drawable.h"
#include "platform/gl/Forward.h"
#include "platform/gl/Framebuffer.h"
#include "platform/gl/Renderbuffer.h"
#include "platform/ui/Layer.h"

#include <memory>

namespace ui {

// A layer whose contents a GL context renders. A context sizes a
// renderbuffer after the layer (gl::Context::renderbufferStorage) and
// presents it (gl::Context::presentRenderbuffer); present reads the pixels
// back, upright, into the layer's contents image, so the layer renderer
// composites it like any other layer and GL never touches a window.
//
// The renderbuffer's pixel size is the bounds size times contentsScale;
// after a resize the caller allocates storage again. Present on the main
// thread, where layers live.
class GLLayer : public Layer, public gl::Drawable {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static std::shared_ptr<GLLayer> create();
    explicit GLLayer(Passkey);

    // Retained backing and colour format; read when storage is allocated.
    gl::DrawableProperties drawableProperties() const override { return m_drawableProperties; }
    void setDrawableProperties(gl::DrawableProperties properties) { m_drawableProperties = properties; }

    gl::PixelSize drawablePixelSize() const override;
    void presentDrawable(const gfx::Image&) override;

    // A render target kept by the layer, for callers that keep no GL objects
    // of their own: binds a framebuffer whose colour storage comes from the
    // layer, with an 8-bit stencil buffer when asked, and sets the viewport
    // to it. Made on first use in `context`, and again whenever the pixel
    // size, the stencil wish or the context changed (the old pixels are then
    // gone). False when the framebuffer is not complete.
    bool bindFramebuffer(gl::Context& context, bool stencil = false);
    // Presents what was drawn into that framebuffer.
    bool presentFramebuffer();

private:
    gl::DrawableProperties m_drawableProperties;

    std::weak_ptr<gl::Context> m_context;
    gl::Framebuffer m_framebuffer;
    gl::Renderbuffer m_colour;
    gl::Renderbuffer m_stencil;
    gl::PixelSize m_framebufferSize;
};

}
