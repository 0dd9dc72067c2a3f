// The painting's OpenGL ES side: its context and programs, the objects its
// layers share, compositing for display and export.
#include "painting/model/PXPainting.h"

#include "painting/model/PXShader.h"
#include "platform/base/Log.h"
#include "platform/gfx/BitmapContext.h"
#include "platform/gl/Capabilities.h"
#include "platform/gl/Context.h"
#include "platform/gl/Renderbuffer.h"

#include <algorithm>
#include <cmath>

namespace px {

namespace {

// Draws the painting's layers for display or into an offscreen buffer, and turns pixels read back
// from that buffer into images, PNG and JPEG data. The context, programs, textures, quad and
// framebuffer are made on first use and kept in members until freeGLResources drops them. Display
// goes through blit, which draws either one flattened texture or the separate layers. Export has
// two routes: imageDataWithSize blits each visible layer itself, while
// imageDataForCurrentStateWithBackgroundColor uses drawLayersForDisplay, as blit does. GL work
// needs the context current, so most entry points call makeContextCurrent first.
struct ClearColor {
    float red { 0 }, green { 0 }, blue { 0 }, alpha { 0 };
};

// A grey colour has its one component spread over red, green and blue: white 1 with alpha 1 gives
// 1, 1, 1, 1. A colour that answers neither query clears to transparent black.
ClearColor clearColorOf(const gfx::Color& color)
{
    if (auto white = color.whiteComponent()) {
        float w = static_cast<float>(*white);
        return { w, w, w, static_cast<float>(color.alpha()) };
    }
    if (auto rgba = color.rgba())
        return { static_cast<float>(rgba->red), static_cast<float>(rgba->green), static_cast<float>(rgba->blue), static_cast<float>(rgba->alpha) };
    return {};
}

}

// Context and programs --------------------------------------------------------------

const std::shared_ptr<gl::Context>& PXPainting::context()
{
    // A failed creation leaves m_context null, so the next call tries again.
    if (!m_context) {
        m_context = gl::Context::create();
        if (m_context && m_context->makeCurrent()) {
            // This state belongs to the context and is set once, right after creation. Blending
            // lets each layer drawn mix with those already below it.
            glEnable(GL_BLEND);
            glDisable(GL_DITHER);
            glDisable(GL_STENCIL_TEST);
            glDisable(GL_DEPTH_TEST);
        }
        loadShaders();
    }
    return m_context;
}

bool PXPainting::makeContextCurrent()
{
    auto& made = context();
    return made && made->makeCurrent();
}

void PXPainting::loadShaders()
{
    // Reads m_context directly instead of calling makeContextCurrent: context() calls this method
    // even when creation failed, and going back through context() would then recurse without end.
    if (!m_context || !m_context->makeCurrent())
        return;
    auto loaded = PXShader::loadShaders();
    // An empty result leaves the programs loaded earlier in place.
    if (!loaded.empty())
        m_shaders = std::move(loaded);
}

// The map keeps ownership, so the pointer holds only until the programs are reloaded or
// freeGLResources clears them. Callers must handle null, which means no context or an unknown
// name.
PXShader* PXPainting::getShader(const std::string& name)
{
    if (!makeContextCurrent())
        return nullptr;
    auto found = m_shaders.find(name);
    return found == m_shaders.end() ? nullptr : found->second.get();
}

// Shared objects -----------------------------------------------------------------

bool PXPainting::supportsDeepColor()
{
    return gl::Capabilities::shared().deepColor;
}

// The texture has the painting's own size, so callers that pass pixels must supply that many.
// Magnifying with GL_NEAREST keeps enlarged pixels hard-edged, while shrinking blends neighbours.
gl::Texture PXPainting::generateTexture(const void* pixels, bool deepColor)
{
    if (!makeContextCurrent())
        return {};
    gl::TextureOptions options;
    options.format = gl::TextureFormat::RGBA;
    options.type = deepColor ? gl::TextureType::HalfFloat : gl::TextureType::UnsignedByte;
    options.minFilter = GL_LINEAR;
    options.magFilter = GL_NEAREST;
    options.wrap = GL_CLAMP_TO_EDGE;
    gl::PixelSize size { static_cast<int>(m_dimensions.width), static_cast<int>(m_dimensions.height) };
    return gl::Texture::create(size, pixels, options);
}

GLuint PXPainting::activePaintTexture()
{
    if (!m_activePaintTexture) {
        m_activePaintTexture = generateTexture(nullptr, supportsDeepColor());
        // A half-float texture can fail to be made even where deep colour is reported, so 8 bits
        // per channel is tried next. Without deep colour the first attempt was already 8-bit and
        // is not repeated.
        if (!m_activePaintTexture && supportsDeepColor())
            m_activePaintTexture = generateTexture(nullptr, false);
    }
    return m_activePaintTexture.name();
}

GLuint PXPainting::strokeSnapshotTexture()
{
    gl::PixelSize size { static_cast<int>(m_dimensions.width), static_cast<int>(m_dimensions.height) };
    // Made anew when the painting's dimensions no longer match, so a snapshot always covers the
    // full canvas.
    if (!m_strokeSnapshotTexture || m_strokeSnapshotTexture.size() != size)
        m_strokeSnapshotTexture = generateTexture(nullptr);
    return m_strokeSnapshotTexture.name();
}

const PXQuadBuffers& PXPainting::quadVAO()
{
    // The quad is built in painting coordinates with no transform of its own; the matrix given to
    // the shader places it.
    if (!m_quad && makeContextCurrent())
        m_quad = PXBuildTransformedQuad(gfx::AffineTransform::identity(), bounds());
    return m_quad;
}

// Does not make the context current; the caller must have done so.
GLuint PXPainting::reusableFramebuffer()
{
    if (!m_reusableFramebuffer)
        m_reusableFramebuffer = gl::Framebuffer::create();
    return m_reusableFramebuffer.name();
}

// Brush ------------------------------------------------------------------------------

PXTexture::Ptr PXPainting::brushTexture(const std::shared_ptr<PXStrokeBrush>& brush)
{
    // The cache compares brush pointers, not settings, so a brush changed in place keeps its old
    // stamp until reloadBrush. With a null brush or no stamp image the texture stays empty and is
    // looked for again on each call.
    if (!m_brushTexture || brush != m_lastBrush) {
        if (m_brushTexture)
            m_brushTexture->freeGLResources();
        m_brushTexture.reset();
        if (auto stamp = brush ? brush->stampImage() : std::nullopt)
            m_brushTexture = PXTexture::coverageTextureWithImage(*stamp);
        m_lastBrush = brush;
    }
    return m_brushTexture;
}

void PXPainting::configureBrush(const std::shared_ptr<PXStrokeBrush>& brush)
{
    auto* shader = getShader("brush");
    if (!shader)
        return;
    shader->use();
    // Unit 0 is selected before the bind because the "texture" uniform below points at unit 0. The
    // program and texture stay bound for the drawing that follows.
    glActiveTexture(GL_TEXTURE0);
    auto texture = brushTexture(brush);
    glBindTexture(GL_TEXTURE_2D, texture ? texture->textureName() : 0);
    glUniform1i(shader->locationForUniform("texture"), 0);
    glUniformMatrix4fv(shader->locationForUniform("modelViewProjectionMatrix"), 1, GL_FALSE, m_projection.data());
}

void PXPainting::reloadBrush()
{
    if (!makeContextCurrent())
        return;
    if (m_brushTexture)
        m_brushTexture->freeGLResources();
    // m_lastBrush is kept; the missing texture alone makes brushTexture build a new one for the
    // same brush.
    m_brushTexture.reset();
}

// Display ------------------------------------------------------------------------------

void PXPainting::blit(const PXMatrix& matrix)
{
    if (m_flattenMode) {
        blitFlattenedTexture(matrix);
        return;
    }
    drawLayersForDisplay(matrix);
}

// Turning the mode off keeps the flattened texture, so turning it on again with no change in
// between needs no redraw.
void PXPainting::setFlattenMode(bool flatten)
{
    if (!flatten) {
        m_flattenMode = false;
        return;
    }
    if (m_layers.size() == 1) {
        m_flattenedIsDirty = false;
        if (m_flattenedTexture && makeContextCurrent())
            m_flattenedTexture = {};
        return;
    }
    m_flattenMode = true;
    // Both conditions matter: the single-layer branch above clears the dirty flag but also drops
    // the texture, so a clean flag alone does not mean there is a copy to show.
    if (m_flattenedTexture && !m_flattenedIsDirty)
        return;
    if (!m_flattenedTexture)
        m_flattenedTexture = generateTexture(nullptr, false);
    renderFlattenedTexture();
}

// Draws with m_projection rather than a display matrix, so the texture holds the painting in its
// own coordinates and blitFlattenedTexture can place it with any matrix without a redraw.
void PXPainting::renderFlattenedTexture()
{
    if (!makeContextCurrent())
        return;
    auto framebuffer = gl::Framebuffer::create();
    framebuffer.attachTexture(m_flattenedTexture.name());
    if (framebuffer.isComplete()) {
        glViewport(0, 0, static_cast<GLsizei>(m_dimensions.width), static_cast<GLsizei>(m_dimensions.height));
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Layers are drawn from the front of m_layers to the back, so later ones cover earlier
        // ones.
        for (const auto& layer : m_layers) {
            if (layer->visible())
                layer->basicBlit(m_projection);
        }
    } else {
        base::log("-[PXPainting setFlattenMode:]: Incomplete Framebuffer!");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_flattenedIsDirty = false;
}

void PXPainting::blitFlattenedTexture(const PXMatrix& matrix)
{
    auto* shader = getShader("straightBlit");
    if (!shader)
        return;
    shader->use();
    glUniformMatrix4fv(shader->locationForUniform("modelViewProjectionMatrix"), 1, GL_FALSE, matrix.data());
    glUniform1i(shader->locationForUniform("texture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_flattenedTexture.name());
    quadVAO().draw();
}

// Export ------------------------------------------------------------------------------

std::optional<PXBytes> PXPainting::imageDataWithSize(gfx::Size size, const gfx::Color& backgroundColor)
{
    if (!makeContextCurrent())
        return std::nullopt;
    // Fractions are cut off, as in imageForData, so 100.9 gives 100 in both and the byte counts
    // agree.
    int w = static_cast<int>(std::max(0.0, size.width));
    int h = static_cast<int>(std::max(0.0, size.height));
    if (w <= 0 || h <= 0)
        return std::nullopt;
    auto framebuffer = gl::Framebuffer::create();
    auto renderbuffer = gl::Renderbuffer::create(GL_RGBA8_OES, { w, h });
    framebuffer.attachRenderbuffer(renderbuffer);
    if (!framebuffer.isComplete()) {
        base::log("-[PXPainting imageWithSize:]: Incomplete Framebuffer!");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return std::nullopt;
    }
    // The viewport is never smaller than the painting, and the scale makes up for it. A 1000 by
    // 800 painting exported at 500 by 400 keeps a 1000 by 800 viewport with scale 0.5, so the
    // drawing fills just the corner the renderbuffer covers. At 2000 by 1600 the viewport grows
    // and the scale is 1.
    int vw = static_cast<int>(std::max(m_dimensions.width, static_cast<double>(w)));
    int vh = static_cast<int>(std::max(m_dimensions.height, static_cast<double>(h)));
    glViewport(0, 0, vw, vh);
    auto scale = gfx::AffineTransform::scale(static_cast<double>(w) / vw, static_cast<double>(h) / vh);
    PXMatrix matrix = PXMultiplyMatrices(m_projection, PXMatrixFromTransform(scale));
    auto clear = clearColorOf(backgroundColor);
    glClearColor(clear.red, clear.green, clear.blue, clear.alpha);
    glClear(GL_COLOR_BUFFER_BIT);
    for (const auto& layer : m_layers) {
        if (layer->visible())
            layer->basicBlit(matrix);
    }
    // The cast comes first so that the product is computed in size_t and not in int.
    PXBytes pixels(static_cast<size_t>(w) * h * 4);
    // Rows of 4-byte pixels are always a multiple of 4 long, so this alignment adds no padding and
    // the buffer fits exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
}

std::optional<PXBytes> PXPainting::imageDataForCurrentStateWithBackgroundColor(const gfx::Color& backgroundColor)
{
    if (!makeContextCurrent())
        return std::nullopt;
    int w = static_cast<int>(m_dimensions.width);
    int h = static_cast<int>(m_dimensions.height);
    if (w <= 0 || h <= 0)
        return std::nullopt;
    auto renderbuffer = gl::Renderbuffer::create(GL_RGBA8_OES, { w, h });
    glBindFramebuffer(GL_FRAMEBUFFER, reusableFramebuffer());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer.name());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        base::log("-[PXPainting imageWithSize:]: Incomplete Framebuffer!");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return std::nullopt;
    }
    glViewport(0, 0, w, h);
    auto clear = clearColorOf(backgroundColor);
    glClearColor(clear.red, clear.green, clear.blue, clear.alpha);
    glClear(GL_COLOR_BUFFER_BIT);
    drawLayersForDisplay(m_projection);
    PXBytes pixels(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The renderbuffer is deleted on return, but the framebuffer is reused, so it must not keep
    // the attachment.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
}

gfx::Image PXPainting::imageForData(const PXBytes& data, gfx::Size size)
{
    int w = static_cast<int>(size.width);
    int h = static_cast<int>(size.height);
    // Too few bytes give a null image; surplus bytes are ignored.
    if (w <= 0 || h <= 0 || data.size() < static_cast<size_t>(w) * h * 4)
        return {};
    // The bitmap context takes a writable pointer, which the const data cannot give.
    PXBytes copy = data;
    gfx::BitmapContext bitmap(copy.data(), w, h, static_cast<size_t>(w) * 4, gfx::BitmapFormat::RGBA8PremultipliedLast);
    return bitmap.makeImage();
}

gfx::Image PXPainting::imageWithSize(gfx::Size size, const gfx::Color& backgroundColor)
{
    auto data = imageDataWithSize(size, backgroundColor);
    return data ? imageForData(*data, size) : gfx::Image {};
}

gfx::Image PXPainting::imageForCurrentStateWithBackgroundColor(const gfx::Color& backgroundColor)
{
    auto data = imageDataForCurrentStateWithBackgroundColor(backgroundColor);
    return data ? imageForData(*data, m_dimensions) : gfx::Image {};
}

gfx::Image PXPainting::image()
{
    return imageWithSize(m_dimensions, gfx::Color::clear());
}

std::vector<uint8_t> PXPainting::PNGRepresentation()
{
    auto picture = image();
    return picture ? picture.pngData() : std::vector<uint8_t> {};
}

std::vector<uint8_t> PXPainting::JPEGRepresentation()
{
    // JPEG has no alpha channel, so transparent areas are laid over white here; PNGRepresentation
    // keeps them transparent.
    auto picture = imageWithSize(m_dimensions, gfx::Color::white());
    return picture ? picture.jpegData(0.95) : std::vector<uint8_t> {};
}

gfx::Image PXPainting::imageForCurrentState()
{
    return imageForCurrentStateWithBackgroundColor(gfx::Color::clear());
}

std::vector<uint8_t> PXPainting::PNGRepresentationForCurrentState()
{
    auto picture = imageForCurrentState();
    return picture ? picture.pngData() : std::vector<uint8_t> {};
}

std::vector<uint8_t> PXPainting::JPEGRepresentationForCurrentState()
{
    auto picture = imageForCurrentStateWithBackgroundColor(gfx::Color::white());
    return picture ? picture.jpegData(0.95) : std::vector<uint8_t> {};
}

// The longer side becomes 512 and the other follows the proportions, rounded down: 2048 by 1536
// gives 512 by 384. A square takes the last return and gives 512 by 512.
gfx::Size PXPainting::thumbnailSize() const
{
    double w = m_dimensions.width, h = m_dimensions.height;
    if (w <= 0 || h <= 0)
        return { 512, 512 };
    if (w > h)
        return { 512, std::floor(h / w * 512) };
    return { std::floor(w / h * 512), 512 };
}

gfx::Image PXPainting::thumbnailImage()
{
    gfx::Size size = thumbnailSize();
    if (context()) {
        // Rendered at twice the size and then reduced with high-quality interpolation, which
        // smooths edges: 512 by 384 is drawn at 1024 by 768.
        auto big = imageWithSize({ size.width * 2, size.height * 2 }, gfx::Color::white());
        if (big) {
            auto scaled = big.resized(size, 1, gfx::InterpolationQuality::High);
            if (scaled)
                return scaled;
        }
    }
    // Reached when there is no context, or when the export or the resize fails; the caller still
    // gets an image of the expected size.
    gfx::BitmapContext blank(static_cast<int>(size.width), static_cast<int>(size.height), gfx::BitmapFormat::RGBA8PremultipliedLast);
    return blank.makeImage();
}

// Tear-down ----------------------------------------------------------------------------

void PXPainting::freeGLResources()
{
    // Tests m_context directly so that tear-down never creates a context. It must be current,
    // because GL deletes names in the current context.
    if (!m_context || !m_context->makeCurrent())
        return;
    m_activePaintTexture = {};
    m_paintTextureDirty = {};
    m_strokeSnapshotTexture = {};
    m_flattenedTexture = {};
    m_quad = {};
    m_reusableFramebuffer = {};
    for (const auto& layer : m_layers)
        layer->freeGLResources();
    if (m_brushTexture)
        m_brushTexture->freeGLResources();
    // m_context stays set, so context() will not load the programs again; getShader finds none
    // until loadShaders runs.
    m_shaders.clear();
    gl::Context::clearCurrent();
}

}
