#pragma once

#include "platform/gl/GLES2.h"

#include <memory>

namespace gl {
class Context;
}

namespace ui {
class GLLayer;
}

namespace px {

class PXGLRegionDelegate {
public:
    virtual ~PXGLRegionDelegate() = default;
};

// A canvas's on-screen render target: a framebuffer with a colour
// renderbuffer whose storage comes from a GL layer, and an 8-bit stencil
// renderbuffer of the same size. Its GL objects live in `context`.
class PXGLRegion {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // Makes the context current, gives the layer retained backing (when the
    // platform allows it) and RGBA8 colour, and makes the framebuffer and
    // both renderbuffers; no storage yet (see resize()).
    static std::shared_ptr<PXGLRegion> regionWithContext(const std::shared_ptr<gl::Context>&, std::shared_ptr<ui::GLLayer>);
    PXGLRegion(Passkey, const std::shared_ptr<gl::Context>&, std::shared_ptr<ui::GLLayer>);
    ~PXGLRegion();
    PXGLRegion(const PXGLRegion&) = delete;
    PXGLRegion& operator=(const PXGLRegion&) = delete;

    // Allocates the colour storage from the layer's pixel size and stencil
    // storage to match; true when the framebuffer is complete.
    bool resize();
    // Hands the colour renderbuffer's pixels to the layer.
    void present();
    void freeGLResources();

    GLuint renderbuffer() const { return m_renderbuffer; }
    GLuint framebuffer() const { return m_framebuffer; }
    GLuint stencilBuffer() const { return m_stencilBuffer; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::shared_ptr<ui::GLLayer>& layer() const { return m_layer; }
    // A region whose layer is gone presents nothing.
    void setLayer(std::shared_ptr<ui::GLLayer> layer) { m_layer = std::move(layer); }
    std::shared_ptr<PXGLRegionDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<PXGLRegionDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<gl::Context> context() const { return m_context.lock(); }

private:
    GLuint m_renderbuffer { 0 };
    GLuint m_framebuffer { 0 };
    GLuint m_stencilBuffer { 0 };
    int m_width { 0 };
    int m_height { 0 };
    std::shared_ptr<ui::GLLayer> m_layer;
    std::weak_ptr<PXGLRegionDelegate> m_delegate;
    std::weak_ptr<gl::Context> m_context;
};

}
