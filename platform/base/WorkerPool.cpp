// The real threads behind the dispatch queues, growing while every thread is busy.
#include "platform/base/WorkerPool.h"

#include "platform/base/NoDestructor.h"
#include "platform/base/RunLoop.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <pthread.h>
#include <time.h>

namespace base {

namespace {

constexpr size_t kQoSCount = 5;
// Enough for blocks that wait on one another; more would only thrash.
constexpr size_t kMaxThreads = 64;

}

struct WorkerPool::State {
    std::mutex mutex;
    std::condition_variable available;
    std::array<std::deque<std::function<void()>>, kQoSCount> queues;
    size_t threads { 0 };
    size_t idle { 0 };
    size_t inFlight { 0 };
    std::uint64_t finished { 0 };
    // The processor-time clocks of the threads running a block; a thread
    // leaves this list under the mutex before it can end, so every clock
    // read under the mutex belongs to a live thread.
    std::vector<clockid_t> runningClocks;
    bool stopping { false };

    size_t queued() const
    {
        size_t count = 0;
        for (auto& queue : queues)
            count += queue.size();
        return count;
    }

    bool hasWork() const
    {
        for (auto& queue : queues) {
            if (!queue.empty())
                return true;
        }
        return false;
    }

    std::function<void()> takeHighest()
    {
        for (size_t i = kQoSCount; i-- > 0;) {
            if (!queues[i].empty()) {
                auto block = std::move(queues[i].front());
                queues[i].pop_front();
                return block;
            }
        }
        return {};
    }
};

WorkerPool& WorkerPool::shared()
{
    static NoDestructor<WorkerPool> pool;
    return *pool;
}

WorkerPool::WorkerPool()
    : m_state(std::make_shared<State>())
{
}

WorkerPool::~WorkerPool()
{
    std::lock_guard lock(m_state->mutex);
    m_state->stopping = true;
    m_state->available.notify_all();
}

void WorkerPool::submit(QoS qos, std::function<void()> block)
{
    auto& state = *m_state;
    std::lock_guard lock(state.mutex);
    state.queues[static_cast<size_t>(qos)].push_back(std::move(block));
    ++state.inFlight;
    // Every idle thread takes one block; a block beyond them gets a new
    // thread, since the busy ones may be blocked waiting for it.
    if (state.queued() > state.idle && state.threads < kMaxThreads) {
        ++state.threads;
        std::thread(workerLoop, m_state).detach();
    } else {
        state.available.notify_one();
    }
}

size_t WorkerPool::inFlight() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->inFlight;
}

WorkerPool::Activity WorkerPool::activity() const
{
    std::lock_guard lock(m_state->mutex);
    Activity activity;
    activity.inFlight = m_state->inFlight;
    activity.finished = m_state->finished;
    for (clockid_t clock : m_state->runningClocks) {
        timespec used {};
        if (clock_gettime(clock, &used) == 0)
            activity.runningProcessorTime += std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
    }
    return activity;
}

void WorkerPool::workerLoop(std::shared_ptr<State> state)
{
    clockid_t processorClock {};
    bool hasProcessorClock = pthread_getcpuclockid(pthread_self(), &processorClock) == 0;
    std::unique_lock lock(state->mutex);
    while (true) {
        if (!state->hasWork()) {
            if (state->stopping)
                break;
            ++state->idle;
            state->available.wait(lock, [&] { return state->hasWork() || state->stopping; });
            --state->idle;
            continue;
        }
        auto block = state->takeHighest();
        if (hasProcessorClock)
            state->runningClocks.push_back(processorClock);
        lock.unlock();
        block();
        block = nullptr;
        lock.lock();
        if (hasProcessorClock)
            state->runningClocks.erase(std::find(state->runningClocks.begin(), state->runningClocks.end(), processorClock));
        ++state->finished;
        if (--state->inFlight == 0 && !state->stopping) {
            lock.unlock();
            // The main thread may be waiting for background work to settle.
            RunLoop::main().wake();
            lock.lock();
        }
    }
    --state->threads;
}

}
