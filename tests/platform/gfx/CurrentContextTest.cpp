// Tests of each thread's stack of current drawing contexts.
#include "platform/gfx/CurrentContext.h"
#include "platform/gfx/ImageContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <latch>
#include <memory>
#include <numeric>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of bytes allocated and not yet freed (GCC
// installs no header declaring it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace gfx;

namespace {

std::unique_ptr<ImageContext> smallContext()
{
    return std::make_unique<ImageContext>(Size { 1, 1 }, false, 1);
}

}

// Three contexts made one after another, then ended in every order: after
// each end, the current context is the latest made of those still alive.
TEST(CurrentContext, TheLatestMadeOfTheLiveContextsIsCurrentWhateverOrderTheyEndIn)
{
    std::array<size_t, 3> endOrder {};
    std::iota(endOrder.begin(), endOrder.end(), 0);
    do {
        SCOPED_TRACE(testing::Message() << "ended in the order " << endOrder[0] << endOrder[1] << endOrder[2]);
        std::array<std::unique_ptr<ImageContext>, 3> made;
        for (auto& context : made)
            context = smallContext();
        for (size_t index : endOrder) {
            made[index].reset();
            auto latestAlive = std::find_if(made.rbegin(), made.rend(), [](auto& context) { return context != nullptr; });
            Context* expected = latestAlive == made.rend() ? nullptr : &(*latestAlive)->context();
            EXPECT_EQ(currentContext(), expected);
        }
        // A context made after the others ended is current alone.
        auto again = smallContext();
        EXPECT_EQ(currentContext(), &again->context());
    } while (std::next_permutation(endOrder.begin(), endOrder.end()));
    EXPECT_EQ(currentContext(), nullptr);
}

// A context made on one thread is never current on another, and each
// thread's contexts nest on their own while the other's stay alive.
TEST(CurrentContext, EachThreadHasItsOwnCurrentContext)
{
    auto mainOuter = smallContext();
    std::latch workerNested(1);
    std::latch mainNested(1);
    Context* mainOuterContext = &mainOuter->context();
    // What the worker sees, with the main thread's answers as the starting
    // values so a worker that saw the main thread's stack fails.
    Context* seenBeforeMaking = mainOuterContext;
    Context* seenNested = mainOuterContext;
    Context* seenAfterTheInnerEnded = mainOuterContext;
    Context* workerInnerContext = nullptr;
    Context* workerOuterContext = nullptr;
    std::thread worker([&] {
        seenBeforeMaking = currentContext();
        auto outer = smallContext();
        workerOuterContext = &outer->context();
        {
            auto inner = smallContext();
            workerInnerContext = &inner->context();
            seenNested = currentContext();
            workerNested.count_down();
            mainNested.wait();
        }
        seenAfterTheInnerEnded = currentContext();
    });
    workerNested.wait();
    // The main thread nests a context of its own while the worker's two live.
    {
        auto mainInner = smallContext();
        EXPECT_EQ(currentContext(), &mainInner->context());
    }
    EXPECT_EQ(currentContext(), mainOuterContext);
    mainNested.count_down();
    worker.join();
    EXPECT_EQ(seenBeforeMaking, nullptr);
    EXPECT_EQ(seenNested, workerInnerContext);
    EXPECT_EQ(seenAfterTheInnerEnded, workerOuterContext);
    EXPECT_EQ(currentContext(), mainOuterContext);
}

// Worker threads live until the process exits, and the leak check at exit
// skips a live thread whose thread id an ended thread had used: what only
// its own storage points at is reported lost. A thread that has drawn, and
// is done drawing, must hold no memory for its stack of contexts.
TEST(CurrentContext, AThreadDoneDrawingHoldsNoMemoryForIt)
{
#if defined(__SANITIZE_ADDRESS__)
    // Cairo keeps some of what a context used for the next one: warm it up.
    smallContext().reset();
    std::ptrdiff_t held = -1;
    std::thread([&] {
        auto before = __sanitizer_get_current_allocated_bytes();
        smallContext().reset();
        held = std::ptrdiff_t(__sanitizer_get_current_allocated_bytes()) - std::ptrdiff_t(before);
    }).join();
    EXPECT_EQ(held, 0);
#else
    GTEST_SKIP() << "counts the process's allocated bytes through AddressSanitizer";
#endif
}
