#pragma once

#include "platform/base/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShapeLayer.h"

#include <memory>
#include <string>

// A number between a minus and a plus button inside a rounded outline in the
// tint colour. Taps step the value within the limits; holding a button repeats
// the step every 0.1 s. Only the user's steps send the value-changed event: a
// value written from code is shown quietly, so an owner that mirrors its model
// into the stepper is never told its own value back as a user change.
namespace ornivel {

class ValueStepper : public ui::Control {
public:
    // Formats the value for the label; its fraction digits also set the rounding before a step.
    struct NumberFormatter {
        int maximumFractionDigits { 2 };
        std::string string(double value) const;
    };

    static constexpr double defaultWidth = 141;
    static constexpr double defaultHeight = 29;
    static constexpr double repeatInterval = 0.1;

    // The frame's size is not used: the stepper starts at 141 × 29 at the frame's origin.
    static std::shared_ptr<ValueStepper> create(gfx::Rect frame = {});

    double value() const { return m_value; }
    // Stores the value, limited to [minimumValue, maximumValue], and shows it; sends no event.
    void setValue(double);
    double minimumValue() const { return m_minimumValue; }
    void setMinimumValue(double);
    double maximumValue() const { return m_maximumValue; }
    void setMaximumValue(double);
    double stepValue() const { return m_stepValue; }
    void setStepValue(double step) { m_stepValue = step; }
    bool autorepeat() const { return m_autorepeat; }
    void setAutorepeat(bool autorepeat) { m_autorepeat = autorepeat; }
    const NumberFormatter& numberFormatter() const { return m_numberFormatter; }
    void setNumberFormatter(NumberFormatter);

    const std::shared_ptr<ui::Button>& decreaseButton() const { return m_decreaseButton; }
    const std::shared_ptr<ui::Button>& increaseButton() const { return m_increaseButton; }
    const std::shared_ptr<ui::Label>& valueLabel() const { return m_valueLabel; }
    const std::shared_ptr<ui::ShapeLayer>& decreaseLayer() const { return m_decreaseLayer; }
    const std::shared_ptr<ui::ShapeLayer>& increaseLayer() const { return m_increaseLayer; }
    const std::shared_ptr<ui::ShapeLayer>& leftSeparator() const { return m_leftSeparator; }
    const std::shared_ptr<ui::ShapeLayer>& rightSeparator() const { return m_rightSeparator; }
    bool isRepeating() const { return m_continuousTimer && m_continuousTimer->isValid(); }

    // One step up or down from the value rounded half to even; dropped at the limits.
    void increaseValue();
    void decreaseValue();
    // Enables the buttons and greys the symbol of a limit; stops a repeat at a limit.
    void setState();

    void layoutSubviews() override;
    void tintColorDidChange() override;
    gfx::Size intrinsicContentSize() const override { return { defaultWidth, defaultHeight }; }

protected:
    explicit ValueStepper(gfx::Rect frame);

private:
    void setUp();
    void selected(ui::Button&);
    void released(ui::Button&);
    void stopContinuous();
    void continuousIncrement(base::Timer&);
    void step(double signedStep);
    void updateSymbols();
    void showValue();

    double m_value { 0 };
    double m_minimumValue { 0 };
    double m_maximumValue { 1 };
    double m_stepValue { 0.1 };
    bool m_autorepeat { true };
    NumberFormatter m_numberFormatter;
    std::shared_ptr<ui::Button> m_decreaseButton;
    std::shared_ptr<ui::Button> m_increaseButton;
    std::shared_ptr<ui::Label> m_valueLabel;
    std::shared_ptr<ui::ShapeLayer> m_decreaseLayer;
    std::shared_ptr<ui::ShapeLayer> m_increaseLayer;
    std::shared_ptr<ui::ShapeLayer> m_leftSeparator;
    std::shared_ptr<ui::ShapeLayer> m_rightSeparator;
    std::shared_ptr<base::Timer> m_continuousTimer;
};

} // namespace ornivel
