#pragma once

// What one walk's process left behind, read once it ended: its result file,
// the frame checks and sanitizer reports in its console, its exit status.

#include <filesystem>
#include <string>

namespace walk {

struct Outcome {
    bool clean { false };
    std::string kind;
    std::string detail;
};

// `status` is the process's wait status; `timedOut` says it was killed for
// running out of real time.
Outcome outcomeOf(const std::filesystem::path& folder, int status, bool timedOut);

}
