// Tests of the run loop: task order, advancing the clock and delayed performs.
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/base/VirtualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the main run loop by hand and checks what ran, in which order and at which instant.
// Closures made by record() append names to the fixture's list, while elapsed() gives the time
// since the test began. Most tests queue work, turn the loop with runOnce(), runUntilIdle() or
// advance(), then compare the list. The loop and the clock are shared by the whole process, so a
// test that installs an event source, an observer or another clock puts things back before it
// ends. The later tests call run() itself and depend on some work calling stop().
struct RunLoopTest : ::testing::Test {
    base::RunLoop& loop = base::RunLoop::main();
    std::vector<std::string> order;
    // Read anew for each test, since the shared clock need not stand at zero when a test begins.
    double start = base::Clock::current().now();

    double elapsed() const { return base::Clock::current().now() - start; }
    std::function<void()> record(std::string name)
    {
        // The closure holds the fixture's address, so it must run or be dropped before the test
        // ends.
        return [this, name] { order.push_back(name); };
    }
};

// Only the addresses of these two matter: they identify the target of a perform and their values
// are not used.
int target;
int otherTarget;

}

TEST_F(RunLoopTest, PostedTasksRunInOrderInTheNextTurn)
{
    loop.post(record("a"));
    loop.post([this] {
        order.push_back("b");
        loop.post(record("posted during the turn"));
    });
    EXPECT_TRUE(order.empty());
    loop.runOnce();
    EXPECT_EQ(order, (std::vector<std::string> { "a", "b" }));
    // Work posted during a turn waits for the next one, so a task that posts again cannot keep a
    // single turn from ending.
    loop.runOnce();
    EXPECT_EQ(order.back(), "posted during the turn");
}

TEST_F(RunLoopTest, AdvanceRunsDueWorkInDeadlineOrderAndStopsAtTheTarget)
{
    // Scheduled out of deadline order on purpose. By 0.25 the two performs at 0.1 have run in the
    // order they were scheduled, then the queue's block at 0.2; the one at 0.5 is left.
    loop.perform(&target, "third", 0.5, record("third"));
    loop.perform(&target, "first", 0.1, record("first"));
    base::DispatchQueue::main().asyncAfter(0.2, record("second"));
    loop.perform(&target, "tie", 0.1, record("scheduled later, same deadline"));

    loop.advance(0.25);
    EXPECT_EQ(order, (std::vector<std::string> { "first", "scheduled later, same deadline", "second" }));
    EXPECT_NEAR(elapsed(), 0.25, 1e-9);

    // Reaches 0.5 exactly, so work due at the target instant itself must run.
    loop.advance(0.25);
    EXPECT_EQ(order.back(), "third");
}

TEST_F(RunLoopTest, WorkScheduledWhileAdvancingRunsAtItsOwnInstant)
{
    std::vector<double> times;
    loop.perform(&target, "outer", 0.1, [&] {
        times.push_back(elapsed());
        // The delay counts from the instant the outer perform runs, 0.1, and not from the target
        // of advance(), so this falls due at 0.2.
        loop.perform(&target, "inner", 0.1, [&] {
            times.push_back(elapsed());
            // Queued without a delay, so it must run while the clock still stands at 0.2, before
            // it moves on to 0.3.
            base::DispatchQueue::main().async([&] { times.push_back(elapsed()); });
        });
        // Falls due at 0.1 + 0.5 = 0.6, past the target of 0.3, so -1 must not show up in the
        // list.
        loop.perform(&target, "too late", 0.5, [&] { times.push_back(-1); });
    });
    loop.advance(0.3);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 0.1, 1e-9);
    EXPECT_NEAR(times[1], 0.2, 1e-9);
    EXPECT_NEAR(times[2], 0.2, 1e-9);
}

TEST_F(RunLoopTest, ZeroDelayPerformRunsInTheNextTurnNotInline)
{
    loop.perform(&target, "now", 0, record("performed"));
    EXPECT_TRUE(order.empty());
    loop.runUntilIdle();
    EXPECT_EQ(order, (std::vector<std::string> { "performed" }));
}

TEST_F(RunLoopTest, CancelPerformMatchesTargetAndSelector)
{
    loop.perform(&target, "update", 0.3, record("cancelled"));
    loop.perform(&target, "other", 0.3, record("other selector"));
    loop.perform(&otherTarget, "update", 0.3, record("other target"));
    EXPECT_TRUE(loop.hasPendingPerform(&target, "update"));

    loop.cancelPerform(&target, "update");
    EXPECT_FALSE(loop.hasPendingPerform(&target, "update"));
    loop.advance(1);
    EXPECT_EQ(order, (std::vector<std::string> { "other selector", "other target" }));
}

TEST_F(RunLoopTest, CancelPerformWithArgumentLeavesOtherArguments)
{
    int first = 0;
    int second = 0;
    // The addresses of the two locals serve as arguments that tell apart performs with the same
    // target and selector.
    loop.perform(&target, "show", 0.1, record("first"), &first);
    loop.perform(&target, "show", 0.1, record("second"), &second);
    loop.cancelPerform(&target, "show", &first);
    loop.advance(1);
    EXPECT_EQ(order, (std::vector<std::string> { "second" }));
}

TEST_F(RunLoopTest, CancelAllPerformsDropsEverySelectorOfTheTarget)
{
    loop.perform(&target, "a", 0.1, record("a"));
    loop.perform(&target, "b", 0.2, record("b"));
    loop.perform(&otherTarget, "a", 0.2, record("kept"));
    loop.cancelAllPerforms(&target);
    loop.advance(1);
    EXPECT_EQ(order, (std::vector<std::string> { "kept" }));
}

TEST_F(RunLoopTest, CoalescedPerformsRunOncePerPass)
{
    int calls = 0;
    // All five share target and selector, so they collapse into one call.
    for (int i = 0; i < 5; ++i)
        loop.performCoalesced(&target, "updatePreview", 0, [&] { ++calls; });
    loop.runUntilIdle();
    EXPECT_EQ(calls, 1);
}

TEST_F(RunLoopTest, PerformCancelledAfterFallingDueDoesNotRun)
{
    // Both fall due at the same instant; the first cancels the second before it runs.
    loop.perform(&target, "first", 0.1, [&] {
        order.push_back("first");
        // Both are already due here, so the loop must look at cancellation just before each call
        // and not only when it collects due work.
        loop.cancelPerform(&target, "second");
    });
    loop.perform(&target, "second", 0.1, record("second"));
    loop.advance(0.2);
    EXPECT_EQ(order, (std::vector<std::string> { "first" }));
}

TEST_F(RunLoopTest, EndOfTurnObserversRunAfterTheTurnsTasks)
{
    auto observer = loop.addEndOfTurnObserver(record("end of turn"));
    loop.post(record("task"));
    loop.runOnce();
    loop.removeObserver(observer);
    // A second turn after removal: an observer still registered would add another "end of turn".
    loop.runOnce();
    EXPECT_EQ(order, (std::vector<std::string> { "task", "end of turn" }));
}

TEST_F(RunLoopTest, PerformOnMainThreadAndWaitRunsInlineOnMain)
{
    // Waiting on the main thread has to run the block in place, because a queued block could not
    // run while its own thread waits for it.
    loop.performOnMainThread(record("inline"), true);
    EXPECT_EQ(order, (std::vector<std::string> { "inline" }));
    loop.performOnMainThread(record("later"), false);
    EXPECT_EQ(order.size(), 1u);
    loop.runOnce();
    EXPECT_EQ(order.back(), "later");
}

TEST_F(RunLoopTest, PerformOnMainThreadAndWaitFromBackgroundBlocksUntilMainRanIt)
{
    bool sawResult = false;
    base::DispatchQueue::global().async([&] {
        bool ran = false;
        // The block writes to a local of the background closure. That works because the call does
        // not return before the main thread has run it.
        loop.performOnMainThread([&] { ran = base::RunLoop::isMainThread(); }, true);
        sawResult = ran;
    });
    // Must serve the main thread's queue and also wait for the background block, otherwise
    // sawResult would be read too early.
    loop.runUntilIdle();
    EXPECT_TRUE(sawResult);
}

namespace {

// Stands in for the window host: waiting "receives" one event, which stops the loop.
class FakeEventSource : public base::RunLoopEventSource {
public:
    void waitAndDispatch(base::TimeInterval timeout) override
    {
        timeouts.push_back(timeout);
        // Stopping through a posted task rather than directly makes the loop take one more turn
        // after the wait.
        base::RunLoop::main().post([] { base::RunLoop::main().stop(); });
    }
    void wake() override { ++wakes; }

    std::vector<base::TimeInterval> timeouts;
    int wakes { 0 };
};

}

TEST_F(RunLoopTest, RunWaitsOnTheHostsEventSourceUntilStopped)
{
    auto source = std::make_shared<FakeEventSource>();
    loop.setEventSource(source);
    loop.post(record("before waiting"));
    loop.run();
    // Detach the source, because the loop outlives this test.
    loop.setEventSource(nullptr);

    EXPECT_EQ(order, (std::vector<std::string> { "before waiting" }));
    ASSERT_EQ(source->timeouts.size(), 1u);
    // A negative timeout means wait without a deadline, as no timed work is pending.
    EXPECT_LT(source->timeouts[0], 0);
    EXPECT_GE(source->wakes, 1);
    EXPECT_FALSE(loop.isRunning());
}

namespace {

// Stands in for the window host with one input already queued.
class QueuedInputSource : public FakeEventSource {
public:
    explicit QueuedInputSource(std::vector<std::string>& order)
        : m_order(order)
    {
    }
    void dispatchPendingInput() override
    {
        // Delivers once, since the loop may ask for pending input in more than one pass.
        if (!m_delivered)
            m_order.push_back("queued input");
        m_delivered = true;
    }

private:
    std::vector<std::string>& m_order;
    bool m_delivered { false };
};

}

// A release queued while the loop was busy must reach the views before a
// task that is already waiting (a long-press timer that fell due meanwhile).
TEST_F(RunLoopTest, RunHandlesQueuedInputBeforeTheTasksAlreadyWaiting)
{
    auto source = std::make_shared<QueuedInputSource>(order);
    loop.setEventSource(source);
    loop.post([this] {
        order.push_back("waiting task");
        loop.stop();
    });
    loop.run();
    loop.setEventSource(nullptr);

    EXPECT_EQ(order, (std::vector<std::string> { "queued input", "waiting task" }));
}

TEST_F(RunLoopTest, RunUntilIdleGivesUpOnWorkThatReschedulesItselfForever)
{
    base::LogCapture capture;
    // The closure refers to itself by reference, so each run posts another copy and the queue does
    // not drain.
    std::function<void()> again = [&] { loop.post(again); };
    loop.post(again);
    loop.runUntilIdle();
    EXPECT_TRUE(capture.contains("keeps rescheduling itself"));
    // Drops the copy still queued; it refers to the local closure, which is about to go out of
    // scope.
    loop.resetForTesting();
}

TEST(RunLoopOnTheRealClock, RunServesTimersAndBackgroundPostsUntilStopped)
{
    // Keep the virtual clock so that it can be installed again for the tests that follow.
    auto virtualClock = base::VirtualClock::current();
    base::Clock::installRealClock();
    auto& loop = base::RunLoop::main();
    std::vector<std::string> order;
    base::DispatchQueue::global().async([&] {
        base::DispatchQueue::main().async([&] {
            order.push_back("posted from the background");
            loop.perform(&target, "stop", 0.001, [&] {
                order.push_back("perform");
                loop.stop();
            });
        });
    });
    // Blocks until the perform calls stop(), so the locals captured by reference outlive the
    // nested closures.
    loop.run();
    base::Clock::install(virtualClock);
    EXPECT_EQ(order, (std::vector<std::string> { "posted from the background", "perform" }));
}
