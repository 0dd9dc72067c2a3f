#pragma once

#include "platform/gfx/Color.h"
#include "platform/ui/Control.h"

#include <memory>
#include <optional>

namespace ui {
class GestureRecognizer;
class GradientLayer;
class Label;
class Layer;
}

// The thumb of the brightness slider: a ring with a colour dot and a
// "Brightness:NN%" bubble that shows while a finger drags it.
namespace ornivel {

class CPBrightnessCursor : public ui::View {
public:
    static std::shared_ptr<CPBrightnessCursor> create();

    const gfx::Color& color() const { return m_color; }
    void setColor(const gfx::Color&);
    bool editing() const { return m_editing; }
    void setEditing(bool);
    const std::shared_ptr<ui::Label>& brightnessLabel() const { return m_brightnessLabel; }

protected:
    CPBrightnessCursor();

private:
    std::shared_ptr<ui::Layer> m_backLayer;
    std::shared_ptr<ui::Layer> m_colorLayer;
    std::shared_ptr<ui::Label> m_brightnessLabel;
    bool m_editing { false };
    gfx::Color m_color;
};

// The brightness slider of the colour picker: a gradient track from the
// colour at full brightness (left) to the colour at the lower limit (right).
// The screen turns it a quarter turn so that it stands at the right edge.
class CPBrightnessSlider : public ui::Control {
public:
    static std::shared_ptr<CPBrightnessSlider> create(gfx::Rect frame = {});

    // The insets between the drawn slider and its frame: 10 above and below, 20 left and right.
    static gfx::Rect frameForAlignmentRect(gfx::Rect);
    static gfx::Rect alignmentRectForFrame(gfx::Rect);

    std::optional<double> brightness() const { return m_brightness; }
    gfx::Color color() const;
    void setColor(const gfx::Color&);
    double brightnessLowerLimit() const { return m_brightnessLowerLimit; }
    void setBrightnessLowerLimit(double);

    gfx::Rect controlFrame() const { return m_controlFrame; }
    gfx::Rect renderingFrame() const { return m_renderingFrame; }
    const std::shared_ptr<CPBrightnessCursor>& brightnessCursor() const { return m_brightnessCursor; }
    const std::shared_ptr<ui::GradientLayer>& sliderLayer() const { return m_sliderLayer; }

    void layoutSubviews() override;
    // Sets the brightness that belongs to an x of the slider and sends value-changed.
    void update(double x);
    void updateCursor();
    void handleTap(ui::GestureRecognizer&);
    void handlePan(ui::GestureRecognizer&);

protected:
    explicit CPBrightnessSlider(gfx::Rect);
    void init();

private:
    std::shared_ptr<CPBrightnessCursor> m_brightnessCursor;
    std::shared_ptr<ui::GradientLayer> m_sliderLayer;
    std::optional<double> m_brightness;
    gfx::Color m_color { gfx::Color::white() };
    double m_brightnessLowerLimit { 0 };
    gfx::Rect m_controlFrame;
    gfx::Rect m_renderingFrame;
};

} // namespace ornivel
