#pragma once

#include "painting/model/PXGLMatrix.h"
#include "painting/model/PXQuad.h"
#include "painting/model/PXTexture.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Rect.h"

#include <memory>

namespace px {

class PXShader;

// One of the eight pieces of a drop shadow around a rectangle (corners and
// edges, clockwise from the corner before the rectangle's origin), drawn as
// a textured quad whose buffers are rebuilt only when its rectangle changes.
class PXShadowQuad {
public:
    static std::shared_ptr<PXShadowQuad> imageQuadWithImage(gfx::Image, unsigned dimension, int segment);

    // Uses the shader with the matrix and texture unit 0; once before a set
    // of quads is drawn.
    static void configureBlit(const PXMatrix&, const PXShader&);

    // The piece's rectangle for a shadow `dimension` pixels wide at scale 1.
    gfx::Rect rectWithScale(float scale) const;
    void blitWithScale(float scale);

    // Made from the image on first use, minified linearly.
    const PXTexture::Ptr& texture();
    const gfx::Image& image() const { return m_image; }
    void setImage(gfx::Image image) { m_image = std::move(image); }
    unsigned dimension() const { return m_dimension; }
    void setDimension(unsigned dimension) { m_dimension = dimension; }
    const gfx::Rect& shadowedRect() const { return m_shadowedRect; }
    void setShadowedRect(const gfx::Rect& rect) { m_shadowedRect = rect; }
    int segment() const { return m_segment; }
    void setSegment(int segment) { m_segment = segment; }

    void freeBuffers();
    void freeGLResources();

private:
    PXQuadBuffers m_quad;
    gfx::Rect m_lastRect;
    int m_segment { 0 };
    gfx::Image m_image;
    PXTexture::Ptr m_texture;
    unsigned m_dimension { 0 };
    gfx::Rect m_shadowedRect;
};

}
