#include "platform/base/Log.h"

#include <cstdio>
#include <mutex>

namespace base {

namespace {

struct CaptureState {
    std::mutex mutex;
    int captures { 0 };
    std::vector<std::string> lines;
};

CaptureState& captureState()
{
    static CaptureState state;
    return state;
}

}

void log(std::string_view line)
{
    auto& state = captureState();
    std::lock_guard lock(state.mutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (state.captures > 0)
        state.lines.emplace_back(line);
}

LogCapture::LogCapture()
{
    auto& state = captureState();
    std::lock_guard lock(state.mutex);
    if (state.captures++ == 0)
        state.lines.clear();
}

LogCapture::~LogCapture()
{
    auto& state = captureState();
    std::lock_guard lock(state.mutex);
    --state.captures;
}

std::vector<std::string> LogCapture::lines() const
{
    auto& state = captureState();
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
