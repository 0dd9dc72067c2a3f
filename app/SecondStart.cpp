// One running program per home: a later start hands its action to the one that holds the home and ends.
#include "app/SecondStart.h"

#include "app/DesktopEntry.h"
#include "platform/base/Log.h"
#include "platform/base/XdgDirectories.h"
#include "platform/sys/SingleInstance.h"
#include "platform/ui/Application.h"

#include <cstdio>
#include <cstdlib>

namespace ornivel {
namespace secondstart {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRaise = "raise";
constexpr std::string_view kAction = "action ";
// A program that holds the home but is still starting listens within this.
constexpr double kPatience = 5;

}

std::optional<fs::path> instanceFolder()
{
    if (const char* home = std::getenv("ORNIVEL_HOME"); home && *home)
        return fs::absolute(home) / "run";
    if (auto runtime = base::xdg::absolutePathIn("XDG_RUNTIME_DIR"))
        return *runtime / "ornivel";
    if (auto data = base::xdg::dataHome())
        return *data / "ornivel" / "run";
    return std::nullopt;
}

std::string messageFor(const std::optional<std::string>& actionName)
{
    return actionName ? std::string(kAction) + *actionName : std::string(kRaise);
}

std::optional<Request> read(const std::string& message)
{
    if (message == kRaise)
        return Request {};
    if (!message.starts_with(kAction))
        return std::nullopt;
    auto type = desktopentry::quickActionType(message.substr(kAction.size()));
    if (!type)
        return std::nullopt;
    return Request { type };
}

Start claimOrHandOver(const std::optional<std::string>& actionName, bool hasOwnJob)
{
    auto folder = instanceFolder();
    if (!folder)
        return {};
    auto outcome = sys::SingleInstance::Claim::Unavailable;
    std::string why;
    auto instance = sys::SingleInstance::claim(*folder, outcome, why);
    if (outcome == sys::SingleInstance::Claim::Holder)
        return { std::move(instance), std::nullopt };
    if (outcome == sys::SingleInstance::Claim::Unavailable) {
        base::log("Cannot tell whether Ornivel already runs for these documents (" + why + "); starting anyway");
        return {};
    }
    if (hasOwnJob) {
        std::fprintf(stderr, "Ornivel is already running for these documents; this start leaves its cards alone and ends.\n");
        return { nullptr, 1 };
    }
    if (sys::SingleInstance::handOver(*folder, messageFor(actionName), kPatience)) {
        std::printf("Ornivel is already running for these documents: it was asked to come forward%s.\n",
            actionName ? (" with " + *actionName).c_str() : "");
        return { nullptr, 0 };
    }
    std::fprintf(stderr,
        "Ornivel is already running for these documents but does not answer (%s); this start leaves its cards alone and "
        "ends.\n",
        folder->c_str());
    return { nullptr, 1 };
}

void listen(sys::SingleInstance& instance, std::shared_ptr<std::function<void()>> raise)
{
    std::string why;
    bool listening = instance.listen(
        [raise](const std::string& message) {
            auto request = read(message);
            if (!request) {
                base::log("A second start asked for something unknown; ignored");
                return;
            }
            base::log("A second start was handed over: " + message);
            if (raise && *raise)
                (*raise)();
            if (request->quickActionType)
                ui::Application::shared().performShortcutItem(*request->quickActionType);
        },
        why);
    if (!listening)
        base::log("Later starts cannot reach this one (" + why + "); they will leave its cards alone");
}

}

} // namespace ornivel
