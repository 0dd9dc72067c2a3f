// Runs the seeds asked for over the profiles, side by side, and shrinks the walks that fail.
#include "tests/walk/WalkRunner.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/ProgramSpawn.h"
#include "tests/walk/Shrinker.h"
#include "tests/walk/WalkOutcome.h"
#include "tests/walk/WalkOptions.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <thread>

namespace walk {

namespace fs = std::filesystem;

namespace {

// Turns the options into a list of walks, runs each as a child process of this same executable,
// and sums up what the children leave in their folders. Walk describes one child; runAll starts,
// polls and reaps them, and gives back outcomes in the order of the walks, so index i means the
// same walk in both lists. runWalks hands each failed walk to shrink, which copies it with shorter
// step lists and sends the copies through runAll again. Parent and child share only the command
// line, the exit status and files, so walks running side by side need folders of their own.
struct Walk {
    uint64_t seed { 0 };
    std::string device;
    fs::path folder;
    std::optional<fs::path> replay;
    int steps { 0 };
};

// On Linux this link names the running executable, so the children are the same build however the
// parent was started. read_symlink throws if the link cannot be read.
fs::path self()
{
    return fs::read_symlink("/proc/self/exe");
}

pid_t startWalk(const Walk& walk)
{
    // The folder must exist before the spawn, since the child's console.txt is placed in it.
    fs::create_directories(walk.folder);
    std::vector<std::string> arguments { "--child", "--seed", std::to_string(walk.seed), "--steps", std::to_string(walk.steps),
        "--device", walk.device, "--out", walk.folder.string() };
    if (walk.replay) {
        arguments.push_back("--replay");
        arguments.push_back(walk.replay->string());
    }
    // No program of the desktop is found (mail, browser): nothing leaves the walk.
    // With ORNIVEL_CHECK_DAMAGE=1 in the walker's environment (as ctest runs
    // the fixed cases), every frame drawn over what changed is checked
    // against the whole frame.
    return testsupport::spawnProgram(self(), arguments, { { "PATH", "/nonexistent" }, { "LIBGL_ALWAYS_SOFTWARE", "1" } },
        walk.folder / "console.txt");
}

// Runs the walks, at most `jobs` at a time.
std::vector<Outcome> runAll(const std::vector<Walk>& walks, int jobs, bool progress)
{
    // Sized up front because walks end in any order and each outcome is stored at its own walk's
    // index.
    std::vector<Outcome> outcomes(walks.size());
    std::map<pid_t, std::pair<size_t, std::chrono::steady_clock::time_point>> running;
    size_t next = 0;
    while (next < walks.size() || !running.empty()) {
        // `jobs` must be at least 1: with 0 nothing would start and the outer loop would not end.
        while (next < walks.size() && int(running.size()) < jobs) {
            auto pid = startWalk(walks[next]);
            if (pid < 0)
                outcomes[next] = { false, "crash: could not start", self().string() };
            else
                running[pid] = { next, std::chrono::steady_clock::now() };
            // Moves on after a failed start too: that walk keeps its "could not start" outcome and
            // is not tried again.
            ++next;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        for (auto it = running.begin(); it != running.end();) {
            auto [index, started] = it->second;
            int status = 0;
            // Ten seconds of real time a step is far more than any step takes.
            auto limit = std::chrono::seconds(120 + 10 * (walks[index].steps + 5));
            bool timedOut = std::chrono::steady_clock::now() - started > limit;
            if (timedOut)
                kill(it->first, SIGKILL);
            // WNOHANG gives 0 while the child still runs, so the poll goes on to the next one.
            // After SIGKILL the wait may block, as the child is about to end, and it is reaped in
            // this same pass.
            if (waitpid(it->first, &status, timedOut ? 0 : WNOHANG) == it->first) {
                outcomes[index] = outcomeOf(walks[index].folder, status, timedOut);
                if (progress)
                    std::cout << "seed " << walks[index].seed << " on " << walks[index].device << ": "
                              << (outcomes[index].clean ? "clean" : outcomes[index].kind) << std::endl;
                it = running.erase(it);
            } else {
                ++it;
            }
        }
    }
    return outcomes;
}

// Leaves the shortened list in shrunk.txt in the failed walk's folder and returns its path.
// firstFailing is the question shrinkSteps asks: which of these lists, the lowest index first,
// still fails in the same way?
fs::path shrink(const Walk& failed, const Outcome& outcome, int budget, int jobs)
{
    auto steps = readSteps(failed.folder / "steps.txt");
    // Counts over all batches, so no two replays share a folder, and ends as the number of replays
    // named in the file's header.
    int tries = 0;
    auto firstFailing = [&](const StepLists& candidates) -> std::optional<size_t> {
        std::vector<Walk> replays;
        for (auto& candidate : candidates) {
            Walk replay = failed;
            replay.folder = failed.folder / "shrink" / ("try-" + std::to_string(++tries));
            // Made here already, because the candidate is written before startWalk makes the
            // folder.
            fs::create_directories(replay.folder);
            replay.replay = replay.folder / "candidate.txt";
            // The time limit follows the candidate's length, not that of the failed walk.
            replay.steps = int(candidate.size());
            writeSteps(*replay.replay, candidate);
            replays.push_back(replay);
        }
        auto results = runAll(replays, jobs, false);
        std::optional<size_t> first;
        for (size_t i = 0; i < results.size(); ++i) {
            // A shorter list may fail for another reason; following that one would shrink towards
            // a different fault. The detail may differ.
            bool same = !results[i].clean && results[i].kind == outcome.kind;
            // Only the chosen replay's folder stays; later ones that fail alike are removed with
            // the rest.
            if (same && !first)
                first = i;
            else {
                std::error_code ignored;
                fs::remove_all(replays[i].folder, ignored);
            }
        }
        return first;
    };
    auto shrunk = shrinkSteps(steps, firstFailing, budget, size_t(jobs));
    auto file = failed.folder / "shrunk.txt";
    std::ofstream out(file);
    // Lines that begin with # are skipped by parseLine, so the file can be replayed as it is.
    out << "# seed " << failed.seed << " on " << failed.device << ": " << outcome.kind << "\n";
    out << "# " << steps.size() << " steps shrunk to " << shrunk.size() << " in " << tries << " replays\n";
    for (auto& step : shrunk)
        out << toLine(step) << "\n";
    return file;
}

}

// Returns 0 when no walk failed, else 1. Shrinking waits until all walks have ended, and then
// takes the failed ones in turn.
int runWalks(const WalkOptions& options)
{
    std::vector<Walk> walks;
    if (options.replay) {
        // The list is read here only for its length, which sets the time limit.
        walks.push_back({ options.firstSeed, options.devices.front(), options.out / "replay", fs::absolute(*options.replay),
            int(readSteps(*options.replay).size()) });
    } else {
        for (auto seed = options.firstSeed; seed <= options.lastSeed; ++seed)
            walks.push_back({ seed, options.devices[seed % options.devices.size()], options.out / ("seed-" + std::to_string(seed)),
                std::nullopt, options.steps });
    }
    auto outcomes = runAll(walks, options.jobs, true);

    std::set<std::string> reached;
    std::map<std::string, int> known;
    int failed = 0;
    for (size_t i = 0; i < walks.size(); ++i) {
        std::ifstream list(walks[i].folder / "reached.txt");
        for (std::string screen; std::getline(list, screen);)
            reached.insert(screen);
        std::ifstream knownList(walks[i].folder / "known.txt");
        // A set, so a fault listed three times by one walk and once by another counts as met by 2
        // walks.
        std::set<std::string> knownHere;
        for (std::string fault; std::getline(knownList, fault);)
            knownHere.insert(fault);
        for (auto& fault : knownHere)
            ++known[fault];
        if (outcomes[i].clean)
            continue;
        ++failed;
        std::cout << "FAILED seed " << walks[i].seed << " on " << walks[i].device << ": " << outcomes[i].kind << "\n  "
                  << outcomes[i].detail << "\n  steps and last screens: " << walks[i].folder.string() << "\n";
        if (options.shrinkBudget > 0) {
            auto shrunk = shrink(walks[i], outcomes[i], options.shrinkBudget, options.jobs);
            std::cout << "  shrunk: " << shrunk.string() << "\n  replay: ornivel-walk --replay " << shrunk.string() << " --device "
                      << walks[i].device << "\n";
            std::ifstream text(shrunk);
            for (std::string line; std::getline(text, line);)
                std::cout << "    " << line << "\n";
        }
    }
    std::cout << walks.size() - size_t(failed) << " of " << walks.size() << " walks clean";
    if (!options.replay)
        std::cout << ", " << options.steps << " steps each";
    std::cout << "\n";
    for (auto& [fault, walksMeeting] : known)
        std::cout << "[known fault, met by " << walksMeeting << " walks] " << fault << "\n";
    std::cout << "screens reached:";
    for (auto& screen : reached)
        std::cout << " [" << screen << "]";
    std::cout << std::endl;
    return failed ? 1 : 0;
}

}
