// Tests of the build's version and of captured log lines.
#include "app/Version.h"

#include <gtest/gtest.h>

// Looks for the names anywhere in the text, so its wording and number may change.
TEST(Build, VersionNamesTheProgramAndTheOverlayLibrary)
{
    auto version = ornivel::app::versionString();
    EXPECT_NE(version.find("Ornivel"), std::string::npos);
    EXPECT_NE(version.find("Favrel"), std::string::npos);
}

#include "platform/base/Log.h"

using namespace ornivel;

TEST(Log, CapturedLinesAreKeptInOrder)
{
    // Created before the first message, since it is to hold both lines.
    base::LogCapture capture;
    base::log("first line");
    base::log("second line");
    EXPECT_EQ(capture.lines(), (std::vector<std::string> { "first line", "second line" }));
    // Part of a line is enough for a match.
    EXPECT_TRUE(capture.contains("second"));
}
