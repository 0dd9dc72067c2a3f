// A slider that shows its value in a bubble above the thumb while dragged.
#include "platform/kit/ValuePopUpSlider.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Path.h"
#include "platform/ui/Label.h"

#include <cmath>
#include <cstdio>

namespace kit {

namespace {
// Keeps a bubble view as a subview only during a drag. The constructor builds the bubble and its
// label once, and the tracking overrides let the base slider act first, then show, move or remove
// the bubble. Text and position are both read from the slider's current value and thumb, so they
// must be refreshed after the base has handled the touch. Drawing is separate: the base draws
// unless the thick track is on.
constexpr double bubbleWidth = 44;
constexpr double bubbleHeight = 28;
}

std::shared_ptr<ValuePopUpSlider> ValuePopUpSlider::create(gfx::Rect frame)
{
    // The constructor is protected, which make_shared cannot call; this local subclass gives it a
    // public one.
    struct Made : ValuePopUpSlider {
        explicit Made(gfx::Rect f) : ValuePopUpSlider(f) { }
    };
    return std::make_shared<Made>(frame);
}

ValuePopUpSlider::ValuePopUpSlider(gfx::Rect frame)
    : ui::Slider(frame)
{
    m_popUp = ui::View::create(gfx::Rect(0, 0, bubbleWidth, bubbleHeight));
    m_popUp->layer()->setCornerRadius(6);
    m_popUp->setBackgroundColor(m_popUpColor);
    // The bubble takes no touches itself, so it cannot get in the way of those meant for what lies
    // beneath it.
    m_popUp->setUserInteractionEnabled(false);
    m_popUp->setHidden(true);
    m_popUpLabel = ui::Label::create(m_popUp->bounds());
    m_popUpLabel->setTextAlignment(gfx::TextAlignment::Center);
    m_popUpLabel->setFont(gfx::Font::boldSystemFont(13));
    m_popUpLabel->setTextColor(m_textColor);
    m_popUp->addSubview(m_popUpLabel);
    // The bubble stands above the slider, outside its bounds.
    setClipsToBounds(false);
}

void ValuePopUpSlider::setPopUpViewColor(gfx::Color color)
{
    m_popUpColor = color;
    m_popUp->setBackgroundColor(color);
}

void ValuePopUpSlider::setTextColor(gfx::Color color)
{
    m_textColor = color;
    m_popUpLabel->setTextColor(color);
}

std::string ValuePopUpSlider::popUpText() const
{
    if (m_formatter)
        return m_formatter(value());
    char text[32];
    // Rounds to a whole number: 41.7 gives "42", while -0.3 gives "-0", which the return below
    // turns into "0".
    std::snprintf(text, sizeof text, "%.0f", value());
    // "-0" reads oddly for a value that rounds to zero.
    return std::string(text) == "-0" ? "0" : text;
}

bool ValuePopUpSlider::isPopUpVisible() const { return m_popUp->superview() && !m_popUp->isHidden(); }

gfx::Rect ValuePopUpSlider::thickTrackRect() const
{
    auto area = bounds();
    // Centred vertically at full width: bounds 30 high put the 10-point track from y 10 to y 20.
    return { area.minX(), area.midY() - thickTrackHeight / 2, area.width(), thickTrackHeight };
}

bool ValuePopUpSlider::beginTracking(const ui::Touch& touch, const ui::Event& event)
{
    bool tracking = ui::Slider::beginTracking(touch, event);
    if (tracking) {
        // The bubble is attached only if it is not already here, as hidePopUp detaches it after
        // each drag.
        if (m_popUp->superview().get() != this)
            addSubview(m_popUp);
        m_popUp->setHidden(false);
        updatePopUp();
    }
    return tracking;
}

bool ValuePopUpSlider::continueTracking(const ui::Touch& touch, const ui::Event& event)
{
    bool tracking = ui::Slider::continueTracking(touch, event);
    updatePopUp();
    return tracking;
}

void ValuePopUpSlider::endTracking(const ui::Touch* touch, const ui::Event* event)
{
    ui::Slider::endTracking(touch, event);
    hidePopUp();
}

void ValuePopUpSlider::cancelTracking(const ui::Event* event)
{
    ui::Slider::cancelTracking(event);
    hidePopUp();
}

void ValuePopUpSlider::updatePopUp()
{
    m_popUpLabel->setText(popUpText());
    auto thumb = thumbRect();
    // Leaves a 4-point gap above the thumb: with the thumb's top at 0 the centre is at -18, so the
    // bubble spans -32 to -4.
    m_popUp->setCenter({ thumb.midX(), thumb.minY() - bubbleHeight / 2 - 4 });
}

void ValuePopUpSlider::hidePopUp()
{
    m_popUp->setHidden(true);
    m_popUp->removeFromSuperview();
}

void ValuePopUpSlider::draw(gfx::Context& context, gfx::Rect dirty)
{
    if (!m_thickTrack) {
        ui::Slider::draw(context, dirty);
        return;
    }
    auto track = thickTrackRect();
    auto thumb = thumbRect();
    double split = thumb.midX();
    double radius = track.height() / 2;
    context.setFillColor(maximumTrackTintColor().value_or(gfx::Color::grey(0.85)));
    context.fill(gfx::Path::roundedRect(track, radius));
    context.save();
    // The same rounded path is filled again, clipped at the thumb's centre, so the left end stays
    // round and the colours meet in a straight edge hidden under the thumb.
    context.clipToRect(gfx::Rect(track.minX(), track.minY(), split - track.minX(), track.height()));
    context.setFillColor(minimumTrackTintColor().value_or(tintColor()));
    context.fill(gfx::Path::roundedRect(track, radius));
    // The clip must go before the thumb is drawn, or its right half would be cut off.
    context.restore();
    context.setShadow({ 0, 1 }, 3, gfx::Color::black().withAlpha(0.25));
    context.setFillColor(thumbTintColor().value_or(gfx::Color::white()));
    context.fillEllipse(thumb.insetBy(1, 1));
    context.clearShadow();
}

}
