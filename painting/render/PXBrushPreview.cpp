// Draws a brush's sample stroke in its own GL context: the brush pickers' previews.
#include "painting/render/PXBrushPreview.h"

#include "painting/render/PXBrush.h"
#include "painting/render/PXPath.h"
#include "platform/base/NoDestructor.h"
#include "platform/gfx/ImageContext.h"
#include "platform/gl/Context.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace px {

namespace {

constexpr int kSampleNodes = 100;
// The sample stroke keeps this far (points) from the left and right edges.
constexpr double kStrokeInset = 30;
// In points, either side of the middle line.
constexpr double kStrokeAmplitude = 10;

// Never torn down at exit, where the GL display may already be gone.
std::shared_ptr<PXBrushPreview>& sharedSlot()
{
    static base::NoDestructor<std::shared_ptr<PXBrushPreview>> shared;
    return *shared;
}

double screenScale()
{
    return gfx::ImageContext::screenScale();
}

// A missing brush or generator on either side counts as different, so setBrush() then drops the
// texture. Otherwise equal content is enough; the two need not be the same object.
bool sameGenerator(const std::shared_ptr<PXBrush>& a, const std::shared_ptr<PXBrush>& b)
{
    auto first = a ? a->generator() : nullptr;
    auto second = b ? b->generator() : nullptr;
    return first && second && (first == second || *first == *second);
}

}

std::shared_ptr<PXBrushPreview> PXBrushPreview::sharedInstance()
{
    auto& shared = sharedSlot();
    if (!shared)
        shared = create();
    return shared;
}

void PXBrushPreview::resetSharedInstance()
{
    sharedSlot().reset();
}

std::shared_ptr<PXBrushPreview> PXBrushPreview::create()
{
    auto context = gl::Context::create();
    // The context has to be current before construction, which creates GL objects straight away.
    // It is still current when this returns.
    if (!context || !context->makeCurrent())
        return nullptr;
    return std::make_shared<PXBrushPreview>(std::move(context));
}

PXBrushPreview::PXBrushPreview(std::shared_ptr<gl::Context> context)
    : m_context(std::move(context))
{
    m_context->makeCurrent();
    m_defaultFramebuffer = gl::Framebuffer::create();
    // The storage starts at 0 by 0 and is attached once; setup() later resizes it in place. The
    // blend function below expects colours already multiplied by alpha, as does the image made in
    // previewWithSize().
    m_colorRenderbuffer = gl::Renderbuffer::create(GL_RGBA8_OES, { 0, 0 });
    m_defaultFramebuffer.attachRenderbuffer(m_colorRenderbuffer);
    glDisable(GL_DITHER);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    auto& center = base::NotificationCenter::defaultCenter();
    for (const char* name : { PXBrushGeneratorChanged, PXBrushGeneratorReplaced }) {
        // The null object means any sender, so brushGeneratorChanged() picks out its own brush.
        // The callback holds a plain this, which is why the destructor has to remove the
        // observers.
        m_observers.push_back(center.addObserver(name, nullptr, [this](const base::Notification& notification) {
            brushGeneratorChanged(notification);
        }));
    }
}

PXBrushPreview::~PXBrushPreview()
{
    for (auto id : m_observers)
        base::NotificationCenter::defaultCenter().removeObserver(id);
    // GL objects go in their own context; whatever was current comes back after.
    gl::ContextScope scope(*m_context);
    // Released by hand here because the members' own destructors run after the scope has ended,
    // when this context may no longer be current.
    m_brushTexture.reset();
    m_brushShader.reset();
    m_brush.reset();
    m_defaultFramebuffer = {};
    m_colorRenderbuffer = {};
}

void PXBrushPreview::setBrush(std::shared_ptr<PXBrush> brush)
{
    // The comparison needs the old brush, so it comes before the assignment.
    if (!sameGenerator(brush, m_brush))
        clearBrushTexture();
    m_brush = std::move(brush);
}

PXShader* PXBrushPreview::brushShader()
{
    // The flag limits building to one attempt: after a failure later calls return null at once
    // instead of compiling again for each preview.
    if (!m_brushShader && !m_brushShaderTried) {
        m_brushShaderTried = true;
        m_brushShader = PXShader::shaderWithVertexShader("brush", "brush", { "inPosition", "inTexcoord", "alpha" },
            { "modelViewProjectionMatrix", "texture", "noise" });
    }
    return m_brushShader.get();
}

// Needs this preview's context current, as previewWithSize() makes it. Unlike the shader, a
// missing stamp is asked for again on the next call.
PXTexture* PXBrushPreview::brushTexture()
{
    if (!m_brushTexture && m_brush && m_brush->generator()) {
        if (auto stamp = m_brush->generator()->smallStamp())
            m_brushTexture = PXTexture::coverageTextureWithImage(stamp->image());
    }
    return m_brushTexture.get();
}

void PXBrushPreview::clearBrushTexture()
{
    if (!m_brushTexture)
        return;
    // A generator notification can arrive while another context is current, and the texture's name
    // means something only in this one.
    gl::ContextScope scope(*m_context);
    m_brushTexture->freeGLResources();
    m_brushTexture.reset();
}

void PXBrushPreview::brushGeneratorChanged(const base::Notification& notification)
{
    if (m_brush && notification.object == m_brush.get())
        clearBrushTexture();
}

void PXBrushPreview::configureBrush(const PXMatrix& matrix)
{
    PXShader* shader = brushShader();
    // A program that did not build leaves program 0 in use: the preview stays clear.
    if (!shader) {
        glUseProgram(0);
        return;
    }
    shader->use();
    glActiveTexture(GL_TEXTURE0);
    PXTexture* texture = brushTexture();
    glBindTexture(GL_TEXTURE_2D, texture ? texture->textureName() : 0);
    // The sampler is given texture unit 0, the unit made active above, not the texture's name.
    glUniform1i(shader->locationForUniform("texture"), 0);
    glUniformMatrix4fv(shader->locationForUniform("modelViewProjectionMatrix"), 1, GL_FALSE, matrix.data());
}

// Lays out the stroke in points, with the pressure t as third coordinate. At 400 by 120 pixels and
// scale 2 the view is 200 by 60 points: x runs from 30 to 170 and y swings between 20 and 40. The
// division by 99 makes the last of the 100 nodes land exactly on t = 1.
void PXBrushPreview::buildPath()
{
    if (m_path)
        return;
    double s = screenScale();
    double w = m_backingWidth, h = m_backingHeight;
    auto path = std::make_shared<PXPath>();
    std::vector<PXPath::Node> nodes;
    nodes.reserve(kSampleNodes);
    for (int i = 0; i < kSampleNodes; ++i) {
        double t = i / double(kSampleNodes - 1);
        double x = (w / s - 2 * kStrokeInset) * t + kStrokeInset;
        double y = std::sin(2 * std::numbers::pi * t) * kStrokeAmplitude + h / (2 * s);
        nodes.push_back(PXBezierNode::bezierNodeWithAnchorPoint(
            { static_cast<float>(x), static_cast<float>(y), static_cast<float>(t) }));
    }
    path->setLimitBrushSize(false);
    path->setNodes(std::move(nodes));
    m_path = std::move(path);
}

void PXBrushPreview::setup(double width, double height)
{
    if (width == m_backingWidth && height == m_backingHeight)
        return;
    // The size is stored before buildPath(), which reads it, and the old path is dropped first
    // because buildPath() keeps an existing one.
    m_backingWidth = static_cast<int32_t>(width);
    m_backingHeight = static_cast<int32_t>(height);
    m_pixels.assign(static_cast<size_t>(std::max(m_backingWidth, 0)) * static_cast<size_t>(std::max(m_backingHeight, 0)) * 4, 0);
    m_path.reset();
    buildPath();
    float s = static_cast<float>(screenScale());
    // The path is in points and the framebuffer in pixels: the scale is applied first, then the
    // projection. At scale 2 the point x = 30 lands on pixel 60.
    m_projection = PXMultiplyMatrices(PXMakeOrthoMatrix(0, static_cast<float>(m_backingWidth), 0, static_cast<float>(m_backingHeight), -1, 1),
        PXMatrixFromTransform(gfx::AffineTransform::scale(s, s)));
    if (!m_colorRenderbuffer.resize({ m_backingWidth, m_backingHeight })) {
        // GL refused the size (too large): nothing can be drawn at it.
        m_backingWidth = m_backingHeight = 0;
        m_pixels.clear();
    }
}

gfx::Image PXBrushPreview::previewWithSize(gfx::Size size)
{
    double s = screenScale();
    if (!m_context->makeCurrent())
        return {};
    double width = std::floor(size.width * s), height = std::floor(size.height * s);
    // Written as a negated test so that a NaN size is turned away too.
    if (!(width >= 1 && height >= 1))
        return {};
    setup(width, height);
    if (m_backingWidth <= 0 || m_backingHeight <= 0)
        return {};

    m_defaultFramebuffer.bind();
    if (!m_defaultFramebuffer.isComplete())
        return {};
    glViewport(0, 0, m_backingWidth, m_backingHeight);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    configureBrush(m_projection);
    if (m_path && m_brush) {
        m_path->setBrush(m_brush);
        // The path is kept between previews of one size, so what an earlier paint left over is
        // cleared before this one.
        m_path->setRemainder(0);
        auto randomizer = m_path->newRandomizer();
        m_path->paint(randomizer);
    }

    GLint alignment = 4;
    // The previous packing is put back after the read. With alignment 1 the rows follow one
    // another without gaps, as the size of m_pixels assumes.
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_backingWidth, m_backingHeight, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);

    // Rows stay in the order read (GL's bottom row first); only the bytes of
    // each pixel move into the image's native-endian ARGB words.
    size_t rowBytes = static_cast<size_t>(m_backingWidth) * 4;
    std::vector<uint8_t> argb(m_pixels.size());
    for (size_t i = 0; i < m_pixels.size(); i += 4) {
        // For the bytes R 0x11, G 0x22, B 0x33, A 0x44 the word is 0x44112233.
        uint32_t word = uint32_t(m_pixels[i + 3]) << 24 | uint32_t(m_pixels[i]) << 16 | uint32_t(m_pixels[i + 1]) << 8
            | uint32_t(m_pixels[i + 2]);
        std::memcpy(argb.data() + i, &word, 4);
    }
    return gfx::Image::fromARGB32(m_backingWidth, m_backingHeight, argb.data(), rowBytes,
        gfx::AlphaInfo::PremultipliedLast, s, gfx::ImageOrientation::Up);
}

}
