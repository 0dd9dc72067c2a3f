// Tests of brush property rows: the value text, step buttons and rebinding.
#include "painting/render/PXProperty.h"
#include "painting/ui/PXCellSelectionView.h"
#include "painting/ui/PXPropertyCell.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using px::PXProperty;
using px::PXPropertyCell;

// Sets the range and display settings before the value, so the value arrives with its own limits
// in place.
std::shared_ptr<PXProperty> makeProperty(float value, float minimum, float maximum, bool percentage, float factor)
{
    auto property = PXProperty::property();
    property->setTitle("Spacing");
    property->setMinimumValue(minimum);
    property->setMaximumValue(maximum);
    property->setPercentage(percentage);
    property->setConversionFactor(factor);
    property->setValue(value);
    return property;
}

// The text is the value times the factor, rounded, with a percent sign only when percentage is
// set.
struct ValueCase {
    float value;
    bool percentage;
    float factor;
    const char* text;
};

class PropertyValueLabel : public ::testing::TestWithParam<ValueCase> { };

TEST_P(PropertyValueLabel, ShowsTheDisplayValueRoundedHalvesUp)
{
    auto& c = GetParam();
    // The range of 0 to 100 holds every value in the table, so the limits do not affect the text.
    auto property = makeProperty(c.value, 0, 100, c.percentage, c.factor);
    EXPECT_EQ(PXPropertyCell::valueText(*property), c.text);
    auto cell = PXPropertyCell::cellWithLayout(PXPropertyCell::padLayout);
    cell->setProperty(property);
    // Checks the label in a bound cell as well as the static function, so the two cannot drift
    // apart.
    EXPECT_EQ(cell->value()->text(), c.text);
}

// 0.125 gives 12.5 and 2.5 stays 2.5; both are exact halves and must go up, to 13 and 3, where
// rounding to even would give 12 and 2. The 0.5 case shows that the factor applies without the
// percent sign too.
INSTANTIATE_TEST_SUITE_P(Table, PropertyValueLabel,
    ::testing::Values(ValueCase { 0.125f, true, 100, "13%" }, ValueCase { 0.12f, true, 100, "12%" },
        ValueCase { 12.0f, false, 1, "12" }, ValueCase { 0.5f, false, 100, "50" }, ValueCase { 1.0f, true, 100, "100%" },
        ValueCase { 2.5f, false, 1, "3" }));

TEST(PXPropertyCell, StepButtonsAreDisabledAtTheEnds)
{
    auto property = makeProperty(1, 0, 1, true, 100);
    auto cell = PXPropertyCell::cellWithLayout(PXPropertyCell::padLayout);
    cell->setProperty(property);
    EXPECT_FALSE(cell->incrementButton()->isEnabled());
    EXPECT_TRUE(cell->decrementButton()->isEnabled());
    // The property changes without being bound again, so the buttons, text and slider must follow
    // it by themselves.
    property->setValue(0);
    EXPECT_TRUE(cell->incrementButton()->isEnabled());
    EXPECT_FALSE(cell->decrementButton()->isEnabled());
    EXPECT_EQ(cell->value()->text(), "0%");
    EXPECT_EQ(cell->slider()->value(), 0);
}

TEST(PXPropertyCell, ControlsChangeTheProperty)
{
    auto property = makeProperty(0.5f, 0, 1, true, 100);
    auto cell = PXPropertyCell::cellWithLayout(PXPropertyCell::padLayout);
    cell->setProperty(property);
    EXPECT_EQ(cell->title()->text(), "Spacing");
    // One press moves the shown number by one: with a factor of 100 that is 0.01, so 0.5 becomes
    // 0.51. The two presses down then pass 0.5 and end at 0.49.
    cell->incrementButton()->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_FLOAT_EQ(property->value(), 0.51f);
    cell->decrementButton()->sendActions(ui::ControlEvent::TouchUpInside);
    cell->decrementButton()->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_FLOAT_EQ(property->value(), 0.49f);
    cell->slider()->setValue(0.25);
    // The event is sent by hand to stand in for a user's drag; it is what carries the slider's
    // value to the property.
    cell->slider()->sendActions(ui::ControlEvent::ValueChanged);
    EXPECT_FLOAT_EQ(property->value(), 0.25f);
    EXPECT_EQ(cell->value()->text(), "25%");
}

TEST(PXPropertyCell, RebindingFollowsOnlyTheNewProperty)
{
    auto first = makeProperty(0.5f, 0, 1, true, 100);
    auto second = makeProperty(0.2f, 0, 1, true, 100);
    auto cell = PXPropertyCell::cellWithLayout(PXPropertyCell::padLayout);
    cell->setProperty(first);
    cell->setProperty(second);
    // The cell must have let go of the first property, or the label would now read 90%.
    first->setValue(0.9f);
    EXPECT_EQ(cell->value()->text(), "20%");
    second->setValue(0.3f);
    EXPECT_EQ(cell->value()->text(), "30%");
}

TEST(PXPropertyCell, TurnsItselfAQuarterTurn)
{
    auto cell = PXPropertyCell::cellWithLayout(PXPropertyCell::padLayout);
    cell->setProperty(makeProperty(0.5f, 0, 1, true, 100));
    auto expected = gfx::AffineTransform::rotation(std::numbers::pi / 2);
    // The tolerance leaves room for rounding in the sine of the angle.
    EXPECT_NEAR(cell->transform().b, expected.b, 1e-12);
    EXPECT_NEAR(cell->transform().c, expected.c, 1e-12);
}

TEST(PXPropertyCell, OnAPhoneTheSliderStaysAtSevenTenthsWhenRebound)
{
    // Declared before the cell so that the phone is already in force when the cell is built.
    pxtest::DeviceScope phone("iphone-8");
    auto cell = PXPropertyCell::cellWithLayout(PXPropertyCell::phoneLayout);
    // Taken before the first binding, as the reference that the later ones must not move.
    gfx::Rect frame = cell->slider()->frame();
    // Binding three times exposes a scale that builds up: 0.7 applied three times would leave
    // 0.343.
    for (int i = 0; i < 3; ++i)
        cell->setProperty(makeProperty(0.1f * i, 0, 1, true, 100));
    EXPECT_DOUBLE_EQ(cell->slider()->transform().a, 0.7);
    EXPECT_DOUBLE_EQ(cell->slider()->transform().d, 0.7);
    EXPECT_EQ(cell->slider()->frame(), frame);
    // The frame is measured after scaling, so the bounds must be wider by 1 / 0.7: a frame 140
    // wide needs bounds of 200.
    EXPECT_NEAR(cell->slider()->bounds().size.width, frame.size.width / 0.7, 1e-9);
}

// The view is 40 high and is sampled near its top and bottom. Equal pixels at both ends mean the
// default colours show no gradient. With white to black, the limits of 230 and 25 allow for
// samples that lie slightly inside the ends.
TEST(PXCellSelectionView, StartsFlatAndFollowsItsColours)
{
    auto view = px::PXCellSelectionView::create({ 0, 0, 50, 40 });
    auto image = pxtest::render(*view);
    EXPECT_EQ(image.pixelARGB(5, 2), 0xFF666466u);
    EXPECT_EQ(image.pixelARGB(5, 38), 0xFF666466u);
    view->setStartColor(gfx::Color::white());
    view->setEndColor(gfx::Color::black());
    image = pxtest::render(*view);
    EXPECT_GT(pxtest::pixel(image, 5, 1).r, 230);
    EXPECT_LT(pxtest::pixel(image, 5, 38).r, 25);
}

}
