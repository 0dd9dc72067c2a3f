// Tests of dispatch queues: main and global queues, sync and async hops.
#include "platform/base/DispatchGroup.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/DispatchSemaphore.h"
#include "platform/base/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Times are measured from the start of each test, because the clock is shared and may already have
// been advanced by earlier tests.
struct DispatchQueueTest : ::testing::Test {
    base::RunLoop& loop = base::RunLoop::main();
    double start = base::Clock::current().now();
    double elapsed() const { return base::Clock::current().now() - start; }
};

}

// Queuing the block and waiting would never end here, as the waiting thread is the one that has to
// run it.
TEST_F(DispatchQueueTest, SyncToMainFromMainRunsInline)
{
    bool ran = false;
    base::DispatchQueue::main().sync([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(DispatchQueueTest, AsyncToMainRunsInALaterTurn)
{
    bool ran = false;
    base::DispatchQueue::main().async([&] { ran = true; });
    EXPECT_FALSE(ran);
    loop.runOnce();
    EXPECT_TRUE(ran);
}

// The background block stops until the main thread has run its inner block, so the main thread
// must keep serving its loop meanwhile. runUntilIdle does so and also waits for the background
// part to finish.
TEST_F(DispatchQueueTest, BackgroundBlockCanSyncToMain)
{
    std::atomic<bool> ranOnMain = false;
    std::atomic<bool> continuedAfter = false;
    base::DispatchQueue::global(base::QoS::UserInitiated).async([&] {
        base::DispatchQueue::main().sync([&] { ranOnMain = base::RunLoop::isMainThread(); });
        continuedAfter = ranOnMain.load();
    });
    loop.runUntilIdle();
    EXPECT_TRUE(ranOnMain);
    EXPECT_TRUE(continuedAfter);
}

// At several moments only a background block knows that more main work will follow, so idle must
// mean that both sides are out of work. `steps` needs no lock because it is changed on the main
// thread only.
TEST_F(DispatchQueueTest, HopsThroughGlobalQueuesBackToMainCompleteWhenIdle)
{
    std::vector<std::string> steps;
    base::DispatchQueue::global(base::QoS::UserInitiated).async([&] {
        base::DispatchQueue::main().async([&] {
            steps.push_back("main 1");
            base::DispatchQueue::global().async([&] {
                base::DispatchQueue::main().async([&] { steps.push_back("main 2"); });
            });
        });
    });
    loop.runUntilIdle();
    EXPECT_EQ(steps, (std::vector<std::string> { "main 1", "main 2" }));
}

// No real time passes: the deadline of 1.0 is reached by the two advances, 0.9 + 0.1.
TEST_F(DispatchQueueTest, AsyncAfterOnMainWaitsForTheVirtualClock)
{
    bool ran = false;
    base::DispatchQueue::main().asyncAfter(1.0, [&] { ran = true; });
    loop.advance(0.9);
    EXPECT_FALSE(ran);
    loop.advance(0.1);
    EXPECT_TRUE(ran);
}

// The second advance runs from 0.4 to 0.6, yet the block sees 0.5: the clock halts at the deadline
// until the block is done.
TEST_F(DispatchQueueTest, AsyncAfterOnABackgroundQueueIsReleasedAtItsDeadline)
{
    std::atomic<bool> ran = false;
    std::atomic<bool> onMain = true;
    double seenAt = -1;
    base::DispatchQueue::global(base::QoS::Background).asyncAfter(0.5, [&] {
        onMain = base::RunLoop::isMainThread();
        seenAt = elapsed();
        // Set last, so that a test thread which sees it true also sees the plain `seenAt` written
        // before it.
        ran = true;
    });
    loop.advance(0.4);
    EXPECT_FALSE(ran);
    loop.advance(0.2);
    ASSERT_TRUE(ran);
    EXPECT_FALSE(onMain);
    EXPECT_NEAR(seenAt, 0.5, 1e-9);
}

// `seen` has no lock of its own and relies on the queue running one block at a time. `maxRunning`
// would rise above 1 if two ever overlapped.
TEST_F(DispatchQueueTest, SerialQueueRunsOneBlockAtATimeInOrder)
{
    auto queue = base::DispatchQueue::create("com.ornivel.test.serial");
    std::vector<int> seen;
    std::atomic<int> running = 0;
    std::atomic<int> maxRunning = 0;
    for (int i = 0; i < 200; ++i) {
        queue->async([&, i] {
            int now = ++running;
            maxRunning = std::max(maxRunning.load(), now);
            seen.push_back(i);
            --running;
        });
    }
    // An empty block joins the queue behind the other 200, so when sync returns they have run.
    queue->sync([] { });
    ASSERT_EQ(seen.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(seen[static_cast<size_t>(i)], i);
    EXPECT_EQ(maxRunning, 1);
}

// Blocks given to a queue that is inactive or suspended are kept, not dropped, and they do not
// stop the loop from counting as idle.
TEST_F(DispatchQueueTest, InactiveQueueRunsNothingUntilActivated)
{
    base::DispatchQueue::Attributes attributes;
    attributes.initiallyInactive = true;
    auto queue = base::DispatchQueue::create("com.ornivel.test.inactive", attributes);
    std::atomic<int> ran = 0;
    queue->async([&] { ++ran; });
    loop.runUntilIdle();
    EXPECT_EQ(ran, 0);
    queue->activate();
    loop.runUntilIdle();
    EXPECT_EQ(ran, 1);

    queue->suspend();
    queue->async([&] { ++ran; });
    loop.runUntilIdle();
    EXPECT_EQ(ran, 1);
    queue->resume();
    loop.runUntilIdle();
    EXPECT_EQ(ran, 2);
}

// The inner call finds that its queue is the current one and runs at once; waiting for its turn
// would block the queue on itself.
TEST_F(DispatchQueueTest, SyncFromInsideTheSameSerialQueueRunsInline)
{
    auto queue = base::DispatchQueue::create("com.ornivel.test.reentrant");
    bool inner = false;
    queue->sync([&] {
        EXPECT_EQ(base::DispatchQueue::current(), queue.get());
        queue->sync([&] { inner = true; });
    });
    EXPECT_TRUE(inner);
}

// The 24 waiters are queued first and can hold every worker. The releasing block is not in the
// group, and the group empties only after it has run.
TEST_F(DispatchQueueTest, BlocksWaitingForOtherBlocksDoNotStarveThePool)
{
    // More waiters than cores: the pool must grow so the releasing block runs.
    base::DispatchSemaphore release(0);
    base::DispatchGroup waiters;
    constexpr int count = 24;
    // Each block has its own copy of the semaphore, and the copies share one count; that is why
    // signals given through one copy wake waiters on another.
    for (int i = 0; i < count; ++i)
        base::DispatchQueue::global().async(waiters, [release]() mutable { release.wait(); });
    base::DispatchQueue::global().async([release]() mutable {
        for (int i = 0; i < count; ++i)
            release.signal();
    });
    waiters.wait();
    EXPECT_TRUE(waiters.isEmpty());
}

TEST(DispatchGroup, NotifyRunsOnTheGivenQueueOnceEveryBlockLeft)
{
    base::DispatchGroup group;
    std::atomic<int> done = 0;
    for (int i = 0; i < 8; ++i)
        base::DispatchQueue::global().async(group, [&] { ++done; });
    // A plain int is enough, since the notify block runs on the main thread, the same one that
    // reads it afterwards.
    int seenByNotify = -1;
    bool notifiedOnMain = false;
    group.notify(base::DispatchQueue::main(), [&] {
        seenByNotify = done;
        notifiedOnMain = base::RunLoop::isMainThread();
    });
    base::RunLoop::main().runUntilIdle();
    EXPECT_EQ(seenByNotify, 8);
    EXPECT_TRUE(notifiedOnMain);
}

// Here the group is counted by hand: enter before the work is handed over, leave at its end. If
// enter came inside the block, wait could return before the block had started.
TEST(DispatchGroup, WaitReturnsOnceEnteredWorkLeaves)
{
    base::DispatchGroup group;
    std::atomic<bool> finished = false;
    group.enter();
    // With a limit of 0 this only asks and does not wait; false means that work is still entered.
    EXPECT_FALSE(group.waitFor(0));
    base::DispatchQueue::global().async([group, &finished]() mutable {
        finished = true;
        group.leave();
    });
    group.wait();
    EXPECT_TRUE(finished);
    // An unmatched leave is ignored instead of making the count negative.
    group.leave();
    EXPECT_TRUE(group.isEmpty());
    // Shows that the extra leave left no debt: one enter is enough to make the group non-empty
    // again.
    group.enter();
    EXPECT_FALSE(group.isEmpty());
    group.leave();
}

TEST(DispatchGroup, WhatABlockHoldsIsReleasedBeforeTheGroupCountsItDone)
{
    // A block that keeps an object alive must let go of it before waiters are
    // woken; otherwise a waiter sees the object outlive its last owner.
    struct Probe {
        Probe(base::DispatchGroup group, std::atomic<int>& answer)
            : group(std::move(group))
            , groupWasEmptyAtRelease(answer)
        {
        }
        // Records the group's state at the moment the last owner lets go: 1 for already empty, 0
        // for still counting the block.
        ~Probe() { groupWasEmptyAtRelease = group.isEmpty() ? 1 : 0; }
        base::DispatchGroup group;
        std::atomic<int>& groupWasEmptyAtRelease;
    };
    base::DispatchGroup group;
    // −1 stands for a probe not yet destroyed, so the final check for 0 also proves that the
    // release happened before wait returned.
    std::atomic<int> groupWasEmptyAtRelease = -1;
    auto probe = std::make_shared<Probe>(group, groupWasEmptyAtRelease);
    // The block holds on until the test has let go, so its copy is the last.
    std::promise<void> letGo;
    // The shared future can be copied into the block, which a plain future does not allow.
    auto testLetGo = letGo.get_future().share();
    base::DispatchQueue::global().async(group, [probe, testLetGo] {
        testLetGo.wait();
        EXPECT_TRUE(probe);
    });
    // The test gives up its copy before it lets the block go on. In the other order the test could
    // be the last owner, and the block's release would go untested.
    probe.reset();
    letGo.set_value();
    group.wait();
    EXPECT_EQ(groupWasEmptyAtRelease, 0);
}

// Even with nothing to wait for, the block is queued and not called from within notify.
TEST(DispatchGroup, NotifyOnAnEmptyGroupRunsInTheNextTurn)
{
    base::DispatchGroup group;
    bool ran = false;
    group.notify(base::DispatchQueue::main(), [&] { ran = true; });
    EXPECT_FALSE(ran);
    base::RunLoop::main().runOnce();
    EXPECT_TRUE(ran);
}

// Three signals pay for exactly three waits. The closing check finds the count back at 0,
// whichever order the threads came in.
TEST(DispatchSemaphore, CountsSignalsAcrossThreads)
{
    base::DispatchSemaphore semaphore(0);
    EXPECT_FALSE(semaphore.waitFor(0));
    for (int i = 0; i < 3; ++i)
        base::DispatchQueue::global().async([semaphore]() mutable { semaphore.signal(); });
    for (int i = 0; i < 3; ++i)
        semaphore.wait();
    EXPECT_FALSE(semaphore.waitFor(0));
}

TEST(DispatchOnce, RunsItsBlockOnceAcrossThreads)
{
    base::DispatchOnce once;
    std::atomic<int> runs = 0;
    base::DispatchGroup group;
    for (int i = 0; i < 16; ++i)
        base::DispatchQueue::global().async(group, [&] { once([&] { ++runs; }); });
    // The blocks refer to locals of this test, so they must have finished before it returns.
    group.wait();
    EXPECT_EQ(runs, 1);
}

// Both deadlines fall within one advance. The clock must stop at 0.1 and let the background block
// finish before it moves on to the main block at 0.2.
TEST_F(DispatchQueueTest, BackgroundWorkDueEarlierIsDoneBeforeLaterMainWork)
{
    std::atomic<bool> backgroundDone = false;
    bool sawBackground = false;
    base::DispatchQueue::global(base::QoS::Utility).asyncAfter(0.1, [&] { backgroundDone = true; });
    base::DispatchQueue::main().asyncAfter(0.2, [&] { sawBackground = backgroundDone; });
    loop.advance(0.3);
    EXPECT_TRUE(sawBackground);
}
