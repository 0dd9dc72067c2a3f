// How the walker reads a finished walk: a sanitizer's report fails it even after a clean result.
#include "tests/walk/WalkOutcome.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Checks that a finished walk is judged from its result.txt, its console.txt and its wait status
// together. A table row is written into a folder named after it, and outcomeOf reads that folder
// back along with the status. A clean result is overruled by a sanitizer report with a failing
// exit code, and with no result the signal gives the kind.
struct Ending {
    const char* name;
    const char* result;  // result.txt, none when null
    const char* console;
    int status;          // as waitpid gives it
    bool clean;
    const char* kind;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

constexpr int kExited0 = 0;
// A wait status holds the exit code in bits 8 to 15, so this reads back as 23; a bare 23 would
// mean killed by signal 23.
constexpr int kExited23 = 23 << 8;  // the leak checker's exit code
constexpr int kKilledBySegv = SIGSEGV;

const Ending kEndings[] = {
    { "CleanResultAndQuietConsole", "clean\t200\n", "[  PASSED  ] 1 test.\n", kExited0, true, "" },
    { "CleanResultThenALeakReportAtExit", "clean\t200\n",
        "[  PASSED  ] 1 test.\n==1==ERROR: LeakSanitizer: detected memory leaks\nSUMMARY: AddressSanitizer: 40 byte(s) leaked\n",
        kExited23, false, "sanitizer" },
    { "FaultInTheResult", "fault\tundo: picture\tafter 3 undos the side differs\n", "", kExited0, false, "undo: picture" },
    { "NoResultAndASignal", nullptr, "step 12\n", kKilledBySegv, false, "crash: signal 11" },
};

class WalkOutcome : public ::testing::TestWithParam<Ending> {};
INSTANTIATE_TEST_SUITE_P(Endings, WalkOutcome, ::testing::ValuesIn(kEndings), [](auto& info) { return std::string(info.param.name); });

TEST_P(WalkOutcome, IsReadFromWhatTheWalkLeft)
{
    auto& ending = GetParam();
    auto folder = testsupport::homeDirectory() / "walk-outcome" / ending.name;
    fs::create_directories(folder);
    if (ending.result)
        std::ofstream(folder / "result.txt") << ending.result;
    // The temporary stream closes at the end of the statement, so the text is written out before
    // outcomeOf reads the folder.
    std::ofstream(folder / "console.txt") << ending.console;

    auto outcome = walk::outcomeOf(folder, ending.status, false);
    EXPECT_EQ(outcome.clean, ending.clean);
    EXPECT_EQ(outcome.kind, ending.kind);
}

}
