// Tests of sliders.
#include "UiFixture.h"

#include "platform/ui/Slider.h"

using namespace ui;

namespace {

class Sliders : public UiFixture {
protected:
    void SetUp() override
    {
        // The range of 10 to 30 starts at its minimum, which leaves the thumb at the left end for
        // the drags to start from. The target is added last, so nothing set up here can land in
        // values.
        UiFixture::SetUp();
        slider = Slider::create({ 20, 100, 228, 31 });
        slider->setMinimumValue(10);
        slider->setMaximumValue(30);
        slider->setValue(10);
        window->addSubview(slider);
        slider->addTarget(this, ControlEvent::ValueChanged, [this](Control& control) { values.push_back(static_cast<Slider&>(control).value()); });
    }
    std::shared_ptr<Slider> slider;
    std::vector<double> values;
};

TEST_F(Sliders, DraggingTheThumbChangesTheValueContinuouslyWithinTheRange)
{
    auto thumb = slider->convertPoint(slider->thumbRect().center(), nullptr);
    // A drag of 100 points adds 10, so each point is worth 0.1. Each of the four steps reports a
    // value.
    host.drag(thumb, { thumb.x + 100, thumb.y }, 4, 0.2);
    EXPECT_DOUBLE_EQ(slider->value(), 20);
    EXPECT_EQ(values.size(), 4u);
    // The drag ends at x 400, beyond the slider's right edge at 248, and the value stops at 30.
    host.drag({ thumb.x + 100, thumb.y }, { 400, thumb.y + 60 }, 4, 0.2);
    EXPECT_DOUBLE_EQ(slider->value(), 30);
}

TEST_F(Sliders, TouchesOffTheThumbDoNotMoveItAndDiscreteSlidersReportOnce)
{
    // This point lies within the slider's frame but far from the thumb at the left end.
    host.drag({ 200, 115 }, { 230, 115 }, 4, 0.2);
    EXPECT_DOUBLE_EQ(slider->value(), 10);
    slider->setContinuous(false);
    auto thumb = slider->convertPoint(slider->thumbRect().center(), nullptr);
    host.drag(thumb, { thumb.x + 50, thumb.y }, 5, 0.2);
    // 50 points at 0.1 each take 10 to 15. The single entry also proves that the drag off the
    // thumb reported nothing.
    EXPECT_EQ(values, std::vector<double> { 15 });
}

TEST_F(Sliders, ValuesAreClampedWhenTheRangeChanges)
{
    slider->setValue(25);
    // Lowering the maximum below the current 25 pulls the value down to 20 with no further
    // setValue.
    slider->setMaximumValue(20);
    EXPECT_DOUBLE_EQ(slider->value(), 20);
    slider->setValue(-5);
    EXPECT_DOUBLE_EQ(slider->value(), 10);
}

}
