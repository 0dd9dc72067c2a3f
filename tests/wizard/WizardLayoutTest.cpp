#include "wizard/WizardLayout.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

namespace {

TEST(FinalScreenLayout, PhoneCardsAreMirroredAboutTheMiddle)
{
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
    EXPECT_DOUBLE_EQ(cardFormRowCentreY(metrics, 0, 0), 230 - 0.85 * 30);
    EXPECT_DOUBLE_EQ(cardFormRowCentreY(metrics, 8, 20) - cardFormRowCentreY(metrics, 7, 20), 0.85 * 45);
    EXPECT_DOUBLE_EQ(cardFormFieldWidth(metrics, 414), 204);
    EXPECT_GT(cardFormFieldWidth(cardFormMetrics(DeviceClass::iPadPro), 1024), 150);
}

struct StepCase {
    const char* profile;
    double step;
};
class SizeSwitchInset : public ::testing::TestWithParam<StepCase> {};
TEST_P(SizeSwitchInset, StepsByPhoneClass)
{
    ui::Screen::main().useProfile(*ui::DeviceProfile::named(GetParam().profile));
    EXPECT_EQ(sizeSwitchInsetStep(true), -GetParam().step);
    EXPECT_EQ(sizeSwitchInsetStep(false), GetParam().step);
    ui::Screen::main().resetForTesting();
}
INSTANTIATE_TEST_SUITE_P(Table, SizeSwitchInset,
    ::testing::Values(StepCase { "iphone-se", 0 }, StepCase { "iphone-8", 25 }, StepCase { "iphone-x", 25 },
        StepCase { "iphone-xr", 30 }, StepCase { "ipad", 25 }));

}
