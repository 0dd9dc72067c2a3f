// The test binaries' main: a temporary home per process, the virtual clock, the artefact folder.
#include "tests/support/TestEnvironment.h"

#include "platform/base/RunLoop.h"
#include "platform/base/VirtualClock.h"

#include <gtest/gtest.h>

#include <system_error>

namespace testsupport {

namespace {

// Every test starts on the virtual clock with an empty main run loop: work a
// previous test left scheduled never fires into the next one. Observers and
// notification registrations stay; their owners remove them.
class RunLoopReset : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        auto clock = base::VirtualClock::current();
        if (!clock)
            clock = base::VirtualClock::install();
        clock->removeAllEntries();
        base::RunLoop::main().resetForTesting();
    }
};

}

}

int main(int argc, char** argv)
{
    testsupport::prepareHome();
    ::testing::InitGoogleTest(&argc, argv);
    base::VirtualClock::install();
    base::RunLoop::main().resetForTesting();
    // GoogleTest takes ownership of its listeners.
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::RunLoopReset);
    int result = RUN_ALL_TESTS();
    // Let background work the tests started (fragment files, thumbnails)
    // finish before statics are torn down under the worker threads.
    base::RunLoop::main().runUntilIdle();
    std::error_code ignored;
    std::filesystem::remove_all(testsupport::homeDirectory(), ignored);
    return result;
}
