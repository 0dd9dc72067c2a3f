// Ends a walk whose step runs too long in real time.
#include "tests/walk/WalkWatchdog.h"

#include <fstream>
#include <unistd.h>

namespace walk {

namespace {

// A detached thread wakes once a second and compares this steady clock with the time stepStarted
// last stored; past the longest step it writes the fault and ends the process. start must come
// first, as it sets the file and limit the thread reads.
long long now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}

WalkWatchdog& WalkWatchdog::shared()
{
    static WalkWatchdog watchdog;
    return watchdog;
}

void WalkWatchdog::start(std::filesystem::path resultFile, std::chrono::seconds longestStep)
{
    m_resultFile = std::move(resultFile);
    m_longest = longestStep;
    m_startedAt = now();
    m_thread = std::thread([this] { watch(); });
    m_thread.detach();
}

void WalkWatchdog::stepStarted(int step)
{
    m_startedAt = now();
    m_step = step;
}

void WalkWatchdog::watch()
{
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        if (now() - m_startedAt <= m_longest.count())
            continue;
        std::ofstream(m_resultFile) << "fault\thang: step did not return\tstep " << m_step << " ran more than " << m_longest.count()
                                    << " s of real time\n";
        // The stuck step cannot unwind, so this skips destructors and exit handlers; the temporary
        // stream above has already closed its file.
        _exit(3);
    }
}

}
