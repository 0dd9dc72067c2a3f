// A walk hands nothing to the desktop: a card mailed during a walk starts no mail client found on $PATH.
#include "tests/walk/Walker.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A desktop program that only leaves a mark that it was started.
void writeMarkingProgram(const fs::path& folder, const std::string& name, const fs::path& mark)
{
    auto program = folder / name;
    std::ofstream(program) << "#!/bin/sh\necho " << name << " >> '" << mark.string() << "'\nexit 0\n";
    fs::permissions(program, fs::perms::owner_all);
}

TEST(DesktopSeal, AMailedCardStartsNoDesktopProgram)
{
    auto folder = testsupport::homeDirectory() / "desktop-programs";
    fs::create_directories(folder);
    auto mark = testsupport::homeDirectory() / "desktop-programs-started.txt";
    for (auto name : { "xdg-email", "xdg-open", "xdg-mime" })
        writeMarkingProgram(folder, name, mark);
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (folder.string() + ":" + path).c_str(), 1);

    // A new card made from a layout, mailed from the final screen and the
    // message sent.
    walk::WalkPlan plan;
    plan.device = "ipad-pro-11";
    plan.out = testsupport::artifactPath("walk-desktop-seal");
    std::vector<walk::Step> steps;
    std::istringstream lines("tap\t417 924\t\t\nwait\t1\t\t\ntap\t605.482 506.378\t\t\ntap\t417 1124\t\t\ntap\t625.5 911.278\t\t\n"
                                 "wait\t1\t\t\ntap\t781 44\t\t\nwait\t1\t\t\n");
    for (std::string line; std::getline(lines, line);)
        if (auto step = walk::parseLine(line))
            steps.push_back(*step);
    plan.replay = steps;
    auto result = walk::walkOnce(plan);
    setenv("PATH", path.c_str(), 1);

    EXPECT_EQ(result.stepsTaken, 8);
    std::ifstream started(mark);
    std::string programs((std::istreambuf_iterator<char>(started)), std::istreambuf_iterator<char>());
    EXPECT_EQ(programs, "") << "started from the walk";
}

}
