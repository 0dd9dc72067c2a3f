// Tests that every line of a log burst reaches stdout in order by exit.
#include "platform/base/Log.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Logs a quick burst of lines (gathered rather than written one by one)
// with stdout sent to `path`, then exits.
[[noreturn]] void logBurstAndExit(const std::string& path, int count)
{
    if (!std::freopen(path.c_str(), "w", stdout))
        std::exit(2);
    for (int i = 0; i < count; ++i)
        base::log("pressure1111 " + std::to_string(i));
    std::exit(0);
}

}

TEST(Log, EveryLineOfABurstReachesStdoutInOrderByExit)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test again in a fresh process with its own home
    // folder, so the parent's file is handed down in the environment.
    if (!std::getenv("ORNIVEL_LOG_BURST_FILE"))
        setenv("ORNIVEL_LOG_BURST_FILE", (testsupport::homeDirectory() / "burst-console.txt").c_str(), 1);
    std::string path = std::getenv("ORNIVEL_LOG_BURST_FILE");
    constexpr int count = 5000;
    EXPECT_EXIT(logBurstAndExit(path, count), testing::ExitedWithCode(0), "");
    std::ifstream console(path);
    std::string line;
    int seen = 0;
    while (std::getline(console, line)) {
        ASSERT_EQ(line, "pressure1111 " + std::to_string(seen));
        ++seen;
    }
    EXPECT_EQ(seen, count);
    unsetenv("ORNIVEL_LOG_BURST_FILE");
}
