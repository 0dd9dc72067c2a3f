// The colour picker's brightness slider and its thumb with the "Brightness:NN%" bubble.
#include "editor/paint/CPBrightnessSlider.h"

#include "editor/paint/CPColorValues.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ornivel {
namespace {

// Turns a finger's x on a gradient track into a brightness and shows it with a thumb and a
// percentage bubble. A tap or pan goes through update(), which stores the brightness and sends
// value-changed, and then updateCursor(), which computes the thumb's place back from the stored
// value. Both rely on the control frame that layoutSubviews() works out, so touches have no effect
// before a layout has given it width. The lower limit should be set before the colour, because
// setColor() builds the gradient's dark end from it.
constexpr double kInsetX = 20;
constexpr double kInsetY = 10;
// The thumb's centre stops this far inside each end of the track. Bounds 200 wide give a track
// from 20 to 180 and thumb travel from 28 to 172, which is 144 wide.
constexpr double kThumbTravelInset = 8;

}

// ---- Cursor ----

std::shared_ptr<CPBrightnessCursor> CPBrightnessCursor::create()
{
    // The constructor is protected, so make_shared needs this local subclass to reach it.
    struct Made : CPBrightnessCursor { };
    auto cursor = std::make_shared<Made>();
    cursor->addSubview(cursor->m_brightnessLabel);
    return cursor;
}

// Builds a 28-point disc with a 17-point dot inside; the corner radii are half the heights, which
// makes both round. Touches are turned off so that they reach the slider underneath. The bubble
// starts at alpha 0 and appears through setEditing().
CPBrightnessCursor::CPBrightnessCursor()
    : ui::View({ 0, 0, 28, 28 })
{
    setBackgroundColor(gfx::Color::clear());
    setUserInteractionEnabled(false);
    auto bounds = this->bounds();
    m_backLayer = ui::Layer::create();
    m_backLayer->setFrame(bounds);
    m_backLayer->setCornerRadius(14);
    m_backLayer->setBorderColor(gfx::Color::grey(0.65, 1));
    // One divided by the screen's scale gives a line one pixel wide.
    m_backLayer->setBorderWidth(1 / ui::Screen::main().scale());
    m_backLayer->setBackgroundColor(gfx::Color::grey(1, 0.7));
    layer()->addSublayer(m_backLayer);
    m_colorLayer = ui::Layer::create();
    m_colorLayer->setFrame(bounds.insetBy(5.5, 5.5));
    m_colorLayer->setCornerRadius(m_colorLayer->bounds().height() / 2);
    layer()->addSublayer(m_colorLayer);

    m_brightnessLabel = ui::Label::create({ 0, 0, 120, 20 });
    m_brightnessLabel->setCenter({ 16, -20 });
    m_brightnessLabel->setTextAlignment(gfx::TextAlignment::Center);
    m_brightnessLabel->setTextColor(gfx::Color::grey(0.5, 1));
    m_brightnessLabel->setAlpha(0);
    m_brightnessLabel->setBackgroundColor(gfx::Color::gray());
    m_brightnessLabel->layer()->setCornerRadius(10);
    m_brightnessLabel->layer()->setBorderWidth(0.5);
    m_brightnessLabel->layer()->setBorderColor(gfx::Color::darkGray());
    m_brightnessLabel->setClipsToBounds(true);
}

void CPBrightnessCursor::setColor(const gfx::Color& color)
{
    m_color = color;
    m_colorLayer->setBackgroundColor(color);
    HsvColorValues hsv;
    colorHSBAComponents(color, hsv);
    // Rounded down, so 100 shows only at full brightness: 0.999 reads 99.
    int percent = static_cast<int>(std::floor(hsv.v * 100));
    gfx::TextAttributes big;
    big.font = gfx::Font::systemFont(14);
    big.foregroundColor = gfx::Color::white();
    gfx::TextAttributes small = big;
    small.font = gfx::Font::systemFont(12);
    gfx::AttributedString text("Brightness:" + std::to_string(percent), big);
    text.append("%", small);
    m_brightnessLabel->setAttributedText(text);
    auto size = m_brightnessLabel->bounds().size;
    // Places the bubble's right edge 15 to the left of the thumb's origin and its top edge at 3. A
    // 120x20 label gets its centre at (-75, 13).
    m_brightnessLabel->setCenter({ -15 - size.width / 2, size.height / 2 + 3 });
}

// Grows the thumb and fades the bubble in, or the reverse. A pan calls this on every change, so an
// unchanged state returns early and does not restart the animation.
void CPBrightnessCursor::setEditing(bool editing)
{
    if (editing == m_editing)
        return;
    m_editing = editing;
    auto label = m_brightnessLabel;
    auto back = m_backLayer;
    auto dot = m_colorLayer;
    // The closures hold the label and layers themselves rather than this, so they do not depend on
    // the cursor still existing when they run.
    auto shown = [label, back, dot] {
        label->setAlpha(1);
        label->setTransform(gfx::AffineTransform::identity());
        back->setTransform(gfx::Transform3D::scale(1.6, 1.6, 1));
        dot->setTransform(gfx::Transform3D::scale(1.4, 1.4, 1));
    };
    auto hidden = [label, back, dot] {
        label->setAlpha(0);
        label->setTransform(gfx::AffineTransform::translation(0, 10));
        back->setTransform(gfx::Transform3D::identity());
        dot->setTransform(gfx::Transform3D::identity());
    };
    if (editing) {
        // The opposite look is set first without animation, so that the animation has a definite
        // start.
        hidden();
        ui::View::animate(0.1, shown);
    } else {
        shown();
        ui::View::animate(0.1, hidden);
    }
}

// ---- Slider ----

std::shared_ptr<CPBrightnessSlider> CPBrightnessSlider::create(gfx::Rect frame)
{
    struct Made : CPBrightnessSlider {
        explicit Made(gfx::Rect f) : CPBrightnessSlider(f) { }
    };
    auto slider = std::make_shared<Made>(frame);
    // init() asks for sharedView(), so it runs once a shared pointer owns the slider and not in
    // the constructor.
    slider->init();
    return slider;
}

CPBrightnessSlider::CPBrightnessSlider(gfx::Rect frame)
    : ui::Control(frame)
{
}

void CPBrightnessSlider::init()
{
    m_sliderLayer = ui::GradientLayer::create();
    m_sliderLayer->setStartPoint({ 0, 0.5 });
    m_sliderLayer->setEndPoint({ 1, 0.5 });
    m_sliderLayer->setBorderColor(gfx::Color::darkGray());
    m_sliderLayer->setBorderWidth(1 / ui::Screen::main().scale());
    layer()->addSublayer(m_sliderLayer);
    setBackgroundColor(gfx::Color::clear());

    // Held weakly, because the slider's own recognizers keep these handlers and a strong pointer
    // would keep the slider alive through itself.
    std::weak_ptr<CPBrightnessSlider> weak = std::static_pointer_cast<CPBrightnessSlider>(sharedView());
    auto tap = ui::TapGestureRecognizer::create();
    tap->addTarget(sharedView(), [weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->handleTap(recognizer);
    });
    addGestureRecognizer(tap);
    auto pan = ui::PanGestureRecognizer::create();
    pan->addTarget(sharedView(), [weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->handlePan(recognizer);
    });
    addGestureRecognizer(pan);

    // Turned back against the screen's quarter turn, so the bubble reads upright.
    m_brightnessCursor = CPBrightnessCursor::create();
    m_brightnessCursor->setTransform(gfx::AffineTransform::rotation(std::numbers::pi / 2));
    addSubview(m_brightnessCursor);
}

// Adds the insets around the drawn track, and alignmentRectForFrame() takes them off again: {20,
// 10, 160, 20} becomes {0, 0, 200, 40} and back.
gfx::Rect CPBrightnessSlider::frameForAlignmentRect(gfx::Rect rect)
{
    return { rect.origin.x - kInsetX, rect.origin.y - kInsetY, rect.width() + 2 * kInsetX, rect.height() + 2 * kInsetY };
}

gfx::Rect CPBrightnessSlider::alignmentRectForFrame(gfx::Rect rect)
{
    return { rect.origin.x + kInsetX, rect.origin.y + kInsetY, rect.width() - 2 * kInsetX, rect.height() - 2 * kInsetY };
}

// Takes hue and saturation from the colour last set and brightness from the slider, as a drag
// changes m_brightness and leaves m_color alone. The result is opaque.
gfx::Color CPBrightnessSlider::color() const
{
    HsvColorValues hsv;
    colorHSBAComponents(m_color, hsv);
    return gfx::Color::hsb(hsv.h, hsv.s, static_cast<float>(m_brightness.value_or(hsv.v)), 1);
}

void CPBrightnessSlider::setColor(const gfx::Color& color)
{
    m_color = color;
    HsvColorValues hsv;
    colorHSBAComponents(color, hsv);
    m_brightness = hsv.v;
    updateCursor();
    m_sliderLayer->setColors({ gfx::Color::hsb(hsv.h, hsv.s, 1, 1), gfx::Color::hsb(hsv.h, hsv.s, m_brightnessLowerLimit, 1) });
}

void CPBrightnessSlider::setBrightnessLowerLimit(double limit)
{
    m_brightnessLowerLimit = limit;
    updateCursor();
}

void CPBrightnessSlider::layoutSubviews()
{
    ui::Control::layoutSubviews();
    // The bounds less the insets (the frame is the turned box).
    auto b = bounds();
    m_renderingFrame = { kInsetX, kInsetY, b.width() - 2 * kInsetX, b.height() - 2 * kInsetY };
    m_controlFrame = m_renderingFrame.insetBy(kThumbTravelInset, 0);
    // This sets the thumb's height on the track; updateCursor() then changes x alone. Without a
    // brightness the thumb stays at the left end.
    m_brightnessCursor->setCenter({ m_controlFrame.minX(), m_controlFrame.midY() });
    m_sliderLayer->setCornerRadius(m_renderingFrame.height() / 2);
    m_sliderLayer->setFrame(m_renderingFrame);
    updateCursor();
}

// Maps x to a brightness, brightest at the left. With travel from 28 to 172 and a lower limit of
// 0.2, x = 100 gives t = 0.5 and 0.5 * 0.8 + 0.2 = 0.6. An x beyond the travel is clamped to its
// end. The thumb is not moved here; the callers do that next.
void CPBrightnessSlider::update(double x)
{
    double width = m_controlFrame.width();
    if (width <= 0)
        return;
    double d = std::clamp(x - m_controlFrame.minX(), 0.0, width);
    double t = d / width;
    m_brightness = (1 - t) * (1 - m_brightnessLowerLimit) + m_brightnessLowerLimit;
    sendActions(ui::ControlEvent::ValueChanged);
}

// The inverse of update(): brightness 0.6 with limit 0.2 gives a = 1 - 0.4 / 0.8 = 0.5, so the
// thumb returns to x = 100 in that example.
void CPBrightnessSlider::updateCursor()
{
    // A limit of 1 would make the divisor below zero.
    if (!m_brightness || m_brightnessLowerLimit >= 1)
        return;
    float a = 1 - float(*m_brightness - m_brightnessLowerLimit) / float(1 - m_brightnessLowerLimit);
    if (a < 0)
        return;
    m_brightnessCursor->setCenter({ m_controlFrame.minX() + a * m_controlFrame.width(), m_brightnessCursor->center().y });
    m_brightnessCursor->setColor(color());
}

void CPBrightnessSlider::handleTap(ui::GestureRecognizer& recognizer)
{
    // A tap ends with its finger lifted: where it lifted is the tap's place.
    if (recognizer.state() != ui::GestureRecognizerState::Ended)
        return;
    update(recognizer.location(this).x);
    updateCursor();
}

void CPBrightnessSlider::handlePan(ui::GestureRecognizer& recognizer)
{
    auto state = recognizer.state();
    if (state != ui::GestureRecognizerState::Changed && state != ui::GestureRecognizerState::Ended)
        return;
    // A touch position can be asked for only while a finger is down. With none left, the
    // brightness stays as last set and the bubble closes.
    bool touching = recognizer.numberOfTouches() >= 1;
    if (touching) {
        update(recognizer.locationOfTouch(0, this).x);
        updateCursor();
    }
    m_brightnessCursor->setEditing(touching);
}

} // namespace ornivel
