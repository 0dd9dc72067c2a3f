#pragma once

#include "platform/base/Clock.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace base {

// What a host (the SDL window) gives the run loop so that run() can wait for
// window events and timers together.
class RunLoopEventSource {
public:
    virtual ~RunLoopEventSource() = default;
    // Blocks until an event arrives, wake() is called or `timeout` seconds pass
    // (a negative timeout waits without limit), then handles what arrived.
    virtual void waitAndDispatch(TimeInterval timeout) = 0;
    // Handles the input that has already arrived, without waiting or drawing.
    // The loop asks before each turn, so that a release queued while the
    // loop was busy reaches the views before a timer that fell due later
    // (a long press must not fire for a finger already lifted).
    virtual void dispatchPendingInput() {}
    // Called from any thread when work was posted to the run loop.
    virtual void wake() = 0;
};

// The main thread's loop. Each turn fires the timers that fell due, runs the
// tasks posted before the turn began, then tells the end-of-turn observers
// (the undo manager closes its open group there). Tests drive it with
// runOnce / runUntilIdle / advance; the program calls run().
class RunLoop {
public:
    using ObserverId = std::uint64_t;
    using EntryId = std::uint64_t;

    static RunLoop& main();
    // True on the thread that runs the main run loop.
    static bool isMainThread();

    // Runs `task` on the main thread in a later turn. Any thread.
    void post(std::function<void()> task);
    // With `waitUntilDone` on the main thread the task runs at once; from
    // another thread the caller blocks until the main thread has run it.
    // Without waiting it is posted to a later turn.
    void performOnMainThread(std::function<void()> task, bool waitUntilDone);

    // Perform-after-delay, remembered by target, selector name and optional
    // argument, so that it can be cancelled before it runs. A zero delay runs
    // in the next turn.
    void perform(const void* target, std::string selector, TimeInterval delay, std::function<void()> work,
        const void* argument = nullptr);
    template<typename T>
    void perform(const std::shared_ptr<T>& target, std::string selector, TimeInterval delay,
        std::function<void()> work, const void* argument = nullptr)
    {
        perform(static_cast<const void*>(target.get()), std::move(selector), delay, std::move(work), argument);
    }
    // Cancels pending performs of `selector` on `target`, whatever their argument.
    void cancelPerform(const void* target, std::string_view selector);
    // Cancels only the pending performs made with this argument.
    void cancelPerform(const void* target, std::string_view selector, const void* argument);
    // Cancels every pending perform aimed at `target`.
    void cancelAllPerforms(const void* target);
    bool hasPendingPerform(const void* target, std::string_view selector) const;
    // Cancel earlier requests, then perform: what a "do this once, soon" call wants.
    void performCoalesced(const void* target, std::string selector, TimeInterval delay, std::function<void()> work)
    {
        cancelPerform(target, selector);
        perform(target, std::move(selector), delay, std::move(work));
    }

    // Timer entries: `work` runs on the main thread in the first turn at or
    // after `deadline`. Cancelled entries never run.
    EntryId scheduleAt(Clock::Ticks deadline, std::function<void()> work);
    void cancelScheduled(EntryId);

    // Called on the main thread at the end of every turn.
    ObserverId addEndOfTurnObserver(std::function<void()>);
    void removeObserver(ObserverId);

    // One turn. Returns whether any task or timer ran.
    bool runOnce();
    // Turns until no task is ready, no timer is due now and no background
    // dispatch work is in flight (the main thread keeps serving the queues
    // meanwhile, so a background block may sync to main).
    void runUntilIdle();
    // Virtual clock only: moves time forward `seconds`, firing all that falls
    // due in order, work scheduled on the way included.
    void advance(TimeInterval seconds);

    // The program's loop: turns until stop(), waiting between them for
    // posted work, the next timer or (with an event source) host events.
    void run();
    void stop();
    bool isRunning() const;
    void setEventSource(std::shared_ptr<RunLoopEventSource>);
    // Makes a waiting run() (or event source) return. Any thread.
    void wake();

    // Drops pending tasks, timers and performs and binds the loop to the
    // calling thread. Observers stay: their owners remove them.
    void resetForTesting();

    RunLoop();
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

private:
    struct Perform;
    struct Scheduled;

    void enqueueDue(EntryId);
    bool hasReadyWork() const;
    void waitForWork(TimeInterval timeout);
    void dispatchPendingInput();
    void settleBackgroundWork();

    mutable std::mutex m_mutex;
    std::condition_variable m_wakeup;
    std::thread::id m_thread;
    std::deque<std::function<void()>> m_tasks;
    std::vector<std::shared_ptr<Scheduled>> m_scheduled;
    std::vector<std::shared_ptr<Perform>> m_performs;
    std::vector<std::pair<ObserverId, std::shared_ptr<std::function<void()>>>> m_observers;
    std::shared_ptr<RunLoopEventSource> m_eventSource;
    EntryId m_nextEntryId { 1 };
    ObserverId m_nextObserverId { 1 };
    bool m_running { false };
    bool m_stopRequested { false };
    bool m_woken { false };
};

}
