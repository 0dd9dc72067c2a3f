#pragma once

#include "painting/model/PXColor.h"
#include "painting/model/PXShader.h"
#include "platform/gl/Buffer.h"
#include "platform/gl/VertexArray.h"
#include "platform/ui/Control.h"

#include <memory>

namespace gl {
class Context;
}

namespace px {

class PXColorIndicator;

// The saturation and brightness square of the colour picker, drawn by the
// graphics processor: its own GL context renders the square for the current
// hue (saturation grows to the right, brightness upwards) into the view's GL
// layer, only when the hue changes. Touches move the round knob over it and
// set saturation and brightness; the owner listens to touch down and the
// drags (mask 13) and reads them.
class PXColorSquare : public ui::Control {
public:
    static constexpr double trackInset = 5;
    static constexpr double knobSize = 24;

    // Null when no GL context can be made or made current.
    static std::shared_ptr<PXColorSquare> create(gfx::Rect frame);
    ~PXColorSquare() override;

    // The colour last set; touches do not change it.
    const PXColor::Ptr& color() const { return m_color; }
    void setColor(PXColor::Ptr);
    float saturation() const { return m_saturation; }
    float brightness() const { return m_brightness; }
    const std::shared_ptr<PXColorIndicator>& indicator() const { return m_indicator; }
    const std::shared_ptr<gl::Context>& context() const { return m_context; }
    // The view whose GL layer shows the rendered square.
    const std::shared_ptr<ui::View>& surfaceView() const { return m_surface; }
    int backingWidth() const { return m_backingWidth; }
    int backingHeight() const { return m_backingHeight; }
    // How many times the square was rendered (one per hue change at most per run-loop turn).
    int renderCount() const { return m_renderCount; }

    // The bounds less 5 points on every side: where the knob goes.
    gfx::Rect trackRect() const;
    gfx::Point indicatorPosition() const;

    // Sizes the renderbuffer to the layer and renders.
    void layoutSubviews() override;
    void reshapeFramebuffer();
    void drawView();

    bool beginTracking(const ui::Touch&, const ui::Event&) override;
    bool continueTracking(const ui::Touch&, const ui::Event&) override;

protected:
    explicit PXColorSquare(gfx::Rect frame);

private:
    bool setUp();
    void computeValueForTouch(const ui::Touch&);
    const gl::VertexArray& quadVAO();
    const PXShader::Ptr& colorShader();

    int m_backingWidth { 0 };
    int m_backingHeight { 0 };
    std::shared_ptr<ui::View> m_surface;
    GLuint m_colorRenderbuffer { 0 };
    GLuint m_defaultFramebuffer { 0 };
    std::shared_ptr<PXColorIndicator> m_indicator;
    float m_brightness { 0 };
    float m_saturation { 0 };
    gl::VertexArray m_quadVAO;
    gl::Buffer m_quadVBO;
    PXColor::Ptr m_color;
    std::shared_ptr<gl::Context> m_context;
    PXShader::Ptr m_colorShader;
    int m_renderCount { 0 };
};

}
