#include "app/DesktopEntry.h"
#include "app/QVAppDelegate.h"

#include <gtest/gtest.h>

TEST(DesktopEntry, OffersEachQuickActionAsADesktopAction)
{
    auto text = desktopentry::text("/opt/Orni vel/ornivel");
    EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_NE(text.find("Exec=\"/opt/Orni vel/ornivel\"\n"), std::string::npos);
    EXPECT_NE(text.find("Actions=FlyerPortrait;FlyerLandscape;NewProjectBox;\n"), std::string::npos);
    for (auto name : { "FlyerPortrait", "FlyerLandscape", "NewProjectBox" }) {
        EXPECT_NE(text.find(std::string("[Desktop Action ") + name + "]"), std::string::npos) << name;
        EXPECT_NE(text.find(std::string("Exec=\"/opt/Orni vel/ornivel\" --action ") + name + "\n"), std::string::npos)
            << name;
    }
}

TEST(DesktopEntry, ActionNamesBecomeTheQuickActionTypes)
{
    EXPECT_EQ(desktopentry::quickActionType("FlyerPortrait"), QVAppDelegate::quickActionType(".FlyerPortrait"));
    EXPECT_EQ(desktopentry::quickActionType("NewProjectBox"), QVAppDelegate::quickActionType(".NewProjectBox"));
    EXPECT_FALSE(desktopentry::quickActionType("flyerportrait"));
    EXPECT_FALSE(desktopentry::quickActionType(""));
}

TEST(DesktopEntry, QuotesCharactersTheExecLineWouldReadSpecially)
{
    auto text = desktopentry::text("/tmp/a\"b$c`d\\e/ornivel");
    EXPECT_NE(text.find("Exec=\"/tmp/a\\\"b\\$c\\`d\\\\e/ornivel\"\n"), std::string::npos);
}
