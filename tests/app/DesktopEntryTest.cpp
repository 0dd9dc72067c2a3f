// Tests of the desktop entry: one desktop action per quick action, quoted as the Exec rules say.
#include "app/DesktopEntry.h"
#include "app/QVAppDelegate.h"

#include <gtest/gtest.h>

using namespace ornivel;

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

// The Exec value as the desktop entry rules read it: first the string
// escapes of every value (\\ is one backslash), then the quoting of the
// argument (inside double quotes, \" \` \$ \\ stand for the character). So a
// '"' in the path is written \\" in the file, a '$' \\$, a '`' \\`, a '\'
// \\\\, and a '%' (which would start a field code) %%.
struct ExecCase {
    const char* folder;
    const char* execValue;
};

TEST(DesktopEntry, QuotesTheProgramAsTheExecRulesSay)
{
    const ExecCase cases[] = {
        { "/opt/Orni vel", R"("/opt/Orni vel/ornivel")" },
        { "/tmp/a\"b", R"("/tmp/a\\"b/ornivel")" },
        { "/tmp/price$HOME", R"("/tmp/price\\$HOME/ornivel")" },
        { "/tmp/`date`", R"("/tmp/\\`date\\`/ornivel")" },
        { "/tmp/back\\slash", R"("/tmp/back\\\\slash/ornivel")" },
        { "/tmp/100%", R"("/tmp/100%%/ornivel")" },
    };
    for (const auto& c : cases) {
        auto text = desktopentry::text(std::string(c.folder) + "/ornivel");
        EXPECT_NE(text.find(std::string("\nExec=") + c.execValue + "\n"), std::string::npos) << c.folder << "\n" << text;
        EXPECT_NE(text.find(std::string("\nExec=") + c.execValue + " --action FlyerPortrait\n"), std::string::npos)
            << c.folder;
    }
}
