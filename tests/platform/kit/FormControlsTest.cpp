// Tests of the value pop-up slider and the floating-label text field.
#include "platform/kit/FloatingLabelTextField.h"
#include "platform/kit/ValuePopUpSlider.h"
#include "platform/ui/Label.h"
#include "tests/platform/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace kit;

namespace {

// Drives a value slider and a floating-label text field through touches and property changes, then
// checks their state and drawn pixels. The slider tests share a slider from 0 to 100 in the
// fixture's window, where simulated touches can reach it. The text field tests create their own
// field and put it into the window only when they need focus and drawing.
class ValuePopUpSliderTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        slider = ValuePopUpSlider::create({ 20, 200, 228, 31 });
        slider->setMinimumValue(0);
        slider->setMaximumValue(100);
        slider->setValue(0);
        window->addSubview(slider);
    }
    // The thumb's rectangle is in the slider's own coordinates; touches are sent in those of the
    // window.
    gfx::Point thumbCenter() const { return slider->convertPoint(slider->thumbRect().center(), nullptr); }
    std::shared_ptr<ValuePopUpSlider> slider;
};

TEST_F(ValuePopUpSliderTest, BubbleFollowsTheThumbWhileDraggingAndLeavesAtTheEnd)
{
    EXPECT_FALSE(slider->isPopUpVisible());
    // Taken before the drag, because the thumb's centre moves with the value.
    auto start = thumbCenter();
    host.touchDown(1, start);
    ASSERT_TRUE(slider->isPopUpVisible());
    EXPECT_EQ(slider->popUpText(), "0");
    host.touchMove(1, { start.x + 100, start.y });
    // Half the range for 100 points of drag, so the thumb's full travel is about 200 of the
    // slider's 228 points.
    EXPECT_EQ(slider->popUpText(), "50");
    auto bubble = slider->popUpView();
    // Both sides are in the slider's coordinates, so no conversion is needed.
    EXPECT_DOUBLE_EQ(bubble->center().x, slider->thumbRect().midX());
    EXPECT_LT(bubble->frame().maxY(), slider->thumbRect().minY()) << "above the thumb";
    host.touchUp(1, { start.x + 100, start.y });
    EXPECT_FALSE(slider->isPopUpVisible());
}

TEST_F(ValuePopUpSliderTest, ColourFormatterAndThickTrackAreApplied)
{
    slider->setPopUpViewColor(gfx::Color::rgb(0.1, 0.5, 0.9, 0.9));
    EXPECT_EQ(slider->popUpView()->backgroundColor(), gfx::Color::rgb(0.1, 0.5, 0.9, 0.9));
    slider->setValueFormatter([](double v) { return std::to_string(int(v)) + " pt"; });
    slider->setValue(12.4);
    // The formatter cuts 12.4 down to 12, and the text has to follow a value set in code as well
    // as one set by dragging.
    EXPECT_EQ(slider->popUpText(), "12 pt");

    slider->setMinimumTrackTintColor(gfx::Color::white());
    slider->setMaximumTrackTintColor(gfx::Color::black());
    slider->setThickTrack(true);
    // At the maximum the whole track left of the thumb has the minimum colour, so x 60 must be
    // white.
    slider->setValue(100);
    auto image = slider->snapshotImage(1);
    // The thick track is filled 5 points from the middle, where the thin one is not.
    int y = int(slider->bounds().midY()) - 4;
    // The middle is at 15.5, cut to 15, which makes y 11.
    EXPECT_EQ(image.pixelARGB(60, y), 0xffffffffu);
    slider->setThickTrack(false);
    // The same pixel is fully transparent once the thin track is back.
    EXPECT_EQ(slider->snapshotImage(1).pixelARGB(60, y) >> 24, 0u);
}

using FloatingLabelTextFieldTest = UiFixture;

TEST_F(FloatingLabelTextFieldTest, PlaceholderFloatsOnlyWhenEnabledAndFilled)
{
    auto field = FloatingLabelTextField::create({ 10, 10, 200, 44 });
    field->setPlaceholder("Your name");
    // A placeholder alone does not float; text is needed too.
    EXPECT_FALSE(field->isPlaceholderFloating());
    field->setText("Åsa");
    EXPECT_TRUE(field->isPlaceholderFloating());
    field->setFloatingPlaceholderEnabled(false);
    // Switching the feature off takes effect at once, although the text is still there.
    EXPECT_FALSE(field->isPlaceholderFloating());
}

TEST_F(FloatingLabelTextFieldTest, UnderlineShowsErrorThenEditingThenRest)
{
    auto field = FloatingLabelTextField::create({ 10, 10, 200, 44 });
    window->addSubview(field);
    field->setUnderlineColor(gfx::Color::clear());
    field->setErrorColor(gfx::Color::rgb(0.91, 0.329, 0.271));
    field->setTintColor(gfx::Color::blue());
    EXPECT_EQ(field->currentUnderlineColor(), gfx::Color::clear());
    // The field was added to the window first, so that it can take focus.
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(field->currentUnderlineColor(), gfx::Color::blue());
    // The field is still being edited here, so the error colour has to win over the tint.
    field->setErrorText("Name is too long");
    EXPECT_EQ(field->currentUnderlineColor(), gfx::Color::rgb(0.91, 0.329, 0.271));

    auto image = field->snapshotImage(1);
    // Row 43 is the last row of the 44-point field at scale 1.
    uint32_t underline = image.pixelARGB(100, 43);
    // The error colour's red is 0.91 × 255, about 232, while the blue tint has none, so a limit of
    // 200 tells them apart.
    EXPECT_GT((underline >> 16) & 255, 200u) << "the error colour is drawn";
}

}
