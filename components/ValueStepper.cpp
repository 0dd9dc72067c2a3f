// A number between minus and plus buttons in a rounded outline, stepping while held.
#include "components/ValueStepper.h"

#include "platform/base/NumberFormat.h"
#include "platform/gfx/Path.h"
#include "platform/ui/Device.h"

#include <algorithm>
#include <any>

namespace ornivel {
namespace {

const gfx::Color kPressedBackground = gfx::Color::grey(1, 0.1);
const gfx::Color kReleasedBackground = gfx::Color::grey(1, 0);

std::shared_ptr<ui::ShapeLayer> makeSymbolLayer()
{
    auto layer = ui::ShapeLayer::create();
    layer->setFillColor(std::nullopt);
    layer->setLineWidth(1);
    return layer;
}

}

std::string ValueStepper::NumberFormatter::string(double value) const
{
    return base::formatDecimal(value, maximumFractionDigits);
}

std::shared_ptr<ValueStepper> ValueStepper::create(gfx::Rect frame)
{
    struct Made : ValueStepper {
        explicit Made(gfx::Rect f) : ValueStepper(f) { }
    };
    // Only the origin of the given frame is used; the size comes from the defaults.
    auto stepper = std::make_shared<Made>(gfx::Rect(frame.origin.x, frame.origin.y, defaultWidth, defaultHeight));
    // Cannot move into the constructor: setUp() calls sharedView(), which needs the shared pointer
    // that make_shared has just finished making.
    stepper->setUp();
    return stepper;
}

ValueStepper::ValueStepper(gfx::Rect frame)
    : ui::Control(frame)
    , m_decreaseButton(ui::Button::create(ui::ButtonType::Custom))
    , m_increaseButton(ui::Button::create(ui::ButtonType::Custom))
    , m_valueLabel(ui::Label::create())
    , m_decreaseLayer(makeSymbolLayer())
    , m_increaseLayer(makeSymbolLayer())
    , m_leftSeparator(makeSymbolLayer())
    , m_rightSeparator(makeSymbolLayer())
{
    m_decreaseButton->setBackgroundColor(gfx::Color::clear());
    // released() and continuousIncrement() read the tag to choose the direction: 0 steps down, any
    // other value up.
    m_decreaseButton->setTag(0);
    m_increaseButton->setBackgroundColor(gfx::Color::clear());
    m_increaseButton->setTag(1);
    m_valueLabel->setTextAlignment(gfx::TextAlignment::Center);
    m_valueLabel->setBackgroundColor(gfx::Color::clear());
    m_valueLabel->setMinimumScaleFactor(0.5);
    if (ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad)
        m_valueLabel->setAdjustsFontSizeToFitWidth(true);
    else
        m_valueLabel->setFont(gfx::Font::systemFont(8));
    for (auto& symbol : { m_leftSeparator, m_rightSeparator, m_decreaseLayer, m_increaseLayer })
        layer()->addSublayer(symbol);
}

void ValueStepper::setUp()
{
    addSubview(m_decreaseButton);
    addSubview(m_valueLabel);
    addSubview(m_increaseButton);
    // The stepper owns the buttons and they keep these handlers, so a strong pointer here would
    // form a cycle that never frees it.
    auto weak = std::weak_ptr<ValueStepper>(std::static_pointer_cast<ValueStepper>(sharedView()));
    auto onButton = [weak](void (ValueStepper::*method)(ui::Button&)) {
        return [weak, method](ui::Control& sender) {
            if (auto self = weak.lock())
                (self.get()->*method)(static_cast<ui::Button&>(sender));
        };
    };
    for (auto& button : { m_decreaseButton, m_increaseButton }) {
        button->addTarget(this, ui::ControlEvent::TouchUpInside | ui::ControlEvent::TouchCancel, onButton(&ValueStepper::released));
        // Lifting the finger outside the button ends the repeat without a step.
        button->addTarget(this, ui::ControlEvent::TouchUpOutside, [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->stopContinuous();
        });
        button->addTarget(this, ui::ControlEvent::TouchDown, onButton(&ValueStepper::selected));
    }
    layer()->setBorderWidth(1);
    layer()->setCornerRadius(4);
    setBackgroundColor(gfx::Color::clear());
    setClipsToBounds(true);
    tintColorDidChange();
    showValue();
}

// Sends no ValueChanged; only step() does. The lower bound is never above the upper, as std::clamp
// requires: with a minimum of 10 and a maximum of 5, both bounds are 5 and the value becomes 5.
void ValueStepper::setValue(double value)
{
    // Out-of-range values are limited here: a stored value that the label does not show helps nobody.
    m_value = std::clamp(value, std::min(m_minimumValue, m_maximumValue), m_maximumValue);
    showValue();
    setState();
}

void ValueStepper::setMinimumValue(double minimum)
{
    // The stored value is not limited again here; the new bound counts from the next setValue() or
    // step().
    m_minimumValue = minimum;
    setState();
}

void ValueStepper::setMaximumValue(double maximum)
{
    m_maximumValue = maximum;
    setState();
}

void ValueStepper::setNumberFormatter(NumberFormatter formatter)
{
    // The formatter also sets how many digits step() rounds to, so this changes later steps as
    // well as the label.
    m_numberFormatter = formatter;
    showValue();
}

void ValueStepper::showValue()
{
    // Laying out shows the value again: the same text must not ask the
    // stepper for another layout pass, or it would lay itself out forever.
    auto text = m_numberFormatter.string(m_value);
    if (m_valueLabel->text() != text)
        m_valueLabel->setText(text);
}

void ValueStepper::selected(ui::Button& sender)
{
    // Pressing changes no value by itself: steps come from the timer and from released(), so a tap
    // shorter than the interval gives one step.
    if (m_autorepeat) {
        // One timer at a time: an old one left running would go on stepping beside the new one.
        if (m_continuousTimer)
            m_continuousTimer->invalidate();
        auto weak = std::weak_ptr<ValueStepper>(std::static_pointer_cast<ValueStepper>(sharedView()));
        // Travels as the timer's user info; continuousIncrement() casts to exactly this weak_ptr
        // type, so the two must change together.
        std::weak_ptr<ui::Button> button = std::static_pointer_cast<ui::Button>(sender.sharedView());
        m_continuousTimer = base::Timer::scheduled(repeatInterval, true, [weak](base::Timer& timer) {
            if (auto self = weak.lock())
                self->continuousIncrement(timer);
            else
                timer.invalidate();
        }, button);
    }
    sender.setBackgroundColor(kPressedBackground);
}

// The actions decrease: and increase: in one: the button's tag tells them apart.
void ValueStepper::released(ui::Button& sender)
{
    sender.setBackgroundColor(kReleasedBackground);
    stopContinuous();
    if (sender.tag() == 0)
        decreaseValue();
    else
        increaseValue();
}

void ValueStepper::stopContinuous()
{
    if (m_continuousTimer)
        m_continuousTimer->invalidate();
    m_continuousTimer.reset();
}

void ValueStepper::continuousIncrement(base::Timer& timer)
{
    // The cast gives null for user info of another type, and lock() gives null once the button is
    // gone; the tick then does nothing.
    auto* held = std::any_cast<std::weak_ptr<ui::Button>>(&timer.userInfo());
    auto button = held ? held->lock() : nullptr;
    if (!button)
        return;
    if (button->tag() == 0)
        decreaseValue();
    else
        increaseValue();
}

void ValueStepper::increaseValue()
{
    step(m_stepValue);
}

void ValueStepper::decreaseValue()
{
    step(-m_stepValue);
}

void ValueStepper::step(double signedStep)
{
    // Steps start from the rounded value, which also keeps binary fractions from adding up: with
    // one digit and a step of 0.1, 0.26 becomes 0.3 and then 0.4.
    double rounded = base::roundHalfEven(m_value, m_numberFormatter.maximumFractionDigits);
    double next = rounded + signedStep;
    // A step past a limit is dropped, not shortened: at 9 with a step of 2 and a maximum of 10 the
    // value stays 9.
    if (next > m_maximumValue || next < m_minimumValue)
        return;
    bool changed = next != m_value;
    m_value = next;
    if (!changed)
        return;
    // Handlers see the new value. The label and buttons are updated afterwards, so a setValue()
    // made by a handler is what they end up showing.
    sendActions(ui::ControlEvent::ValueChanged);
    showValue();
    setState();
}

void ValueStepper::setState()
{
    auto tint = tintColor();
    if (m_value >= m_maximumValue) {
        m_increaseButton->setEnabled(false);
        m_decreaseButton->setEnabled(true);
        m_increaseLayer->setStrokeColor(gfx::Color::gray());
        m_decreaseLayer->setStrokeColor(tint);
        // Ends a hold at the limit, since the timer would otherwise keep firing.
        stopContinuous();
    } else if (m_value <= m_minimumValue) {
        m_decreaseButton->setEnabled(false);
        m_increaseButton->setEnabled(true);
        m_decreaseLayer->setStrokeColor(gfx::Color::gray());
        m_increaseLayer->setStrokeColor(tint);
        stopContinuous();
    } else {
        m_decreaseButton->setEnabled(true);
        m_increaseButton->setEnabled(true);
        m_decreaseLayer->setStrokeColor(tint);
        m_increaseLayer->setStrokeColor(tint);
    }
}

void ValueStepper::layoutSubviews()
{
    ui::Control::layoutSubviews();
    double w = bounds().width() / 3;
    double h = bounds().height();
    m_decreaseButton->setFrame({ 0, 0, w, h });
    m_valueLabel->setFrame({ w, 0, w, h });
    m_increaseButton->setFrame({ 2 * w, 0, w, h });
    m_valueLabel->setTextColor(tintColor());
    showValue();
    updateSymbols();
}

// The outline's separators and the two symbols, as shape layers over the buttons.
void ValueStepper::updateSymbols()
{
    double w = bounds().width() / 3;
    double h = bounds().height();
    auto line = [](gfx::Point from, gfx::Point to) {
        gfx::Path path;
        path.moveTo(from);
        path.lineTo(to);
        return path;
    };
    m_leftSeparator->setPath(line({ w, 0 }, { w, h }));
    m_rightSeparator->setPath(line({ 2 * w, 0 }, { 2 * w, h }));
    // For a third 40 wide and 30 high: length 18, x0 11.5 and y0 15.5, so the minus runs from 11.5
    // to 29.5. The added half centres a line of width 1 within one whole unit instead of across
    // two, which keeps it sharp.
    double length = 0.6 * h;
    double x0 = (w - length) * 0.5 + 0.5;
    double y0 = 0.5 * h + 0.5;
    m_decreaseLayer->setPath(line({ x0, y0 }, { x0 + length, y0 }));
    auto plus = line({ 2 * w + x0, y0 }, { 2 * w + x0 + length, y0 });
    double x = 2 * w + 0.5 * w + 0.5;
    // moveTo() starts a second stroke in the same path without joining it to the first; with the
    // numbers above it runs from 6.5 to 24.5 at x 100.5.
    plus.moveTo({ x, 0.5 * h - 0.5 * length + 0.5 });
    plus.lineTo({ x, 0.5 * h + 0.5 * length + 0.5 });
    m_increaseLayer->setPath(plus);
    // The paths are in the stepper's coordinates, so each layer must cover its whole bounds.
    for (auto& symbol : { m_leftSeparator, m_rightSeparator, m_decreaseLayer, m_increaseLayer })
        symbol->setFrame(bounds());
    tintColorDidChange();
}

void ValueStepper::tintColorDidChange()
{
    auto tint = tintColor();
    layer()->setBorderColor(tint);
    m_valueLabel->setTextColor(tint);
    for (auto& symbol : { m_leftSeparator, m_rightSeparator, m_decreaseLayer, m_increaseLayer })
        symbol->setStrokeColor(tint);
    // Must come last: the loop paints both symbols in the tint, and setState() greys the one at a
    // limit again.
    setState();
}

} // namespace ornivel
