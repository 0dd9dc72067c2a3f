// Console lines: written at once after a quiet spell, gathered in bursts on a writer thread, capturable by tests.
#include "platform/base/Log.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>
#include <thread>

namespace base {

namespace {

using Clock = std::chrono::steady_clock;

// A line that follows a quiet spell goes out at once; lines that come in a
// burst (one per finger move while painting) are gathered and written
// together at most this long after the first of them, so a console shows
// them promptly without a write and flush per line.
constexpr auto kGatherInterval = std::chrono::milliseconds(50);
// Past this many gathered bytes they are written at once whatever the time.
constexpr size_t kGatherLimit = 64 * 1024;

struct LogState {
    std::mutex mutex;
    std::condition_variable gathered;
    std::string pending;
    Clock::time_point lastWrite {};
    bool writerStarted { false };
    int captures { 0 };
    std::vector<std::string> lines;
};

// Lives until the process ends: the background writer and atexit may use it
// after static destructors have run.
LogState& logState()
{
    alignas(LogState) static unsigned char storage[sizeof(LogState)];
    static LogState* state = ::new (storage) LogState();
    return *state;
}

void writePending(LogState& state)
{
    if (!state.pending.empty()) {
        std::fwrite(state.pending.data(), 1, state.pending.size(), stdout);
        state.pending.clear();
    }
    std::fflush(stdout);
    state.lastWrite = Clock::now();
}

// Writes what was gathered once the interval since the first gathered line
// has passed.
void runBackgroundWriter()
{
    auto& state = logState();
    std::unique_lock lock(state.mutex);
    for (;;) {
        state.gathered.wait(lock, [&] { return !state.pending.empty(); });
        state.gathered.wait_until(lock, state.lastWrite + kGatherInterval);
        if (!state.pending.empty() && Clock::now() >= state.lastWrite + kGatherInterval)
            writePending(state);
    }
}

// Everything logged so far, written now (at exit, where the writer may not get another turn).
void flushLog()
{
    auto& state = logState();
    std::lock_guard lock(state.mutex);
    writePending(state);
}

void startBackgroundWriter(LogState& state)
{
    if (state.writerStarted)
        return;
    state.writerStarted = true;
    std::atexit(flushLog);
    std::thread(runBackgroundWriter).detach();
}

}

void log(std::string_view line)
{
    auto& state = logState();
    std::lock_guard lock(state.mutex);
    if (state.captures > 0)
        state.lines.emplace_back(line);
    state.pending.append(line);
    state.pending.push_back('\n');
    auto now = Clock::now();
    if (now - state.lastWrite >= kGatherInterval || state.pending.size() >= kGatherLimit) {
        writePending(state);
        return;
    }
    startBackgroundWriter(state);
    // The writer only needs waking for the first line it is to gather: it
    // then sleeps until that line is due, whatever comes meanwhile.
    if (state.pending.size() == line.size() + 1)
        state.gathered.notify_one();
}

LogCapture::LogCapture()
{
    auto& state = logState();
    std::lock_guard lock(state.mutex);
    if (state.captures++ == 0)
        state.lines.clear();
}

LogCapture::~LogCapture()
{
    auto& state = logState();
    std::lock_guard lock(state.mutex);
    --state.captures;
}

std::vector<std::string> LogCapture::lines() const
{
    auto& state = logState();
    std::lock_guard lock(state.mutex);
    return state.lines;
}

bool LogCapture::contains(std::string_view text) const
{
    for (auto& line : lines()) {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

}
