// When the main thread's wait for background work takes that work to be blocked.
#include "platform/base/BackgroundWatch.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>

namespace {

using namespace std::chrono_literals;
using Clock = base::BackgroundWatch::Clock;

constexpr auto kLimit = 10s;

struct WatchCase {
    const char* name;
    // The pool's state after `second` seconds of waiting.
    std::function<base::WorkerPool::Activity(int second)> activity;
    // The first second at which the watch is to call the work blocked; 0 for never.
    int blockedFrom;
};

base::WorkerPool::Activity sample(size_t inFlight, std::uint64_t finished, std::chrono::nanoseconds processor)
{
    return { inFlight, finished, processor };
}

}

TEST(BackgroundWatch, SlowWorkIsWaitedForAndOnlyStillWorkIsBlocked)
{
    const WatchCase cases[] = {
        // One block busy on the processor for three times the limit: slow, not blocked.
        { "a running block using the processor",
            [](int second) { return sample(1, 0, std::chrono::milliseconds(40 * second)); }, 0 },
        // The same number of blocks in flight, but each second one finishes and the next starts.
        { "blocks finishing one after another",
            [](int second) { return sample(2, std::uint64_t(second), 0ns); }, 0 },
        // A block that waits on something that never comes.
        { "a block that neither runs nor finishes", [](int) { return sample(1, 0, 5ms); }, 11 },
        // Busy for five seconds, then waiting: blocked once the limit has passed since it last moved.
        { "a block that stops after a while",
            [](int second) { return sample(1, 0, std::chrono::milliseconds(40 * std::min(second, 5))); }, 16 },
    };
    for (const auto& watchCase : cases) {
        SCOPED_TRACE(watchCase.name);
        auto start = Clock::time_point {};
        base::BackgroundWatch watch(kLimit, start);
        int blockedAt = 0;
        for (int second = 0; second <= 30 && !blockedAt; ++second) {
            if (watch.isBlocked(watchCase.activity(second), start + std::chrono::seconds(second)))
                blockedAt = second;
        }
        EXPECT_EQ(blockedAt, watchCase.blockedFrom);
    }
}

TEST(BackgroundWatch, MainThreadWorkCountsAsProgress)
{
    auto start = Clock::time_point {};
    base::BackgroundWatch watch(kLimit, start);
    auto still = sample(1, 0, 0ns);
    EXPECT_FALSE(watch.isBlocked(still, start));
    watch.noteMainThreadProgress(start + 8s);
    EXPECT_FALSE(watch.isBlocked(still, start + 15s));
    EXPECT_TRUE(watch.isBlocked(still, start + 19s));
}

TEST(BackgroundWatch, RunUntilIdleReturnsOnlyOnceABusyBlockHasFinished)
{
    std::atomic<bool> finished { false };
    base::DispatchQueue::global().async([&] {
        auto until = Clock::now() + 300ms;
        volatile unsigned spin = 0;
        while (Clock::now() < until)
            spin = spin + 1;
        finished = true;
    });
    base::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(finished);
}

TEST(BackgroundWatch, BlockedWorkStopsTheProcessWithAMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    base::BackgroundWatch watch(kLimit, Clock::time_point {});
    EXPECT_DEATH(watch.stopTheProcess(3), "3 background block\\(s\\) made no progress for 10 s");
}
