// Tests of the device-class table: screen sizes classed in table order.
#include "components/DeviceClass.h"

#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

using namespace ornivel;

namespace {

// A profile with any screen size; only the size and the idiom matter here.
ui::DeviceProfile profileOfSize(double width, double height, ui::UserInterfaceIdiom idiom)
{
    // Starting from the default profile keeps its other fields valid while the size and idiom are
    // replaced.
    ui::DeviceProfile profile = ui::DeviceProfile::defaultProfile();
    profile.portraitSize = { width, height };
    profile.idiom = idiom;
    return profile;
}

// Both names are checked for every row, whatever its idiom, so phone rows also state the tablet
// answer, "notIpad".
struct DeviceCase {
    double width;
    double height;
    ui::UserInterfaceIdiom idiom;
    const char* phoneName;
    const char* tabletName;
};

class DeviceClassification : public ::testing::TestWithParam<DeviceCase> {
protected:
    // The profile is set on the shared main screen, so without this reset it would carry over into
    // later tests.
    void TearDown() override { ui::Screen::main().resetForTesting(); }
};

TEST_P(DeviceClassification, ClassesByEitherSideInTableOrder)
{
    auto const& c = GetParam();
    // The profile goes in before the check object is built, so the object cannot have read the
    // previous screen.
    ui::Screen::main().useProfile(profileOfSize(c.width, c.height, c.idiom));
    CurrentDeviceCheck check;
    EXPECT_EQ(check.getDeviceNameText(), c.phoneName);
    EXPECT_EQ(check.getIPadDeviceNameText(), c.tabletName);
    EXPECT_EQ(CurrentDeviceCheck::isIphoneX(), std::string(c.phoneName) == "iPhoneX");
    EXPECT_EQ(CurrentDeviceCheck::isIphoneXMax(), std::string(c.phoneName) == "iPhoneXMax");
}

using enum ui::UserInterfaceIdiom;
// The second row is the first one turned on its side. The 568 by 667 row fits two classes, by the
// 568 of "iPhone5" and the 667 of "iPhone6", and proves that the earlier entry wins. The Pad rows
// get "iPhoneX" from the phone lookup, so isIphoneX is expected to be true for them as well.
INSTANTIATE_TEST_SUITE_P(Table, DeviceClassification, ::testing::Values(
    DeviceCase { 375, 812, Phone, "iPhoneX", "notIpad" },
    DeviceCase { 812, 375, Phone, "iPhoneX", "notIpad" },
    DeviceCase { 320, 568, Phone, "iPhone5", "notIpad" },
    DeviceCase { 375, 667, Phone, "iPhone6", "notIpad" },
    DeviceCase { 414, 736, Phone, "iPhone6Plus", "notIpad" },
    DeviceCase { 414, 896, Phone, "iPhoneXMax", "notIpad" },
    DeviceCase { 428, 926, Phone, "iPhoneXMax", "notIpad" },
    DeviceCase { 430, 932, Phone, "iPhoneXMax", "notIpad" },
    DeviceCase { 440, 956, Phone, "iPhoneXMax", "notIpad" },
    DeviceCase { 390, 844, Phone, "iPhoneX", "notIpad" },
    DeviceCase { 393, 852, Phone, "iPhoneX", "notIpad" },
    DeviceCase { 402, 874, Phone, "iPhoneX", "notIpad" },
    DeviceCase { 568, 667, Phone, "iPhone5", "notIpad" },
    DeviceCase { 1024, 1366, Pad, "iPhoneX", "iPadProDevice" },
    DeviceCase { 834, 1194, Pad, "iPhoneX", "iPadProDevice11" },
    DeviceCase { 834, 1112, Pad, "iPhoneX", "iPadProDevice105" },
    DeviceCase { 768, 1024, Pad, "iPhoneX", "iPadSmallDevice" }));

}
