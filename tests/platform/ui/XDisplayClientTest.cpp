// The test display client asked about a window that is gone: it answers nothing and the test goes on.
#include "tests/support/VirtualDisplay.h"
#include "tests/support/XDisplayClient.h"

#include <gtest/gtest.h>

namespace {

// An id no client of the display holds: the server answers BadWindow, as it
// does for a window the program under test destroyed a moment before.
constexpr testsupport::XDisplayClient::WindowId kVanishedWindow = 0x1ffff0;

TEST(XDisplayClient, AWindowThatIsGoneAnswersNothingInsteadOfEndingTheTest)
{
    testsupport::VirtualDisplay display;
    if (display.name().empty())
        GTEST_SKIP() << "Xvfb cannot be started";
    auto x = testsupport::XDisplayClient::connect(display.name());
    ASSERT_TRUE(x) << "cannot drive " << display.name();

    auto geometry = x->geometry(kVanishedWindow);
    EXPECT_EQ(geometry.width, 0);
    EXPECT_EQ(geometry.height, 0);
    EXPECT_EQ(x->textProperty(kVanishedWindow, "WM_NAME"), "");
    EXPECT_TRUE(x->numberProperty(kVanishedWindow, "_NET_WM_PID").empty());
    // A second client in the same process keeps the same tolerance.
    auto second = testsupport::XDisplayClient::connect(display.name());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->geometry(kVanishedWindow).width, 0);
}

}
