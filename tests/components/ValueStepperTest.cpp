// Tests of the value stepper: its size, limits, code-set values and held buttons.
#include "tests/platform/ui/UiFixture.h"

#include "components/ValueStepper.h"

using namespace ornivel;

namespace {

// The stepper as the editor sets it up: a percentage from 0 to 100.
class ValueStepperTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The frame asks for 300 by 50, but only its origin is kept: the stepper comes out 141 by
        // 29, which the tap points below rely on.
        stepper = ValueStepper::create({ 20, 100, 300, 50 });
        stepper->setTintColor(gfx::Color::white());
        stepper->setMinimumValue(0);
        // The limits go in before the value, because setValue clamps to the limits in force when
        // it is called.
        stepper->setMaximumValue(100);
        stepper->setStepValue(1);
        stepper->setValue(100);
        stepper->setAutorepeat(true);
        // Records each value in the order it was sent, so a test can check both the number of
        // events and their sequence.
        stepper->addTarget(this, ui::ControlEvent::ValueChanged, [this](ui::Control& sender) {
            events.push_back(static_cast<ValueStepper&>(sender).value());
        });
        window->addSubview(stepper);
        window->layoutIfNeeded();
    }
    // Window points at the middle of each 47 by 29 button: 20 + 47 / 2 = 43.5 across and 100 + 29
    // / 2 = 114.5 down. Plus starts 94 further in, hence 94 + 23.5 = 117.5.
    gfx::Point minus() const { return { 20 + 23.5, 114.5 }; }
    gfx::Point plus() const { return { 20 + 117.5, 114.5 }; }

    std::shared_ptr<ValueStepper> stepper;
    std::vector<double> events;
};

}

TEST_F(ValueStepperTest, KeepsItsOwnSizeWhateverTheFrame)
{
    EXPECT_EQ(stepper->frame(), gfx::Rect(20, 100, 141, 29));
    EXPECT_EQ(stepper->intrinsicContentSize(), gfx::Size(141, 29));
    EXPECT_EQ(stepper->decreaseButton()->frame(), gfx::Rect(0, 0, 47, 29));
    EXPECT_EQ(stepper->increaseButton()->frame(), gfx::Rect(94, 0, 47, 29));
}

TEST_F(ValueStepperTest, AtTheMaximumPlusIsGreyAndOneMinusTapEnablesBoth)
{
    EXPECT_FALSE(stepper->increaseButton()->isEnabled());
    EXPECT_EQ(stepper->increaseLayer()->strokeColor(), gfx::Color::gray());
    EXPECT_EQ(stepper->decreaseLayer()->strokeColor(), gfx::Color::white());
    host.tap(minus());
    EXPECT_EQ(stepper->value(), 99);
    EXPECT_EQ(events, std::vector<double> { 99 });
    EXPECT_EQ(stepper->valueLabel()->text(), "99");
    EXPECT_TRUE(stepper->increaseButton()->isEnabled());
    EXPECT_TRUE(stepper->decreaseButton()->isEnabled());
    EXPECT_EQ(stepper->increaseLayer()->strokeColor(), gfx::Color::white());
}

TEST_F(ValueStepperTest, AValueWrittenFromCodeSendsNoEvent)
{
    stepper->setValue(57);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(stepper->valueLabel()->text(), "57");
    EXPECT_TRUE(stepper->increaseButton()->isEnabled());
}

struct ClampCase {
    double written;
    double stored;
    const char* label;
};

class ValueStepperClamp : public ValueStepperTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ValueStepperClamp, AnOutOfRangeValueIsLimitedAndShown)
{
    // Starts from 50 because the fixture leaves the value at 100, where the 150 case would pass
    // even if the write did nothing.
    stepper->setValue(50);
    stepper->setValue(GetParam().written);
    EXPECT_EQ(stepper->value(), GetParam().stored);
    EXPECT_EQ(stepper->valueLabel()->text(), GetParam().label);
    EXPECT_TRUE(events.empty());
}

// The last case is in range and keeps its fraction: writing from code does not round to the step
// of 1.
INSTANTIATE_TEST_SUITE_P(Table, ValueStepperClamp, ::testing::Values(
    ClampCase { 150, 100, "100" }, ClampCase { -3, 0, "0" }, ClampCase { 42.5, 42.5, "42.5" }));

TEST_F(ValueStepperTest, HoldingPlusRepeatsEveryTenthAndStopsAtTheMaximum)
{
    stepper->setValue(97);
    host.touchDown(1, plus());
    EXPECT_TRUE(stepper->isRepeating());
    // The press itself does not step; the first step comes after a tenth of a second. Two more
    // tenths reach 100, where the repeat ends by itself.
    host.advance(0.1);
    EXPECT_EQ(stepper->value(), 98);
    host.advance(0.2);
    EXPECT_EQ(stepper->value(), 100);
    EXPECT_FALSE(stepper->isRepeating());
    EXPECT_FALSE(stepper->increaseButton()->isEnabled());
    host.advance(0.5);
    // A release inside the button normally adds a step, but here the button is already disabled,
    // so the events end at 100.
    host.touchUp(1, plus());
    EXPECT_EQ(stepper->value(), 100);
    EXPECT_EQ(events, (std::vector<double> { 98, 99, 100 }));
}

TEST_F(ValueStepperTest, AQuickTapStepsOnceAndAHoldOfThreeAndAHalfTenthsStepsFourTimes)
{
    stepper->setValue(50);
    host.touchDown(1, minus());
    host.advance(0.05);
    host.touchUp(1, minus());
    EXPECT_EQ(events.size(), 1u);
    events.clear();
    host.touchDown(1, minus());
    // Ticks at 0.1, 0.2 and 0.3 give 48, 47 and 46, and the release inside gives 45. The quick tap
    // above ended before the first tick, so its one step came from the release.
    host.advance(0.35);
    host.touchUp(1, minus());
    EXPECT_EQ(events, (std::vector<double> { 48, 47, 46, 45 }));
    EXPECT_FALSE(stepper->isRepeating());
    // Long enough for ten more ticks, so a repeat still running after the release would show in
    // the value.
    host.advance(1);
    EXPECT_EQ(stepper->value(), 45);
}

TEST_F(ValueStepperTest, ReleasingOutsideStopsTheRepeatWithoutAStep)
{
    stepper->setValue(50);
    host.touchDown(1, minus());
    host.advance(0.15);
    EXPECT_EQ(stepper->value(), 49);
    host.touchMove(1, { 300, 400 });
    host.touchUp(1, { 300, 400 });
    host.advance(1);
    EXPECT_EQ(stepper->value(), 49);
    EXPECT_FALSE(stepper->isRepeating());
    EXPECT_EQ(stepper->decreaseButton()->backgroundColor(), gfx::Color::grey(1, 0.1));
}

TEST_F(ValueStepperTest, AStepStartsFromTheValueRoundedHalfToEven)
{
    auto fine = ValueStepper::create();
    fine->setMaximumValue(1);
    // The start value is rounded to two decimals before the default step of 0.1 is applied: 0.125
    // becomes 0.12 and then 0.22, where rounding half up would give 0.23. Likewise 0.135 becomes
    // 0.14 and then 0.04.
    fine->setValue(0.125);
    fine->increaseValue();
    EXPECT_NEAR(fine->value(), 0.22, 1e-12);
    fine->setValue(0.135);
    fine->decreaseValue();
    EXPECT_NEAR(fine->value(), 0.04, 1e-12);
    EXPECT_EQ(fine->valueLabel()->text(), "0.04");
}

TEST_F(ValueStepperTest, AStepPastALimitIsDropped)
{
    // Unlike setValue, a step is not clamped: 95 + 7 = 102 leaves 95 instead of 100, and 3 - 7
    // leaves 3. No event is sent either.
    stepper->setStepValue(7);
    stepper->setValue(95);
    stepper->increaseValue();
    EXPECT_EQ(stepper->value(), 95);
    stepper->setValue(3);
    stepper->decreaseValue();
    EXPECT_EQ(stepper->value(), 3);
    EXPECT_TRUE(events.empty());
}

TEST_F(ValueStepperTest, ALaidOutStepperAsksForNoFurtherLayout)
{
    stepper->setNeedsLayout();
    window->layoutIfNeeded();
    EXPECT_FALSE(stepper->needsLayout()) << "showing the same value laid the stepper out again";
    EXPECT_FALSE(window->needsLayout());
}
