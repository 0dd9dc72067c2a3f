// Reading how a walk's process ended: its result, its console's reports, its status.
#include "tests/walk/WalkOutcome.h"

#include <sys/wait.h>

#include "tests/support/ProgramSpawn.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace walk {

namespace fs = std::filesystem;

namespace {

// The first line a sanitizer wrote, if any.
std::optional<std::string> sanitizerReport(const fs::path& consoleFile)
{
    std::ifstream console(consoleFile);
    std::string line;
    while (std::getline(console, line))
        if (line.find("ERROR: AddressSanitizer") != std::string::npos || line.find("runtime error:") != std::string::npos
            || line.find("ERROR: LeakSanitizer") != std::string::npos)
            return line;
    return std::nullopt;
}

}

Outcome outcomeOf(const fs::path& folder, int status, bool timedOut)
{
    // The leak check reports as the process ends, after a walk's result
    // was written: a clean result does not clear it.
    if (auto report = sanitizerReport(folder / "console.txt"))
        return { false, "sanitizer", *report };
    std::ifstream result(folder / "result.txt");
    std::string line;
    if (std::getline(result, line) && !line.empty()) {
        std::istringstream fields(line);
        std::string state, kind, detail;
        std::getline(fields, state, '\t');
        std::getline(fields, kind, '\t');
        std::getline(fields, detail);
        if (state == "clean")
            return { true, {}, {} };
        return { false, kind, detail };
    }
    if (auto frames = testsupport::frameCheckFailures(folder / "console.txt"); !frames.empty())
        return { false, "frame: drawn over what changed, it differs from the whole frame", frames.front() };
    if (timedOut)
        return { false, "hang: walk ran out of real time", "killed" };
    if (WIFSIGNALED(status))
        return { false, "crash: signal " + std::to_string(WTERMSIG(status)), "see console.txt" };
    return { false, "crash: exit " + std::to_string(WEXITSTATUS(status)), "see console.txt" };
}

}
