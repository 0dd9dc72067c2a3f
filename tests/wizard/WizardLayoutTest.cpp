// Tests of the wizard's geometry: final screen, picker grid and card form.
#include "wizard/WizardLayout.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

using namespace ornivel;

namespace {

// Checks the wizard's geometry functions on plain numbers, without building a view. Some
// expectations are exact positions worked out from the layout's constants; others are relations
// that must hold on several screens, such as plates that do not touch and a carousel below the
// form. Device class, screen size and top inset are passed in, except for the size switch, whose
// step depends on the profile set on the shared main screen. That test therefore selects a profile
// first and resets the screen afterwards.
TEST(FinalScreenLayout, PhoneCardsAreMirroredAboutTheMiddle)
{
    // The height follows the card's shape: 150 * 600 / 1050 = 85.714. The two centres, 112.5 and
    // 277.5, add up to the screen's 390, which is what mirrored means here. The white plate is 6
    // points larger than the card both ways. A card of height 0 has no usable shape and gives no
    // frames.
    auto frames = finalCardFrames(false, { 0, 0, 390, 844 }, { 1050, 600 }, 380);
    ASSERT_TRUE(frames);
    EXPECT_DOUBLE_EQ(frames->front.width(), 150);
    EXPECT_NEAR(frames->front.height(), 85.714, 0.001);
    EXPECT_DOUBLE_EQ(frames->front.midX(), 112.5);
    EXPECT_DOUBLE_EQ(frames->back.midX(), 277.5);
    EXPECT_DOUBLE_EQ(frames->front.midY(), 200);
    EXPECT_DOUBLE_EQ(frames->frontWhite.width(), 156);
    EXPECT_NEAR(frames->backWhite.height(), 91.714, 0.001);
    EXPECT_FALSE(finalCardFrames(false, { 0, 0, 390, 844 }, { 1050, 0 }, 380));
}

TEST(FinalScreenLayout, PadCardsAreAThirdNarrower)
{
    auto frames = finalCardFrames(true, { 0, 0, 1024, 1366 }, { 1004, 650 }, 600);
    ASSERT_TRUE(frames);
    EXPECT_DOUBLE_EQ(frames->front.width(), 320);
    // Only the proportion is checked, so the height follows from the width: 320 * 650 / 1004 is
    // about 207.2.
    EXPECT_NEAR(frames->front.width() / frames->front.height(), 1004.0 / 650, 1e-9);
}

struct ItemCase {
    DeviceClass device;
    bool eu;
    double width;
    double ratio;
    double spacing;
};
class PickerGrid : public ::testing::TestWithParam<ItemCase> {};
TEST_P(PickerGrid, ItemSizeAndSpacingFollowTheDeviceAndCardSize)
{
    // The width is a fraction of the 1000 points passed in and the height follows from the ratio:
    // 1000 / 2.2 = 454.5 wide at 1.75 gives about 259.7 high. The EU flag changes the ratio, not
    // the divisor, as the two phone rows show.
    auto size = templatePickerItemSize(GetParam().device, 1000, GetParam().eu);
    EXPECT_NEAR(size.width, GetParam().width, 1e-9);
    EXPECT_NEAR(size.width / size.height, GetParam().ratio, 1e-9);
    EXPECT_EQ(templatePickerLineSpacing(GetParam().device), GetParam().spacing);
}
INSTANTIATE_TEST_SUITE_P(Table, PickerGrid,
    ::testing::Values(ItemCase { DeviceClass::iPadPro, false, 1000 / 2.2, 1.75, 60 },
        ItemCase { DeviceClass::iPadSmall, true, 1000 / 2.26, 1.545, 40 },
        ItemCase { DeviceClass::iPadPro11, false, 1000 / 2.24, 1.75, 60 },
        ItemCase { DeviceClass::iPhoneX, true, 1000 / 1.2, 1.545, 25 },
        ItemCase { DeviceClass::iPhone6Plus, false, 1000 / 1.2, 1.75, 30 }));

TEST(CardFormLayout, RowsFollowEvery45kPointsFromTheNameRow)
{
    const auto& metrics = cardFormMetrics(DeviceClass::iPhone6Plus);
    // Row 0 lies 30 scaled points above the form's base line: 230 - 25.5 = 204.5 with a scale of
    // 0.85. One row further down adds 38.25, and the top inset cancels out in the difference.
    EXPECT_DOUBLE_EQ(cardFormRowCentreY(metrics, 0, 0), 230 - 0.85 * 30);
    EXPECT_DOUBLE_EQ(cardFormRowCentreY(metrics, 8, 20) - cardFormRowCentreY(metrics, 7, 20), 0.85 * 45);
    EXPECT_DOUBLE_EQ(cardFormFieldWidth(metrics, 414), 204);
    EXPECT_GT(cardFormFieldWidth(cardFormMetrics(DeviceClass::iPadPro), 1024), 150);
}

// Upright, the form stands as its table says: rows from F plus the top
// inset, the submit button 60 points from each side a plate below the last
// row, the "Digital Card" button 80 points lower across a pad's width.
TEST(CardFormLayout, AnUprightPadPlacesTheFormByItsTable)
{
    // With a scale of 1.3 the first row is centred at 385 and the ninth at 853, since 8 * 45 - 30
    // = 330. The submit button then starts at 899 and the "Digital Card" button at 979.
    auto placement = cardFormPlacement(DeviceClass::iPadPro11, { 834, 1194 }, 24);
    EXPECT_DOUBLE_EQ(placement.rowCentreY(0), 400 + 24 - 1.3 * 30);
    EXPECT_DOUBLE_EQ(placement.rowCentreY(8), 400 + 24 + 1.3 * 330);
    EXPECT_EQ(placement.submit, (gfx::Rect { 60, 400 + 24 + 1.3 * 330 + 46, 834 - 120, 50 }));
    EXPECT_EQ(placement.digitalCard, (gfx::Rect { 0, 400 + 24 + 1.3 * 330 + 46 + 80, 834, 50 }));
}

// Turned wider than tall, the whole form and a carousel a finger can use
// fit the height: plates apart, the two buttons side by side under them.
struct TurnedPad {
    DeviceClass device;
    gfx::Size screen;
    double topInset;
};
class LandscapeCardForm : public ::testing::TestWithParam<TurnedPad> {};
TEST_P(LandscapeCardForm, FitsAboveTheCarouselWithBothButtonsOnOneRow)
{
    auto [device, screen, topInset] = GetParam();
    const auto& metrics = cardFormMetrics(device);
    auto placement = cardFormPlacement(device, screen, topInset);
    // Below the header's buttons (44 points under the top inset) and two intro lines.
    EXPECT_GE(placement.rowCentreY(0) - metrics.plateHeight / 2, topInset + 44 + 2 * 33);
    // Rows are measured centre to centre, so a step larger than the plate's height leaves a gap
    // between neighbouring plates. The loop starts at 1 because each row is compared with the one
    // before it.
    for (int row = 1; row < 9; ++row)
        EXPECT_GT(placement.rowCentreY(row) - placement.rowCentreY(row - 1), metrics.plateHeight) << "row " << row;
    EXPECT_GE(placement.submit.minY(), placement.rowCentreY(8) + metrics.plateHeight / 2);
    EXPECT_EQ(placement.submit.minY(), placement.digitalCard.minY());
    EXPECT_LE(placement.submit.maxX(), placement.digitalCard.minX());
    EXPECT_GT(placement.submit.width(), 150);
    EXPECT_GT(placement.digitalCard.width(), 150);
    // Equal margins make the left edge of the first button and the right edge of the second add up
    // to the screen's width.
    EXPECT_NEAR(placement.submit.minX() + placement.digitalCard.maxX(), screen.width, 1e-9) << "the row is not centred";
    // The carousel's height is worked out first and then handed to homeCarouselFrame, the same
    // inputs having placed the form. Its frame must start at or below the form's bottom and end
    // within the screen, so a taller form or carousel fails here on the lowest screens first.
    double carousel = homeCarouselHeight(device, screen, topInset);
    auto frame = homeCarouselFrame(device, screen, carousel);
    EXPECT_GE(carousel, 60) << "a carousel too low to aim at";
    EXPECT_GE(frame.minY(), placement.bottom()) << "the carousel covers the form";
    EXPECT_LE(frame.maxY(), screen.height);
}
INSTANTIATE_TEST_SUITE_P(Table, LandscapeCardForm,
    ::testing::Values(TurnedPad { DeviceClass::iPadSmall, { 1024, 768 }, 20 },
        TurnedPad { DeviceClass::iPadSmall, { 1180, 820 }, 24 },
        TurnedPad { DeviceClass::iPadPro11, { 1194, 834 }, 24 },
        TurnedPad { DeviceClass::iPadPro105, { 1112, 834 }, 24 },
        TurnedPad { DeviceClass::iPadPro, { 1366, 1024 }, 24 }));

// A phone keeps its column whatever the shape.
TEST(CardFormLayout, AWidePhoneKeepsItsRows)
{
    const auto& metrics = cardFormMetrics(DeviceClass::iPhoneX);
    // The placement is compared with the single-column functions themselves, so it fails if a
    // phone of 812 by 375 is given the side-by-side buttons of a turned pad. The "Digital Card"
    // button keeps 20 points free on each side: 812 - 40 = 772 wide.
    auto placement = cardFormPlacement(DeviceClass::iPhoneX, { 812, 375 }, 0);
    EXPECT_DOUBLE_EQ(placement.rowCentreY(3), cardFormRowCentreY(metrics, 3, 0));
    EXPECT_EQ(placement.submit.minY(), cardFormSubmitY(metrics, 0));
    EXPECT_EQ(placement.digitalCard, (gfx::Rect { 20, digitalCardButtonY(metrics, 0), 812 - 40, 40 }));
}

struct StepCase {
    const char* profile;
    double step;
};
class SizeSwitchInset : public ::testing::TestWithParam<StepCase> {};
TEST_P(SizeSwitchInset, StepsByPhoneClass)
{
    // The step is read from the main screen, so the profile must be set before the calls. The name
    // is dereferenced unchecked and has to be a known profile.
    ui::Screen::main().useProfile(*ui::DeviceProfile::named(GetParam().profile));
    // The two directions must cancel out, so that switching there and back restores the inset. For
    // a step of 0 the expected value is -0.0, which compares equal to 0.
    EXPECT_EQ(sizeSwitchInsetStep(true), -GetParam().step);
    EXPECT_EQ(sizeSwitchInsetStep(false), GetParam().step);
    // The main screen is shared by the tests in this process; without the reset the next one would
    // start on this profile. The checks above use EXPECT, so this line is reached even when they
    // fail.
    ui::Screen::main().resetForTesting();
}
INSTANTIATE_TEST_SUITE_P(Table, SizeSwitchInset,
    ::testing::Values(StepCase { "iphone-se", 0 }, StepCase { "iphone-8", 25 }, StepCase { "iphone-x", 25 },
        StepCase { "iphone-xr", 30 }, StepCase { "ipad", 25 }));

}
