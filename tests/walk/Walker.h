#pragma once

// One walk in this process: the app started on a fresh home, then each step
// chosen (or replayed from a list), recorded before it is given, given and
// checked; the walk stops at the first fault. The steps go to steps.txt and
// the screens of the last steps to step-NNN.png in the walk's folder.

#include "tests/walk/WalkFaults.h"
#include "tests/walk/WalkStep.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace walk {

struct WalkPlan {
    uint64_t seed { 1 };
    int steps { 200 };
    std::string device { "iphone-x" };
    std::filesystem::path out;
    // The steps to give instead of choosing them.
    std::optional<std::vector<Step>> replay;
};

struct WalkResult {
    std::vector<Fault> faults;
    std::set<std::string> reached;
    std::vector<std::string> knownFaults;
    int stepsTaken { 0 };
};

WalkResult walkOnce(const WalkPlan&);

}
