// Tests of operation queues: concurrency limits, cancelling, dependencies.
#include "platform/base/BlockOperation.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace {

// Stays executing after start() until the test finishes it, as a toast does
// while it is on screen.
class ManualOperation : public base::Operation {
public:
    // Returns while the operation is still executing, so its place in the queue stays taken until
    // finish() is called. If it was cancelled beforehand it skips execution but still reports
    // itself finished, or the queue would wait for it forever.
    void start() override
    {
        if (isCancelled()) {
            setFinished(true);
            return;
        }
        setExecuting(true);
    }
    // Sets the cancelled flag first, then ends the operation if it is already executing. One that
    // is still waiting is left to start(), which sees the flag.
    void cancel() override
    {
        base::Operation::cancel();
        if (isExecuting())
            finish();
    }
    void finish()
    {
        // Cleared before finished is set, so the operation is at no moment both executing and
        // finished.
        setExecuting(false);
        setFinished(true);
    }
};

size_t executingCount(const std::vector<std::shared_ptr<ManualOperation>>& operations)
{
    size_t count = 0;
    for (auto& operation : operations)
        count += operation->isExecuting() ? 1 : 0;
    return count;
}

}

TEST(OperationQueue, MaxConcurrentOperationCountLimitsWhatExecutes)
{
    auto queue = base::OperationQueue::create("toasts");
    queue->setMaxConcurrentOperationCount(3);
    std::vector<std::shared_ptr<ManualOperation>> operations;
    for (int i = 0; i < 5; ++i) {
        operations.push_back(std::make_shared<ManualOperation>());
        queue->addOperation(operations.back());
    }
    auto& loop = base::RunLoop::main();
    loop.runUntilIdle();
    EXPECT_EQ(executingCount(operations), 3u);
    EXPECT_FALSE(operations[3]->isExecuting());

    // Frees one of the three places. Operation 3 takes it, so 1, 2 and 3 are executing, 4 waits,
    // and the queue holds four.
    operations[0]->finish();
    loop.runUntilIdle();
    EXPECT_EQ(executingCount(operations), 3u);
    EXPECT_TRUE(operations[3]->isExecuting());
    EXPECT_EQ(queue->operationCount(), 4u);

    for (auto& operation : operations) {
        if (operation->isExecuting())
            operation->finish();
        // Lets the queue fill the freed place before the next step. Finishing operation 1 starts
        // operation 4, which is therefore executing by the time the loop reaches it.
        loop.runUntilIdle();
    }
    EXPECT_EQ(queue->operationCount(), 0u);
    for (auto& operation : operations)
        EXPECT_TRUE(operation->isFinished());
}

TEST(OperationQueue, CancelAllFinishesStartedAndWaitingOperations)
{
    auto queue = base::OperationQueue::create();
    // With a single place, the manual operation holds it and the block has to wait, so the cancel
    // meets one operation in each state.
    queue->setMaxConcurrentOperationCount(1);
    auto running = std::make_shared<ManualOperation>();
    queue->addOperation(running);
    std::atomic<bool> blockRan = false;
    auto waiting = queue->addOperation([&] { blockRan = true; });
    base::RunLoop::main().runUntilIdle();
    ASSERT_TRUE(running->isExecuting());

    queue->cancelAllOperations();
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(running->isCancelled());
    EXPECT_TRUE(running->isFinished());
    EXPECT_TRUE(waiting->isFinished());
    EXPECT_FALSE(blockRan);
}

TEST(OperationQueue, RunsBlocksAndCompletionsThenWaitsForAll)
{
    auto queue = base::OperationQueue::create();
    std::atomic<int> blocks = 0;
    std::atomic<int> completions = 0;
    for (int i = 0; i < 20; ++i) {
        auto operation = base::BlockOperation::create([&] { ++blocks; });
        operation->setCompletionBlock([&] { ++completions; });
        queue->addOperation(operation);
    }
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(blocks, 20);
    // Read right after the wait, so the wait must cover the completion blocks as well as the
    // operations.
    EXPECT_EQ(completions, 20);
}

TEST(OperationQueue, DependenciesRunFirst)
{
    auto queue = base::OperationQueue::create();
    std::mutex mutex;
    std::vector<std::string> order;
    auto record = [&](std::string name) {
        // The name is copied because the parameter is gone once record returns. The mutex and the
        // list are captured by reference, since both blocks share them and may run on different
        // threads.
        return [&, name] {
            std::lock_guard lock(mutex);
            order.push_back(name);
        };
    };
    auto second = base::BlockOperation::create(record("second"));
    auto first = base::BlockOperation::create(record("first"));
    second->addDependency(first);
    // The dependent operation is added first, so the order of adding alone would give the wrong
    // result.
    queue->addOperation(second);
    queue->addOperation(first);
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(order, (std::vector<std::string> { "first", "second" }));
}

TEST(OperationQueue, SuspendedQueueStartsNothingUntilResumed)
{
    auto queue = base::OperationQueue::create();
    // Suspended before anything is added, since a running queue could start the block at once.
    queue->setSuspended(true);
    std::atomic<bool> ran = false;
    queue->addOperation([&] { ran = true; });
    // Gives the queue a chance to start the block, so the check that follows means something.
    base::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(ran);
    queue->setSuspended(false);
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(ran);
}

TEST(OperationQueue, MainQueueRunsOperationsOnTheMainThread)
{
    bool onMain = false;
    base::OperationQueue::main().addOperation([&] { onMain = base::RunLoop::isMainThread(); });
    // The operation runs inside this call on the test's own thread, which is why a plain bool is
    // enough here.
    base::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(onMain);
}
