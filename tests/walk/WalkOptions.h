#pragma once

// What the command line asks of ornivel-walk.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace walk {

struct WalkOptions {
    uint64_t firstSeed { 1 };
    uint64_t lastSeed { 1 };
    int steps { 200 };
    // Seed n walks on devices[n % size].
    std::vector<std::string> devices { "iphone-x" };
    std::filesystem::path out { "walks" };
    int jobs { 1 };
    // Replays tried while shrinking one failing walk.
    int shrinkBudget { 60 };
    std::optional<std::filesystem::path> replay;
    // This process is one walk started by the runner.
    bool child { false };
};

// Empty with the reason when the arguments are wrong.
std::optional<WalkOptions> parseOptions(int argc, char** argv, std::string& error);
const char* usage();

}
