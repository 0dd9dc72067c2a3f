// The main thread's run loop: timers, delayed performs, the main queue's blocks, end-of-turn observers and the host's events.
#include "platform/base/RunLoop.h"

#include "platform/base/BackgroundWatch.h"
#include "platform/base/Log.h"
#include "platform/base/NoDestructor.h"
#include "platform/base/VirtualClock.h"
#include "platform/base/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <map>

#include <sys/syscall.h>
#include <unistd.h>

namespace base {

namespace {

// A loop that keeps posting work to itself never becomes idle; past this many
// turns runUntilIdle gives up rather than hang the caller.
constexpr int kMaxIdleTurns = 100000;

// On Linux the first thread of a process has a thread id equal to the process id.
bool isProcessMainThread()
{
    return static_cast<pid_t>(syscall(SYS_gettid)) == getpid();
}

}

// One timer entry, shared between m_scheduled and the task posted when it falls due. The flags let
// that task see what happened after it was queued.
struct RunLoop::Scheduled {
    EntryId id;
    // Stays 0 until scheduleAt has the clock's id back.
    Clock::EntryId clockEntry { 0 };
    std::function<void()> work;
    bool cancelled { false };
    bool ran { false };
};

// Record of a delayed perform, kept so it can be found and cancelled. The pointers are compared
// for identity here and not followed.
struct RunLoop::Perform {
    const void* target;
    std::string selector;
    const void* argument;
    EntryId entry;
};

RunLoop& RunLoop::main()
{
    static NoDestructor<RunLoop> loop;
    return *loop;
}

RunLoop::RunLoop() = default;

// The clock's callbacks capture this loop, so they must not outlive it.
RunLoop::~RunLoop()
{
    for (auto& scheduled : m_scheduled)
        Clock::current().cancel(scheduled->clockEntry);
}

bool RunLoop::isMainThread()
{
    auto& loop = main();
    std::lock_guard lock(loop.m_mutex);
    // resetForTesting sets m_thread to its caller's thread. While it is unset, the process's main
    // thread counts as the loop's.
    if (loop.m_thread != std::thread::id())
        return loop.m_thread == std::this_thread::get_id();
    return isProcessMainThread();
}

void RunLoop::post(std::function<void()> task)
{
    std::shared_ptr<RunLoopEventSource> source;
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
        // Copied under the lock but woken after it is released, so that wake() may call back into
        // the loop.
        source = m_eventSource;
    }
    m_wakeup.notify_all();
    if (source)
        source->wake();
}

// Without waiting, the task is queued even when the caller is already on the main thread, so it
// runs in a later turn and not inside this call.
void RunLoop::performOnMainThread(std::function<void()> task, bool waitUntilDone)
{
    if (!waitUntilDone) {
        post(std::move(task));
        return;
    }
    // Waiting here for our own queue would never end, so the task runs directly.
    if (isMainThread()) {
        task();
        return;
    }
    std::promise<void> done;
    auto finished = done.get_future();
    // Capturing by reference is sound because this frame stays in wait() until the task has run.
    post([&] {
        task();
        done.set_value();
    });
    finished.wait();
}

RunLoop::EntryId RunLoop::scheduleAt(Clock::Ticks deadline, std::function<void()> work)
{
    auto scheduled = std::make_shared<Scheduled>();
    scheduled->work = std::move(work);
    {
        std::lock_guard lock(m_mutex);
        scheduled->id = m_nextEntryId++;
        // Recorded before the clock hears of it: a real clock may call enqueueDue from its timer
        // thread at once, and that looks the entry up by id.
        m_scheduled.push_back(scheduled);
    }
    EntryId id = scheduled->id;
    auto clockEntry = Clock::current().schedule(deadline, [this, id] { enqueueDue(id); });
    std::lock_guard lock(m_mutex);
    scheduled->clockEntry = clockEntry;
    return id;
}

// Called by the clock, possibly on its timer thread, so it doesn't run the work but posts it to
// the loop.
void RunLoop::enqueueDue(EntryId id)
{
    std::shared_ptr<Scheduled> scheduled;
    {
        std::lock_guard lock(m_mutex);
        auto found = std::find_if(m_scheduled.begin(), m_scheduled.end(), [&](auto& entry) { return entry->id == id; });
        if (found == m_scheduled.end())
            return;
        scheduled = *found;
    }
    post([this, scheduled] {
        std::function<void()> work;
        {
            std::lock_guard lock(m_mutex);
            // The entry may have been cancelled between falling due and this turn, or been queued
            // twice.
            if (scheduled->cancelled || scheduled->ran)
                return;
            scheduled->ran = true;
            work = std::move(scheduled->work);
            std::erase(m_scheduled, scheduled);
        }
        // Called with the lock released, so the work may schedule or cancel entries.
        work();
    });
}

void RunLoop::cancelScheduled(EntryId id)
{
    Clock::EntryId clockEntry = 0;
    // Released outside the lock: the work's captures may call back into the loop.
    std::function<void()> released;
    {
        std::lock_guard lock(m_mutex);
        auto found = std::find_if(m_scheduled.begin(), m_scheduled.end(), [&](auto& entry) { return entry->id == id; });
        if (found == m_scheduled.end())
            return;
        (*found)->cancelled = true;
        released = std::move((*found)->work);
        clockEntry = (*found)->clockEntry;
        m_scheduled.erase(found);
    }
    // Still 0 if scheduleAt hasn't stored the clock's id yet. The clock then calls enqueueDue
    // later, which finds no entry and returns.
    if (clockEntry)
        Clock::current().cancel(clockEntry);
}

void RunLoop::perform(const void* target, std::string selector, TimeInterval delay, std::function<void()> work,
    const void* argument)
{
    // The entry id is only known after scheduling; the shared slot lets the
    // work find and drop its own record when it runs.
    auto entrySlot = std::make_shared<EntryId>(0);
    EntryId entry = scheduleAt(Clock::deadlineAfter(delay), [this, entrySlot, work = std::move(work)] {
        {
            std::lock_guard lock(m_mutex);
            // Dropped before the work runs, so within the work hasPendingPerform no longer counts
            // this perform, and the work may ask for the same one again.
            std::erase_if(m_performs, [&](auto& perform) { return perform->entry == *entrySlot; });
        }
        work();
    });
    std::lock_guard lock(m_mutex);
    *entrySlot = entry;
    m_performs.push_back(std::make_shared<Perform>(Perform { target, std::move(selector), argument, entry }));
}

// Matches whatever the argument was. The ids are collected under the lock and cancelled after it,
// because cancelScheduled takes m_mutex itself.
void RunLoop::cancelPerform(const void* target, std::string_view selector)
{
    std::vector<EntryId> cancelled;
    {
        std::lock_guard lock(m_mutex);
        std::erase_if(m_performs, [&](auto& perform) {
            if (perform->target != target || perform->selector != selector)
                return false;
            cancelled.push_back(perform->entry);
            return true;
        });
    }
    for (auto entry : cancelled)
        cancelScheduled(entry);
}

// As above, but the argument pointer must match too, so performs of the same selector with other
// arguments stay.
void RunLoop::cancelPerform(const void* target, std::string_view selector, const void* argument)
{
    std::vector<EntryId> cancelled;
    {
        std::lock_guard lock(m_mutex);
        std::erase_if(m_performs, [&](auto& perform) {
            if (perform->target != target || perform->selector != selector || perform->argument != argument)
                return false;
            cancelled.push_back(perform->entry);
            return true;
        });
    }
    for (auto entry : cancelled)
        cancelScheduled(entry);
}

void RunLoop::cancelAllPerforms(const void* target)
{
    std::vector<EntryId> cancelled;
    {
        std::lock_guard lock(m_mutex);
        std::erase_if(m_performs, [&](auto& perform) {
            if (perform->target != target)
                return false;
            cancelled.push_back(perform->entry);
            return true;
        });
    }
    for (auto entry : cancelled)
        cancelScheduled(entry);
}

// A perform that is due but still queued counts as pending until its work starts.
bool RunLoop::hasPendingPerform(const void* target, std::string_view selector) const
{
    std::lock_guard lock(m_mutex);
    return std::any_of(m_performs.begin(), m_performs.end(),
        [&](auto& perform) { return perform->target == target && perform->selector == selector; });
}

RunLoop::ObserverId RunLoop::addEndOfTurnObserver(std::function<void()> observer)
{
    std::lock_guard lock(m_mutex);
    ObserverId id = m_nextObserverId++;
    // Shared so that runOnce can keep an observer alive while it runs, even if it removes itself.
    m_observers.emplace_back(id, std::make_shared<std::function<void()>>(std::move(observer)));
    return id;
}

void RunLoop::removeObserver(ObserverId id)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_observers, [&](auto& entry) { return entry.first == id; });
}

// One turn: due timers of the virtual clock, then the queued tasks, then the observers. The
// observers run even when no task did; the result tells only whether there were tasks.
bool RunLoop::runOnce()
{
    if (auto clock = VirtualClock::current()) {
        // Entries that fall due here post their work, which therefore joins the batch taken below.
        while (clock->fireNextDue()) { }
    }
    std::deque<std::function<void()>> tasks;
    {
        std::lock_guard lock(m_mutex);
        // Taking the whole queue fixes the batch. What these tasks post waits for the next turn,
        // so a task that reposts itself can't keep this one from ending.
        tasks.swap(m_tasks);
    }
    bool ran = !tasks.empty();
    for (auto& task : tasks) {
        task();
        // Lets go of the task's captures before the next task runs.
        task = nullptr;
    }

    // A snapshot of the ids, so an observer added during this pass is first called next turn.
    std::vector<ObserverId> observerIds;
    {
        std::lock_guard lock(m_mutex);
        for (auto& entry : m_observers)
            observerIds.push_back(entry.first);
    }
    for (auto id : observerIds) {
        std::shared_ptr<std::function<void()>> observer;
        {
            // An observer removed by an earlier one in this turn is not called.
            std::lock_guard lock(m_mutex);
            auto found = std::find_if(m_observers.begin(), m_observers.end(), [&](auto& entry) { return entry.first == id; });
            if (found != m_observers.end())
                observer = found->second;
        }
        if (observer)
            (*observer)();
    }
    return ran;
}

bool RunLoop::hasReadyWork() const
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_tasks.empty())
            return true;
    }
    // Only the virtual clock needs asking; due entries of the real one show up as tasks.
    if (auto clock = VirtualClock::current()) {
        auto next = clock->nextDeadline();
        return next && *next <= clock->nowTicks();
    }
    return false;
}

// Returns once a turn ran nothing, no work is ready and no background block is in flight. Timers
// due later aren't waited for.
void RunLoop::runUntilIdle()
{
    BackgroundWatch watch(BackgroundWatch::kHangLimit, BackgroundWatch::Clock::now());
    int turns = 0;
    while (true) {
        if (runOnce()) {
            watch.noteMainThreadProgress(BackgroundWatch::Clock::now());
            // Counts the turns that ran tasks, over the whole call; idle passes spent waiting for
            // background blocks don't add to it.
            if (++turns >= kMaxIdleTurns) {
                log("RunLoop: runUntilIdle stopped after too many turns; some work keeps rescheduling itself");
                return;
            }
            continue;
        }
        // Read the background state first: a block posts before it stops
        // counting, so with none in flight every post is already visible.
        auto activity = WorkerPool::shared().activity();
        if (hasReadyWork())
            continue;
        if (activity.inFlight == 0)
            return;
        // A block that is still running is waited for however slow the
        // machine is; only one that has stopped moving altogether ends the
        // process, since returning as if idle would let the caller go on
        // with half-written files.
        if (watch.isBlocked(activity, BackgroundWatch::Clock::now()))
            watch.stopTheProcess(activity.inFlight);
        settleBackgroundWork();
    }
}

void RunLoop::settleBackgroundWork()
{
    // Background blocks wake the loop when they post to it or when the last
    // one finishes; the short bound only guards against a missed wake-up.
    std::unique_lock lock(m_mutex);
    m_wakeup.wait_for(lock, std::chrono::milliseconds(5), [&] { return !m_tasks.empty() || m_woken; });
    m_woken = false;
}

// Moves the virtual clock from deadline to deadline, so each timer sees its own time. From 0,
// advance(3) with timers at 1 and 5 stops at 1, runs that timer, and ends at 3 with the other
// still pending. A negative duration counts as 0.
void RunLoop::advance(TimeInterval seconds)
{
    auto clock = VirtualClock::current();
    if (!clock) {
        log("RunLoop: advance needs the virtual clock");
        runUntilIdle();
        return;
    }
    Clock::Ticks target = clock->nowTicks() + Clock::toTicks(std::max(0.0, seconds));
    // Work that is ready now runs before time moves, and may add timers that fall within the span.
    runUntilIdle();
    // Asked afresh each round, so a timer that schedules another before the target has that one
    // run as well.
    while (auto next = clock->nextDeadline()) {
        if (*next > target)
            break;
        clock->moveTo(*next);
        runUntilIdle();
    }
    clock->moveTo(target);
    runUntilIdle();
}

void RunLoop::run()
{
    {
        std::lock_guard lock(m_mutex);
        m_running = true;
        // Clears a stop() made before run(), so such a call doesn't end this run.
        m_stopRequested = false;
    }
    while (true) {
        dispatchPendingInput();
        runOnce();
        {
            std::lock_guard lock(m_mutex);
            // Tested after the turn and before waiting, so at least one turn runs and a stop asked
            // for by a task doesn't leave the loop asleep.
            if (m_stopRequested)
                break;
        }
        if (!hasReadyWork()) {
            // Timers of the real clock arrive as posted tasks, so waiting for a
            // post covers them; the virtual clock never moves by itself.
            waitForWork(-1);
        }
    }
    std::lock_guard lock(m_mutex);
    m_running = false;
    m_stopRequested = false;
}

void RunLoop::dispatchPendingInput()
{
    std::shared_ptr<RunLoopEventSource> source;
    {
        std::lock_guard lock(m_mutex);
        source = m_eventSource;
    }
    if (source)
        source->dispatchPendingInput();
}

// With an event source the source does the waiting, so host events can end it; otherwise the
// condition variable does. A negative timeout means no limit.
void RunLoop::waitForWork(TimeInterval timeout)
{
    std::shared_ptr<RunLoopEventSource> source;
    {
        std::lock_guard lock(m_mutex);
        source = m_eventSource;
    }
    if (source) {
        source->waitAndDispatch(timeout);
        return;
    }
    std::unique_lock lock(m_mutex);
    auto ready = [&] { return !m_tasks.empty() || m_woken || m_stopRequested; };
    if (timeout < 0)
        m_wakeup.wait(lock, ready);
    else
        m_wakeup.wait_for(lock, std::chrono::duration<double>(timeout), ready);
    // Spends the wake-up, so one wake() doesn't also end the next wait.
    m_woken = false;
}

// Doesn't interrupt anything: the turn in progress finishes, observers included, before run()
// returns.
void RunLoop::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopRequested = true;
    }
    wake();
}

bool RunLoop::isRunning() const
{
    std::lock_guard lock(m_mutex);
    return m_running;
}

void RunLoop::setEventSource(std::shared_ptr<RunLoopEventSource> source)
{
    std::lock_guard lock(m_mutex);
    m_eventSource = std::move(source);
}

void RunLoop::wake()
{
    std::shared_ptr<RunLoopEventSource> source;
    {
        std::lock_guard lock(m_mutex);
        // Remembered in a flag, so a wake() that comes just before the loop starts to wait still
        // ends that wait.
        m_woken = true;
        source = m_eventSource;
    }
    m_wakeup.notify_all();
    if (source)
        source->wake();
}

// Empties timers, tasks and performs and makes the calling thread the loop's main thread.
// Observers and the event source stay.
void RunLoop::resetForTesting()
{
    std::vector<std::shared_ptr<Scheduled>> scheduled;
    std::deque<std::function<void()>> tasks;
    {
        std::lock_guard lock(m_mutex);
        // Swapped into locals so that the work's captures are destroyed after the lock is
        // released.
        scheduled.swap(m_scheduled);
        tasks.swap(m_tasks);
        m_performs.clear();
        m_thread = std::this_thread::get_id();
        m_stopRequested = false;
        m_woken = false;
        for (auto& entry : scheduled)
            entry->cancelled = true;
    }
    for (auto& entry : scheduled)
        Clock::current().cancel(entry->clockEntry);
}

}
