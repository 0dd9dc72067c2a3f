// One walk in a process of its own, so a crash or hang ends only that walk.
#include "tests/walk/WalkChild.h"

#include "platform/base/RunLoop.h"
#include "platform/base/VirtualClock.h"
#include "tests/support/TestEnvironment.h"
#include "tests/walk/WalkOptions.h"
#include "tests/walk/WalkWatchdog.h"
#include "tests/walk/Walker.h"

#include <gtest/gtest.h>

#include <fstream>

namespace walk {

namespace {

// The first failure a journey helper reported, if any.
class FirstFailure : public ::testing::EmptyTestEventListener {
public:
    // Only the first failure is kept, because later ones often just follow from it.
    void OnTestPartResult(const ::testing::TestPartResult& result) override
    {
        if (result.failed() && message.empty())
            message = result.summary();
    }
    std::string message;
};

// The result is one line of fields split at tabs, which outcomeOf reads back; a line break or tab
// inside a message would cut it short or shift the fields.
std::string oneLine(std::string text)
{
    for (auto& c : text)
        if (c == '\n' || c == '\t')
            c = ' ';
    return text;
}

// GoogleTest deletes the test after running it, so the result is written through a reference to an
// object that runChild owns.
class WalkTest : public ::testing::Test {
public:
    WalkTest(WalkPlan plan, WalkResult& result)
        : m_plan(std::move(plan))
        , m_result(result)
    {
    }
    void TestBody() override { m_result = walkOnce(m_plan); }

private:
    WalkPlan m_plan;
    WalkResult& m_result;
};

}

int runChild(const WalkOptions& options)
{
    testsupport::prepareHome();
    base::VirtualClock::install();
    base::RunLoop::main().resetForTesting();

    // One child does one walk: only the first seed of the range and the first device are used.
    WalkPlan plan { options.firstSeed, options.steps, options.devices.front(), options.out, std::nullopt };
    if (options.replay)
        plan.replay = readSteps(*options.replay);
    std::filesystem::create_directories(plan.out);
    auto resultFile = plan.out / "result.txt";
    // A result left from an earlier walk in this folder must go, or a crash before the new one is
    // written would be read as that old outcome.
    std::filesystem::remove(resultFile);
    WalkWatchdog::shared().start(resultFile, std::chrono::seconds(240));

    // GoogleTest gets an argument list of its own, so the walker's options never reach it.
    int argc = 1;
    char name[] = "ornivel-walk";
    char* argv[] = { name, nullptr };
    ::testing::InitGoogleTest(&argc, argv);
    // The listener list takes ownership on Append and keeps the object until the end of the
    // program, so reading its message after the tests is valid.
    auto* failure = new FirstFailure;
    ::testing::UnitTest::GetInstance()->listeners().Append(failure);
    WalkResult result;
    ::testing::RegisterTest("Walk", "Steps", nullptr, nullptr, __FILE__, __LINE__,
        [plan, &result]() -> ::testing::Test* { return new WalkTest(plan, result); });
    int failedTests = RUN_ALL_TESTS();
    base::RunLoop::main().runUntilIdle();

    // The walk's own first fault goes ahead of a helper's failure in the result. A helper's
    // message "a\nb" gives the kind "helper: a" and the detail "a b".
    bool clean = result.faults.empty() && failure->message.empty() && failedTests == 0;
    {
        std::ofstream out(resultFile);
        if (!result.faults.empty())
            out << "fault\t" << oneLine(result.faults.front().kind) << "\t" << oneLine(result.faults.front().detail) << "\n";
        else if (!failure->message.empty())
            out << "fault\thelper: " << oneLine(failure->message.substr(0, failure->message.find('\n'))) << "\t"
                << oneLine(failure->message) << "\n";
        else
            out << "clean\t" << result.stepsTaken << "\n";
    }
    std::ofstream reached(plan.out / "reached.txt");
    for (auto& screen : result.reached)
        reached << screen << "\n";
    std::ofstream known(plan.out / "known.txt");
    for (auto& fault : result.knownFaults)
        known << fault << "\n";
    // With an error code, a home that cannot be removed does not throw, and the exit status still
    // tells how the walk went.
    std::error_code ignored;
    std::filesystem::remove_all(testsupport::homeDirectory(), ignored);
    return clean ? 0 : 1;
}

}
