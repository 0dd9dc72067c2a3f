// A slider for one component of a colour, painting the range it spans.
#include "painting/ui/PXColorSlider.h"

#include "painting/model/PXEngineFunctions.h"
#include "painting/model/PXTransparencyDrawing.h"
#include "painting/ui/PXHueStrip.h"
#include "painting/ui/PXInterfaceImage.h"
#include "painting/ui/PXViewAdditions.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "platform/gfx/Path.h"
#include "platform/ui/Touch.h"

#include <algorithm>
#include <cmath>

namespace px {

namespace {

// The two ends of a straight line in RGB. modeEnds() picks them, shadingColorAt() mixes between
// them and newShadingRef() turns the line into the gradient that draw() paints.
struct ModeEnds {
    PXRGB start;
    PXRGB end;
};

// The RGB ends of the mode's gradient (alpha mode: the colour at both ends).
ModeEnds modeEnds(int mode, const PXColor& color)
{
    float h = float(color.hue()), s = float(color.saturation()), b = float(color.brightness());
    float r = color.red(), g = color.green(), bl = color.blue();
    switch (mode) {
    case PXColorSliderModeSaturation:
        return { PXConvertHSVToRGB(h, 0, b), PXConvertHSVToRGB(h, 1, b) };
    case PXColorSliderModeBrightness:
        return { PXConvertHSVToRGB(h, s, 0), PXConvertHSVToRGB(h, s, 1) };
    case PXColorSliderModeRed:
        return { { 0, g, bl }, { 1, g, bl } };
    case PXColorSliderModeGreen:
        return { { r, 0, bl }, { r, 1, bl } };
    case PXColorSliderModeBlue:
        return { { r, g, 0 }, { r, g, 1 } };
    case PXColorSliderModeRedBalance:
        return { { 0, 1, 1 }, { 1, 0, 0 } };
    case PXColorSliderModeGreenBalance:
        return { { 1, 0, 1 }, { 0, 1, 0 } };
    case PXColorSliderModeBlueBalance:
        return { { 1, 1, 0 }, { 0, 0, 1 } };
    default:
        return { { r, g, bl }, { r, g, bl } };
    }
}

}

std::shared_ptr<PXColorSlider> PXColorSlider::create(gfx::Rect frame)
{
    // The constructor is protected, so make_shared cannot call it; this local derived type can,
    // and adds nothing else.
    struct Constructible : PXColorSlider {
        explicit Constructible(gfx::Rect f)
            : PXColorSlider(f)
        {
        }
    };
    auto slider = std::make_shared<Constructible>(frame);
    slider->m_indicator = PXColorIndicator::colorIndicator();
    setSharpCenter(*slider->m_indicator, slider->bounds().center());
    slider->addSubview(slider->m_indicator);
    return slider;
}

PXColorSlider::PXColorSlider(gfx::Rect frame)
    : ui::Control(frame)
{
    setDrawsContent(true);
    setOpaque(false);
    setBackgroundColor(std::nullopt);
    setContentMode(ui::ContentMode::Redraw);
}

// Changes what the slider shows but not m_value or the knob's place. setColor() reads the
// component for the mode in force, so set the mode first and the colour after it.
void PXColorSlider::setMode(int mode)
{
    m_mode = mode;
    if (m_indicator)
        m_indicator->setAlphaMode(mode == PXColorSliderModeAlpha);
    // Hue mode paints the strip and does not read the gradient. One left over here is dropped at
    // the next switch to another mode, which is why setColor() need not clear it in hue mode
    // either.
    if (mode != PXColorSliderModeHue)
        m_shading.reset();
    setNeedsDisplay();
}

void PXColorSlider::setReversed(bool reversed)
{
    m_reversed = reversed;
    setNeedsDisplay();
}

// Balance modes read the same component as the plain red, green and blue modes. An unknown mode
// gives 0.
float PXColorSlider::valueForColor(int mode, const PXColor& color)
{
    switch (mode) {
    case PXColorSliderModeHue:
        return float(color.hue());
    case PXColorSliderModeSaturation:
        return float(color.saturation());
    case PXColorSliderModeBrightness:
        return float(color.brightness());
    case PXColorSliderModeRed:
    case PXColorSliderModeRedBalance:
        return color.red();
    case PXColorSliderModeGreen:
    case PXColorSliderModeGreenBalance:
        return color.green();
    case PXColorSliderModeBlue:
    case PXColorSliderModeBlueBalance:
        return color.blue();
    case PXColorSliderModeAlpha:
        return float(color.alpha());
    }
    return 0;
}

// Mixes linearly between the mode's ends. In green mode with red 0.2 and blue 0.6, t = 0.25 gives
// (0.2, 0.25, 0.6); in red balance mode it gives (0.25, 0.75, 0.75) whatever the colour is.
gfx::Color PXColorSlider::shadingColorAt(int mode, const PXColor& color, float t)
{
    ModeEnds ends = modeEnds(mode, color);
    auto mix = [t](float start, float end) { return t * end + (1 - t) * start; };
    // Alpha mode has the same RGB at both ends, so alpha is the one thing that varies with t.
    double alpha = mode == PXColorSliderModeAlpha ? t : 1.0;
    return gfx::Color::rgb(mix(ends.start.red, ends.end.red), mix(ends.start.green, ends.end.green),
        mix(ends.start.blue, ends.end.blue), alpha);
}

bool PXColorSlider::colorChanged(int mode, const PXColor* old, const PXColor& color)
{
    if (!old)
        return true;
    bool hue = old->hue() != color.hue();
    bool saturation = old->saturation() != color.saturation();
    bool brightness = old->brightness() != color.brightness();
    switch (mode) {
    case PXColorSliderModeSaturation:
        // The mode's own component is left out because modeEnds() replaces it with 0 and 1. An
        // owner that feeds back a new colour during a saturation drag therefore keeps the cached
        // gradient.
        return hue || brightness;
    case PXColorSliderModeBrightness:
        return hue || saturation;
    default:
        // Alpha is not compared: the alpha gradient runs from 0 to 1 whatever the colour's own
        // alpha is.
        return hue || saturation || brightness;
    }
}

void PXColorSlider::setColor(PXColor::Ptr color)
{
    if (!color)
        return;
    m_value = valueForColor(m_mode, *color);
    // Compare before m_color is replaced below, or the old colour would be lost.
    if (colorChanged(m_mode, m_color.get(), *color)) {
        if (m_mode != PXColorSliderModeHue)
            m_shading.reset();
        setNeedsDisplay();
    }
    m_color = std::move(color);
    positionIndicator();
    updateIndicatorColor();
}

void PXColorSlider::updateIndicatorColor()
{
    if (!m_indicator || !m_color)
        return;
    if (m_reversed)
        m_indicator->setColor(m_color->colorWithAlphaComponent(1 - m_color->alpha()));
    else if (m_mode == PXColorSliderModeHue)
        m_indicator->setColor(PXColor::colorWithHue(m_color->hue(), 1, 1, 1));
    else
        m_indicator->setColor(m_color);
}

gfx::Rect PXColorSlider::trackRect() const
{
    return bounds().insetBy(trackInset, 0);
}

// Inverse of indicatorCenterX(), apart from its rounding. With bounds 220 wide the track starts at
// 10 and is 200 wide, so x = 60 gives 0.25 and x = 5 is clamped to 0.
float PXColorSlider::computeValue(double x) const
{
    gfx::Rect track = trackRect();
    if (track.size.width <= 0)
        return 0;
    return static_cast<float>(std::clamp((x - track.minX()) / track.size.width, 0.0, 1.0));
}

double PXColorSlider::indicatorCenterX() const
{
    gfx::Rect track = trackRect();
    return std::round(m_value * track.size.width + track.minX());
}

void PXColorSlider::positionIndicator()
{
    if (!m_indicator)
        return;
    setSharpCenter(*m_indicator, { indicatorCenterX(), m_indicator->center().y });
}

// Moves the value and the knob but leaves m_color and the knob's colour alone; those follow when
// the owner passes a new colour to setColor().
void PXColorSlider::trackTo(const ui::Touch& touch)
{
    m_value = computeValue(touch.locationIn(this).x);
    positionIndicator();
}

bool PXColorSlider::beginTracking(const ui::Touch& touch, const ui::Event& event)
{
    trackTo(touch);
    return ui::Control::beginTracking(touch, event);
}

bool PXColorSlider::continueTracking(const ui::Touch& touch, const ui::Event& event)
{
    trackTo(touch);
    return ui::Control::continueTracking(touch, event);
}

bool PXColorSlider::pointInside(gfx::Point point, const ui::Event*) const
{
    return bounds().insetBy(-enlargedHitArea, -enlargedHitArea).contains(point);
}

void PXColorSlider::frameDidChange(const gfx::Rect& oldFrame)
{
    if (oldFrame.size != frame().size)
        m_shading.reset();
    // The value stays and the knob moves to the same fraction of the new track: 0.25 sits at x =
    // 60 in bounds 220 wide and at x = 35 in bounds 120 wide.
    positionIndicator();
}

// Code that changes an input of the gradient resets m_shading, and the next draw that needs it
// builds it again here.
const gfx::Gradient& PXColorSlider::shadingRef()
{
    if (!m_shading) {
        m_shading = newShadingRef();
        ++m_shadingBuilds;
    }
    return *m_shading;
}

gfx::Gradient PXColorSlider::newShadingRef() const
{
    auto color = m_color ? m_color : PXColor::whiteColor();
    // The shading's function is linear in t, so its two ends describe it.
    return gfx::Gradient({ { 0, shadingColorAt(m_mode, *color, 0) }, { 1, shadingColorAt(m_mode, *color, 1) } });
}

const gfx::Image& PXColorSlider::hueImage()
{
    if (!m_hueImage)
        m_hueImage = p_buildHueImage();
    return m_hueImage;
}

gfx::Image PXColorSlider::p_buildHueImage() const
{
    return PXHueStripImage(bounds().size.width, bounds().size.height);
}

gfx::Image PXColorSlider::borderImage(gfx::Size size)
{
    if (m_borderImage && m_borderImageSize == size)
        return m_borderImage;
    auto border = interfaceImageNamed("slider_border.png");
    if (!border || size.width <= 0 || size.height <= 0)
        return {};
    // The caps keep 16 points on the left and all but one of the rest on the right, leaving a
    // one-point column to stretch. A picture 40 wide gets caps of 16 and 23.
    double right = std::max(0.0, border.size().width - 16 - 1);
    border = border.withCapInsets({ 0, 16, 0, right });
    gfx::ImageContext canvas(size, false, 0);
    canvas.context().drawImage(border, gfx::Rect { { 0, 0 }, size });
    m_borderImage = canvas.image();
    m_borderImageSize = size;
    return m_borderImage;
}

void PXColorSlider::draw(gfx::Context& context, gfx::Rect)
{
    gfx::Rect area = bounds();
    context.save();
    context.clipToPath(gfx::Path::roundedRect(area, 8));
    if (m_mode == PXColorSliderModeAlpha)
        PXDrawCheckerboard(context, 8, area);
    if (m_mode == PXColorSliderModeHue) {
        if (auto& strip = hueImage())
            context.drawImage(strip, area);
    } else {
        gfx::Point left { area.minX(), area.midY() };
        gfx::Point right { area.maxX(), area.midY() };
        // Swapping the end points mirrors the painting; the cached gradient is the same either
        // way.
        if (m_reversed)
            std::swap(left, right);
        context.drawLinearGradient(shadingRef(), left, right);
    }
    context.restore();

    if (auto border = borderImage(area.size)) {
        context.save();
        // Multiplying at half strength lets the border only darken: white leaves the track as it
        // is, black halves it.
        context.setBlendMode(gfx::BlendMode::Multiply);
        context.setAlpha(0.5);
        context.drawImage(border, area);
        context.restore();
    }
}

}
