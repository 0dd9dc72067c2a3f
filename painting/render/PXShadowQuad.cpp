// One of the eight textured pieces of a drop shadow around a rectangle.
#include "painting/render/PXShadowQuad.h"

#include "painting/model/PXShader.h"

namespace px {

// Only stores its arguments; the texture and buffers are made at the first draw. The shadowed
// rectangle is set separately.
std::shared_ptr<PXShadowQuad> PXShadowQuad::imageQuadWithImage(gfx::Image image, unsigned dimension, int segment)
{
    auto quad = std::make_shared<PXShadowQuad>();
    quad->m_image = std::move(image);
    quad->m_dimension = dimension;
    quad->m_segment = segment;
    return quad;
}

void PXShadowQuad::configureBlit(const PXMatrix& matrix, const PXShader& shader)
{
    // Must come first, because glUniform calls act on the program in use.
    shader.use();
    glUniformMatrix4fv(shader.locationForUniform("modelViewProjectionMatrix"), 1, GL_FALSE, matrix.data());
    glUniform1i(shader.locationForUniform("texture"), 0);
    // Leaves unit 0 active, so the textures that blitWithScale() binds reach the sampler set to 0
    // above.
    glActiveTexture(GL_TEXTURE0);
}

const PXTexture::Ptr& PXShadowQuad::texture()
{
    if (!m_texture && !m_image.isNull()) {
        m_texture = PXTexture::textureWithImage(m_image);
        glBindTexture(GL_TEXTURE_2D, m_texture->textureName());
        // Set once on the newly bound texture. GL's default minification filter expects mipmaps,
        // while the linear one does not.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return m_texture;
}

gfx::Rect PXShadowQuad::rectWithScale(float scale) const
{
    // A dimension of 30 at scale 2 gives a piece 15 units thick.
    double s = static_cast<float>(m_dimension) / scale;
    const gfx::Rect& r = m_shadowedRect;
    double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    switch (m_segment) {
    // For a rectangle at (100, 50) and s = 15, this corner is 15 by 15 at (85, 35).
    case 0: return { x - s, y - s, s, s };
    case 1: return { x, y - s, w, s };
    case 2: return { w, -s, s, s };
    case 3: return { w, 0, s, h };
    case 4: return { w, h, s, s };
    case 5: return { x, h, w, s };
    case 6: return { x - s, y + h, s, s };
    case 7: return { x - s, y, s, h };
    default: return { 0, 0, s, s };
    }
}

void PXShadowQuad::blitWithScale(float scale)
{
    gfx::Rect rect = rectWithScale(scale);
    // The rectangle depends on the scale as well as on the shadowed rectangle, so a change of
    // either rebuilds the quad.
    if (!m_quad || rect != m_lastRect) {
        freeBuffers();
        m_quad = PXBuildTransformedQuad(gfx::AffineTransform::identity(), rect);
        m_lastRect = rect;
    }
    if (auto& tex = texture())
        glBindTexture(GL_TEXTURE_2D, tex->textureName());
    m_quad.draw();
}

void PXShadowQuad::freeBuffers()
{
    // The remembered rectangle is cleared together with the quad it describes.
    m_quad = {};
    m_lastRect = {};
}

void PXShadowQuad::freeGLResources()
{
    if (m_texture)
        m_texture->freeGLResources();
    freeBuffers();
}

}
