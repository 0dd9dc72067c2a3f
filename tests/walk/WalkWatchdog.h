#pragma once

// Ends a walk whose step does not return (a hang in real time, where the
// virtual clock cannot tell): it writes the fault into the walk's result
// file and ends the process with status 3.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace walk {

class WalkWatchdog {
public:
    static WalkWatchdog& shared();

    void start(std::filesystem::path resultFile, std::chrono::seconds longestStep);
    void stepStarted(int step);

private:
    void watch();

    std::filesystem::path m_resultFile;
    std::chrono::seconds m_longest { 0 };
    std::atomic<int> m_step { -1 };
    std::atomic<long long> m_startedAt { 0 };
    std::thread m_thread;
};

}
