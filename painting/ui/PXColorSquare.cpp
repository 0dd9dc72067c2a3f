// The colour picker's saturation-brightness square, drawn with GL for the current hue.
#include "painting/ui/PXColorSquare.h"

#include "painting/model/PXGLMatrix.h"
#include "painting/render/SharpCenter.h"
#include "painting/ui/PXColorIndicator.h"
#include "painting/ui/PXInsetView.h"
#include "platform/base/RunLoop.h"
#include "platform/gl/Context.h"
#include "platform/ui/GLLayer.h"
#include "platform/ui/Touch.h"

#include <algorithm>

namespace px {

namespace {

// The view that shows what the square's context renders: a view backed by a
// GL layer, under the inset frame and the knob. It passes touches to the square.
class GLSurfaceView final : public ui::View {
public:
    explicit GLSurfaceView(gfx::Rect frame)
        : View(frame, ui::GLLayer::create())
    {
        setUserInteractionEnabled(false);
        setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    }
    std::shared_ptr<ui::GLLayer> glLayer() const { return std::static_pointer_cast<ui::GLLayer>(layer()); }
};

}

// The steps that can fail sit in setUp(), since a constructor could not return their result; a
// square whose setUp() failed is destroyed here and the caller gets null.
std::shared_ptr<PXColorSquare> PXColorSquare::create(gfx::Rect frame)
{
    struct Made : PXColorSquare {
        explicit Made(gfx::Rect frame) : PXColorSquare(frame) { }
    };
    auto square = std::make_shared<Made>(frame);
    if (!square->setUp())
        return nullptr;
    return square;
}

PXColorSquare::PXColorSquare(gfx::Rect frame)
    : Control(frame)
{
}

bool PXColorSquare::setUp()
{
    setOpaque(false);
    // A GL layer at one pixel per point, so positions in points and the
    // projection in pixels agree.
    auto surface = std::make_shared<GLSurfaceView>(bounds());
    auto layer = surface->glLayer();
    layer->setOpaque(false);
    layer->setDrawableProperties({ .retainedBacking = false, .colorFormat = gl::DrawableColorFormat::RGBA8 });
    layer->setContentsScale(1);
    m_surface = surface;
    addSubview(surface);

    m_context = gl::Context::create();
    if (!m_context)
        return false;
    gl::ContextScope scope(*m_context);
    if (!scope)
        return false;
    // Only the names are made here; the renderbuffer gets its storage in reshapeFramebuffer(),
    // once layout has sized the layer.
    glGenFramebuffers(1, &m_defaultFramebuffer);
    glGenRenderbuffers(1, &m_colorRenderbuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_defaultFramebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colorRenderbuffer);

    setMultipleTouchEnabled(true);
    setExclusiveTouch(true);
    setContentMode(ui::ContentMode::Center);

    addSubview(PXInsetView::create(bounds()));
    m_indicator = PXColorIndicator::create({ 0, 0, knobSize, knobSize });
    m_indicator->setOpaque(false);
    addSubview(m_indicator);
    setSharpCenter(*m_indicator, bounds().center());
    return true;
}

PXColorSquare::~PXColorSquare()
{
    base::RunLoop::main().cancelAllPerforms(this);
    if (!m_context)
        return;
    gl::ContextScope scope(*m_context);
    if (!scope)
        return;
    // Release these while the scope keeps the square's context current. Left to the members' own
    // destructors, they would go after the scope has ended.
    m_quadVAO = {};
    m_quadVBO = {};
    m_colorShader.reset();
    if (m_defaultFramebuffer)
        glDeleteFramebuffers(1, &m_defaultFramebuffer);
    if (m_colorRenderbuffer)
        glDeleteRenderbuffers(1, &m_colorRenderbuffer);
}

gfx::Rect PXColorSquare::trackRect() const
{
    return bounds().insetBy(trackInset, trackInset);
}

// Brightness is flipped because y grows downwards. In bounds of 210 by 210 the track runs from 5
// to 205, so saturation 0.25 and brightness 0.75 put the knob at (55, 55).
gfx::Point PXColorSquare::indicatorPosition() const
{
    auto track = trackRect();
    return { track.minX() + track.width() * m_saturation, track.minY() + track.height() * (1 - m_brightness) };
}

// The order matters: the surface takes its new size, the renderbuffer takes its storage from that
// surface's layer, and drawView() then works with the pixel size read back.
void PXColorSquare::layoutSubviews()
{
    Control::layoutSubviews();
    m_surface->setFrame(bounds());
    reshapeFramebuffer();
    drawView();
}

void PXColorSquare::reshapeFramebuffer()
{
    gl::ContextScope scope(*m_context);
    if (!scope)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, m_defaultFramebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colorRenderbuffer);
    m_context->renderbufferStorage(GL_RENDERBUFFER, std::static_pointer_cast<ui::GLLayer>(m_surface->layer()));
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorRenderbuffer);
    // Read the real size back rather than assume it: drawView() uses it for the viewport and the
    // projection, and skips drawing while either side is zero.
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &m_backingWidth);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &m_backingHeight);
}

const gl::VertexArray& PXColorSquare::quadVAO()
{
    if (!m_quadVAO) {
        auto w = static_cast<float>(bounds().width());
        auto h = static_cast<float>(bounds().height());
        // Texture coordinates run from 0 to 1 across the knob's track rather
        // than the whole square, so the colour under the knob is the knob's
        // colour; the margin outside the track lies under the inset frame.
        auto inset = static_cast<float>(trackInset);
        // With w = 210 and an inset of 5 this gives u0 = -0.025 and u1 = 1.025, so u is 0 at x = 5
        // and 1 at x = 205.
        float u0 = -inset / (w - 2 * inset);
        float u1 = 1 + inset / (w - 2 * inset);
        float v0 = -inset / (h - 2 * inset);
        float v1 = 1 + inset / (h - 2 * inset);
        const float vertices[] = {
            0, 0, u0, v0,
            w, 0, u1, v0,
            0, h, u0, v1,
            w, h, u1, v1,
        };
        m_quadVBO = gl::Buffer::create(GL_ARRAY_BUFFER, vertices, sizeof vertices);
        m_quadVAO = gl::VertexArray::create();
        m_quadVAO.bind();
        // Each vertex is four floats, 16 bytes: x and y at offset 0, then u and v at offset 8.
        m_quadVAO.setAttribute(m_quadVBO, { .index = 0, .components = 2, .stride = 16, .offset = 0 });
        m_quadVAO.setAttribute(m_quadVBO, { .index = 1, .components = 2, .stride = 16, .offset = 8 });
        m_quadVAO.unbind();
    }
    return m_quadVAO;
}

const PXShader::Ptr& PXColorSquare::colorShader()
{
    if (!m_colorShader)
        m_colorShader = PXShader::shaderWithVertexShader("blit", "colorPicker", { "inPosition", "inTexcoord" }, { "modelViewProjectionMatrix", "hue" });
    return m_colorShader;
}

void PXColorSquare::drawView()
{
    gl::ContextScope scope(*m_context);
    if (!scope || m_backingWidth <= 0 || m_backingHeight <= 0)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, m_defaultFramebuffer);
    glViewport(0, 0, m_backingWidth, m_backingHeight);
    // The layer does not retain its backing, so each frame is painted whole, starting from
    // transparent.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);

    auto& shader = colorShader();
    // Without a shader the cleared, transparent frame is still presented and counted.
    if (shader) {
        shader->use();
        auto projection = PXMakeOrthoMatrix(0, static_cast<float>(m_backingWidth), 0, static_cast<float>(m_backingHeight), -1, 1);
        glUniformMatrix4fv(shader->locationForUniform("modelViewProjectionMatrix"), 1, GL_FALSE, projection.data());
        glUniform1f(shader->locationForUniform("hue"), m_color ? static_cast<float>(m_color->hue()) : 0.0f);
        auto& quad = quadVAO();
        quad.bind();
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        quad.unbind();
    }
    // Presenting names only the target, so the square's renderbuffer has to be the one bound to
    // it.
    glBindRenderbuffer(GL_RENDERBUFFER, m_colorRenderbuffer);
    m_context->presentRenderbuffer(GL_RENDERBUFFER);
    ++m_renderCount;
}

void PXColorSquare::setColor(PXColor::Ptr color)
{
    // -1 lies outside the 0 to 1 range of hues, so the first colour counts as a hue change even
    // when its hue is 0.
    double oldHue = m_color ? m_color->hue() : -1;
    m_color = std::move(color);
    // Null clears the stored colour but leaves saturation, brightness, the knob and the rendered
    // picture as they are.
    if (!m_color)
        return;
    m_saturation = static_cast<float>(m_color->saturation());
    m_brightness = static_cast<float>(m_color->brightness());
    m_indicator->setColor(m_color);
    setSharpCenter(*m_indicator, indicatorPosition());
    // Saturation and brightness only move the knob; the picture depends on the hue alone.
    if (m_color->hue() == oldHue)
        return;
    // Several hue changes in one turn of the run loop cost one render.
    std::weak_ptr<PXColorSquare> weak = std::static_pointer_cast<PXColorSquare>(sharedView());
    // Each call replaces the pending render, and drawView() reads m_color when it runs: hues 0.1,
    // 0.2 and 0.3 set in one turn give one render, at 0.3.
    base::RunLoop::main().cancelAllPerforms(this);
    base::RunLoop::main().perform(this, "drawView", 0, [weak] {
        if (auto self = weak.lock())
            self->drawView();
    });
}

// Inverse of indicatorPosition(), with the touch clamped to the track first so that both values
// stay within 0 to 1. In bounds of 210 by 210 a touch at (300, 55) gives saturation 1 and
// brightness 0.75.
void PXColorSquare::computeValueForTouch(const ui::Touch& touch)
{
    auto track = trackRect();
    auto point = touch.locationIn(this);
    double x = std::clamp(point.x, track.minX(), track.maxX());
    double y = std::clamp(point.y, track.minY(), track.maxY());
    m_saturation = static_cast<float>((x - track.minX()) / track.width());
    m_brightness = static_cast<float>(1 - (y - track.minY()) / track.height());
}

bool PXColorSquare::beginTracking(const ui::Touch& touch, const ui::Event&)
{
    computeValueForTouch(touch);
    auto indicator = m_indicator;
    auto position = indicatorPosition();
    // The knob glides to the first touch, which may be far from it. The values are already final,
    // so an owner can read them without waiting for the animation.
    ui::View::animate(0.1, [indicator, position] { setSharpCenter(*indicator, position); });
    return true;
}

bool PXColorSquare::continueTracking(const ui::Touch& touch, const ui::Event& event)
{
    computeValueForTouch(touch);
    // No animation here: the knob has to keep up with the finger.
    setSharpCenter(*m_indicator, indicatorPosition());
    return Control::continueTracking(touch, event);
}

}
