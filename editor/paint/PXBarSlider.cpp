// The brush screens' size slider: a capsule with minus, plus and a thumb on a logarithmic scale.
#include "editor/paint/PXBarSlider.h"

#include "painting/render/PXActiveState.h"
#include "painting/render/PXStampGenerator.h"
#include "painting/render/SharpCenter.h"
#include "painting/ui/PXBrushSizeOverlay.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/Path.h"
#include "platform/ui/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Touch.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ornivel {

// Draws a capsule slider and turns touches on it into a value between the minimum and the maximum.
// A touch that moves drags the thumb by the distance moved and shows a size pop-up; a touch that
// ends without moving steps the value by one. Each change goes through setValue, which clamps it,
// moves the label and asks for a redraw, but sends no action: listeners hear of a touch from
// endTracking. percentageOf and valueAt are inverses, and thumbRect and computeValue must keep
// using the same thumb size, or the thumb would drift from the finger.
std::shared_ptr<PXBarSlider> PXBarSlider::create(gfx::Rect frame)
{
    // The constructor is protected, so make_shared needs this local type with a public one; init()
    // then runs on a slider that a shared_ptr already owns.
    struct Made : PXBarSlider {
        explicit Made(gfx::Rect f) : PXBarSlider(f) { }
    };
    auto slider = std::make_shared<Made>(frame);
    slider->init();
    return slider;
}

PXBarSlider::PXBarSlider(gfx::Rect frame)
    : ui::Control(frame)
{
    setDrawsContent(true);
}

void PXBarSlider::init()
{
    setOpaque(false);
    setBackgroundColor(std::nullopt);
    setContentMode(ui::ContentMode::Redraw);
    label = ui::Label::create(bounds());
    label->setOpaque(false);
    label->setBackgroundColor(std::nullopt);
    bool pad = ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad;
    label->setFont(gfx::Font::boldSystemFont(pad ? 13 : 11));
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setTextColor(gfx::Color::white());
    addSubview(label);
    layer()->setShadowRadius(1);
    layer()->setShadowOpacity(0);
    layer()->setShadowOffset({ 0, 0 });
}

void PXBarSlider::setValue(float value)
{
    // The clamp needs minimumValue to be no greater than maximumValue. The label cuts the fraction
    // off, so 25.75 reads "25" while m_value keeps the full number.
    m_value = std::clamp(value, minimumValue, maximumValue);
    label->setText(std::to_string(static_cast<int>(m_value)));
    label->setFrame(thumbRect());
    setNeedsDisplay();
}

float PXBarSlider::percentageOf(float value, float minimum, float maximum)
{
    // A range of zero would divide by zero below; the thumb then rests at the left end.
    if (maximum <= minimum)
        return 0;
    // The range is mapped to 1…9 before the logarithm, so the ends give 0 and 1. With 1…100, the
    // value 25.75 gives 1 + 24.75 * 8 / 99 = 3, and log 3 / log 9 = 0.5: a quarter of the range
    // takes half the track.
    return std::log(1 + (value - minimum) * 8 / (maximum - minimum)) / std::log(9.0f);
}

float PXBarSlider::valueAt(float t, float minimum, float maximum)
{
    return (std::exp(t * std::log(9.0f)) - 1) * (maximum - minimum) / 8 + minimum;
}

float PXBarSlider::percentage() const
{
    return percentageOf(m_value, minimumValue, maximumValue);
}

gfx::Rect PXBarSlider::track() const
{
    return bounds().insetBy(1, 12);
}

gfx::Rect PXBarSlider::thumbRect() const
{
    auto t = track();
    // The thumb's left edge travels the track's width less its own. A slider 255 wide has a track
    // of 253, so a thumb of 38 moves over 215 points.
    return { (t.width() - double(thumbSize)) * percentage() + 1, t.origin.y, double(thumbSize), t.height() };
}

void PXBarSlider::computeValue(double x)
{
    // Half a thumb is taken off both ends so that x stands for the thumb's centre. At 255 wide the
    // centre runs from 20 to 235; x = 127.5 is position 0.5, which is 25.75 on a scale of 1…100.
    double inset = std::floor(double(thumbSize) / 2);
    auto t = track().insetBy(inset, 0);
    float position = t.width() > 0 ? static_cast<float>(std::clamp((x - t.minX()) / t.width(), 0.0, 1.0)) : 0;
    setValue(valueAt(position, minimumValue, maximumValue));
    setNeedsDisplay();
}

gfx::Rect PXBarSlider::overlayFrame() const
{
    return !parentViewForOverlay.expired() ? gfx::Rect { 0, 0, 150, 150 } : gfx::Rect { 0, 0, 150, 175 };
}

void PXBarSlider::showOverlayAtPoint(gfx::Point point)
{
    auto parent = parentViewForOverlay.lock();
    if (!overlay) {
        auto made = px::PXBrushSizeOverlay::create(overlayFrame());
        if (parent) {
            made->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin | ui::AutoresizingMask::FlexibleRightMargin
                | ui::AutoresizingMask::FlexibleTopMargin | ui::AutoresizingMask::FlexibleBottomMargin);
            parent->addSubview(made);
            px::setSharpCenter(*made, parent->bounds().center());
        } else {
            addSubview(made);
        }
        if (auto brush = px::PXActiveState::sharedInstance().brush(); brush && brush->generator())
            made->setPreviewImage(brush->generator()->bigPreview());
        overlay = made;
    }
    // Without a parent view the pop-up follows the thumb. Half its height of 175 is 87.5, so its
    // lower edge lies 8 points below the slider's top.
    if (!parent)
        px::setSharpCenter(*overlay, { point.x, bounds().minY() - 87.5 + 8 });
    static_cast<px::PXBrushSizeOverlay&>(*overlay).setValue(m_value);
}

void PXBarSlider::removeOverlay()
{
    if (overlay) {
        overlay->removeFromSuperview();
        // Letting go of the view makes the next drag build a new one, with the preview of the
        // brush active then.
        overlay.reset();
    }
}

bool PXBarSlider::beginTracking(const ui::Touch& touch, const ui::Event& event)
{
    auto thumb = thumbRect();
    // Kept for a touch that ends without moving: its sign tells on which side of the thumb's
    // centre the tap fell.
    offset = static_cast<float>(touch.locationIn(this).x - thumb.midX());
    moved = false;
    return ui::Control::beginTracking(touch, event);
}

bool PXBarSlider::continueTracking(const ui::Touch& touch, const ui::Event& event)
{
    double x = touch.locationIn(this).x;
    if (!moved) {
        // Measured again at the first move, so that the thumb starts from where it is instead of
        // jumping to the finger.
        offset = static_cast<float>(x - thumbRect().midX());
        moved = true;
    }
    computeValue(x - offset);
    auto thumb = thumbRect();
    showOverlayAtPoint({ thumb.midX(), thumb.midY() });
    return ui::Control::continueTracking(touch, event);
}

void PXBarSlider::endTracking(const ui::Touch*, const ui::Event*)
{
    // A tap exactly on the thumb's centre counts as minus. At either end the clamp holds the
    // value, and the action is still sent.
    if (!moved)
        setValue(m_value + (offset > 0 ? 1.0f : -1.0f));
    removeOverlay();
    sendActions(ui::ControlEvent::ValueChanged);
}

void PXBarSlider::cancelTracking(const ui::Event*)
{
    removeOverlay();
}

void PXBarSlider::draw(gfx::Context& context, gfx::Rect)
{
    auto b = bounds();
    double r = b.height();
    auto rect = track().insetBy(0.5, 4.5);
    double mid = rect.midY();
    // The signs and the outline are cut where the thumb sits: drawn outside
    // the thumb's place only, so the thumb shows the bar it lies on
    // (clearing the place after drawing would also clear what lies under
    // the slider).
    auto thumb = thumbRect();
    auto cleared = thumb.insetBy(-2, -2);
    auto outside = gfx::Path::rect(b.insetBy(-2, -2));
    // Under the even-odd rule a point inside both shapes counts as outside, which leaves the
    // thumb's place as a hole in the clip.
    outside.addPath(gfx::Path::roundedRect(cleared, std::min(r, cleared.height() / 2)));
    context.save();
    context.clipToPath(outside, gfx::FillRule::EvenOdd);
    context.setStrokeColor(gfx::Color::white());
    context.setLineWidth(2);
    context.beginPath();
    context.moveTo({ 6, mid });
    context.lineTo({ 12, mid });
    double x0 = b.maxX() - 6;
    context.moveTo({ x0, mid });
    context.lineTo({ x0 - 6, mid });
    context.moveTo({ x0 - 3, mid - 3 });
    context.lineTo({ x0 - 3, mid + 3 });
    context.strokePath();

    context.setLineWidth(1);
    context.stroke(gfx::Path::roundedRect(rect, std::min(r, rect.height() / 2)));
    // Ends the clip, which would otherwise cut away the thumb's own outline.
    context.restore();
    context.setStrokeColor(gfx::Color::white());
    context.setLineWidth(1);
    auto inner = thumb.insetBy(0.5, 0.5);
    context.stroke(gfx::Path::roundedRect(inner, std::min(r, inner.height() / 2)));
    // The thumb's place depends on the bounds too, so the label is placed again here for a resize
    // that came without setValue.
    label->setFrame(thumb);
}

} // namespace ornivel
