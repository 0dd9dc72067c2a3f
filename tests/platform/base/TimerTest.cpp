// Tests of one-shot and repeating timers.
#include "platform/base/RunLoop.h"
#include "platform/base/Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Advances the loop's clock and compares the instants at which timers fired with their intervals.
// Actions from recordFiring() store times relative to the start of the test. A scheduled timer is
// held by the run loop until it is invalidated, so some tests drop the returned pointer.
struct TimerTest : ::testing::Test {
    base::RunLoop& loop = base::RunLoop::main();
    double start = base::Clock::current().now();
    std::vector<double> firings;

    base::Timer::Action recordFiring()
    {
        return [this](base::Timer&) { firings.push_back(base::Clock::current().now() - start); };
    }
};

}

TEST_F(TimerTest, OneShotFiresOnceAndInvalidatesItself)
{
    auto timer = base::Timer::scheduled(0.5, false, recordFiring());
    loop.advance(0.49);
    EXPECT_TRUE(firings.empty());
    loop.advance(2);
    // The clock went on to 2.49, time enough for more firings if the timer repeated.
    ASSERT_EQ(firings.size(), 1u);
    EXPECT_NEAR(firings[0], 0.5, 1e-9);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(TimerTest, RepeatingFiresAtEveryMultipleOfItsInterval)
{
    auto timer = base::Timer::scheduled(0.1, true, recordFiring());
    loop.advance(1.0);
    // The tenth firing falls on the target of advance() itself and must be included.
    ASSERT_EQ(firings.size(), 10u);
    for (size_t i = 0; i < firings.size(); ++i)
        EXPECT_NEAR(firings[i], 0.1 * static_cast<double>(i + 1), 1e-9);
    timer->invalidate();
    loop.advance(1.0);
    EXPECT_EQ(firings.size(), 10u);
}

TEST_F(TimerTest, InvalidateFromItsOwnActionStopsRepeating)
{
    int count = 0;
    // One second has room for 20 firings, so a count of 3 shows that invalidating from within the
    // action takes effect.
    base::Timer::scheduled(0.05, true, [&](base::Timer& timer) {
        if (++count == 3)
            timer.invalidate();
    });
    loop.advance(1);
    EXPECT_EQ(count, 3);
}

TEST_F(TimerTest, CarriesItsUserInfo)
{
    std::string seen;
    base::Timer::scheduled(0.1, false, [&](base::Timer& timer) { seen = std::any_cast<std::string>(timer.userInfo()); },
        std::string("sender"));
    loop.advance(0.1);
    EXPECT_EQ(seen, "sender");
}

TEST_F(TimerTest, RunLoopKeepsAScheduledTimerAliveUntilInvalidated)
{
    std::weak_ptr<base::Timer> weak = base::Timer::scheduled(0.1, true, recordFiring());
    loop.advance(0.25);
    EXPECT_EQ(firings.size(), 2u);
    ASSERT_FALSE(weak.expired());
    weak.lock()->invalidate();
    // The pointer from lock() is gone by the end of that statement, so the timer dies here if the
    // loop has let go of it.
    EXPECT_TRUE(weak.expired());
}

TEST_F(TimerTest, FireRunsAnUnscheduledTimerNow)
{
    // create() does not schedule, so the firing below comes from fire() alone and not from the
    // 10-second interval.
    auto timer = base::Timer::create(10, false, recordFiring());
    timer->fire();
    EXPECT_EQ(firings.size(), 1u);
    EXPECT_FALSE(timer->isValid());
}
