#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sys {
class SingleInstance;
}

// One running Ornivel per home: a second start (a desktop entry's action
// included) must not open the same cards beside the first, whose start-up
// would remove the card the first window is making. It hands its action to
// the running program, which comes forward and performs it.
namespace ornivel {
namespace secondstart {

// Where the home's running program holds its lock and listens: the home's
// "run" folder with ORNIVEL_HOME, else $XDG_RUNTIME_DIR/ornivel, else the
// data home's ornivel/run; none when there is no such folder.
std::optional<std::filesystem::path> instanceFolder();

// The line a second start sends: "raise", or "action NAME" for the desktop
// entry's action of that name.
std::string messageFor(const std::optional<std::string>& actionName);

// What a line asks of the running program: to come forward, and the
// quick-action type to perform (none for "raise"). Nothing for a line that
// is not one of these or names an unknown action: it is ignored.
struct Request {
    std::optional<std::string> quickActionType;
};
std::optional<Request> read(const std::string& message);

// How a start goes on.
struct Start {
    // This process holds the home: it goes on (nothing when there is no
    // folder to hold, and then it runs as before).
    std::unique_ptr<sys::SingleInstance> instance;
    // Set when this start must end here with this exit code: it handed its
    // action over (0), or the running program did not answer (1).
    std::optional<int> exitCode;
};

// Claims the home, or hands `actionName` to the program that holds it.
// Says on the console what it did when it does not go on. A start that has
// a job of its own (a screenshot) hands nothing over and ends (1).
Start claimOrHandOver(const std::optional<std::string>& actionName, bool hasOwnJob);

// Hears later starts: each request brings the window forward (`raise`, set
// once there is a window) and performs its quick action.
void listen(sys::SingleInstance&, std::shared_ptr<std::function<void()>> raise);

}

} // namespace ornivel
