#pragma once

#include "painting/model/PXGLMatrix.h"
#include "painting/model/PXShader.h"
#include "painting/model/PXTexture.h"
#include "platform/base/NotificationCenter.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Size.h"
#include "platform/gl/Framebuffer.h"
#include "platform/gl/Renderbuffer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace gl {
class Context;
}

namespace px {

class PXBrush;
class PXPath;

// Draws a sample stroke of a brush (one sine period, pressure growing from 0
// to 1) into an offscreen framebuffer of its own GL context and returns it
// as an image: the stroke previews of the brush picker, cells and editor.
// The image rows are GL's rows as read, bottom row first, so the preview is
// the GL drawing mirrored vertically: the path's y grows downwards in it.
class PXBrushPreview {
public:
    // The shared preview, made on first use; null (and tried again on the
    // next call) when no GL context can be made.
    static std::shared_ptr<PXBrushPreview> sharedInstance();
    // Drops the shared preview (tests).
    static void resetSharedInstance();

    // Null when no GL context can be made or made current.
    static std::shared_ptr<PXBrushPreview> create();
    ~PXBrushPreview();
    PXBrushPreview(const PXBrushPreview&) = delete;
    PXBrushPreview& operator=(const PXBrushPreview&) = delete;

    const std::shared_ptr<PXBrush>& brush() const { return m_brush; }
    // Keeps the stamp texture when the new brush's generator equals the old one's.
    void setBrush(std::shared_ptr<PXBrush>);

    // A sample stroke in an image of `size` points at the main screen's
    // scale. The preview's context stays current afterwards.
    gfx::Image previewWithSize(gfx::Size);

    // The "brush" program, made on first use; null when it does not build.
    PXShader* brushShader();
    // The alpha texture of the brush generator's small stamp, made on first use.
    PXTexture* brushTexture();
    bool hasBrushTexture() const { return m_brushTexture != nullptr; }
    void clearBrushTexture();
    void brushGeneratorChanged(const base::Notification&);
    void configureBrush(const PXMatrix&);

    // Backing storage, pixel buffer, sample stroke and projection for a
    // framebuffer of this many pixels; nothing when the size is unchanged.
    void setup(double width, double height);
    void buildPath();

    int32_t backingWidth() const { return m_backingWidth; }
    int32_t backingHeight() const { return m_backingHeight; }
    const PXMatrix& projection() const { return m_projection; }
    const std::shared_ptr<PXPath>& path() const { return m_path; }
    const std::shared_ptr<gl::Context>& context() const { return m_context; }

    explicit PXBrushPreview(std::shared_ptr<gl::Context>);

private:
    PXMatrix m_projection {};
    int32_t m_backingWidth { 0 };
    int32_t m_backingHeight { 0 };
    gl::Framebuffer m_defaultFramebuffer;
    gl::Renderbuffer m_colorRenderbuffer;
    std::shared_ptr<gl::Context> m_context;
    PXShader::Ptr m_brushShader;
    bool m_brushShaderTried { false };
    PXTexture::Ptr m_brushTexture;
    std::shared_ptr<PXBrush> m_brush;
    std::shared_ptr<PXPath> m_path;
    // RGBA as read back from GL, backingWidth × backingHeight × 4 bytes.
    std::vector<uint8_t> m_pixels;
    std::vector<base::NotificationCenter::ObserverId> m_observers;
};

}
