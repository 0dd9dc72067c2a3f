// Opens http, https and mailto addresses in the desktop's browser with xdg-open, never through a shell.
#include "platform/kit/DesktopBrowser.h"

#include "platform/base/NoDestructor.h"
#include "platform/kit/WebAddress.h"

#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// Checks an address by its parsed scheme, then hands it to xdg-open as one entry of an argument
// list. open() runs isOpenable() first, so a refused address reaches neither the test launcher nor
// a real process. The launcher sits in a slot guarded by a mutex.
extern char** environ;

namespace kit {

namespace {

bool spawnDetached(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    // posix_spawnp wants mutable char pointers, so argv points into these copies, which must stay
    // unchanged until the call returns.
    std::vector<std::string> copies = arguments;
    for (auto& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    // Reaped in the background so no zombie is left behind.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    // True means the process was started; its exit status is dropped.
    return true;
}

struct LauncherSlot {
    std::mutex mutex;
    DesktopBrowser::Launcher launcher;
};

LauncherSlot& slot()
{
    static base::NoDestructor<LauncherSlot> s;
    return *s;
}

}

bool DesktopBrowser::isOpenable(const std::string& address)
{
    auto parsed = WebAddress::parse(address);
    if (!parsed)
        return false;
    if (parsed->scheme == "http" || parsed->scheme == "https")
        return !parsed->host.empty();
    return parsed->scheme == "mailto";
}

bool DesktopBrowser::open(const std::string& address)
{
    if (!isOpenable(address))
        return false;
    std::vector<std::string> argv { "xdg-open", address };
    Launcher launcher;
    {
        // The launcher is copied under the lock and called after it, so it may itself call
        // setLauncherForTesting().
        std::lock_guard lock(slot().mutex);
        launcher = slot().launcher;
    }
    return launcher ? launcher(argv) : spawnDetached(argv);
}

void DesktopBrowser::setLauncherForTesting(Launcher launcher)
{
    std::lock_guard lock(slot().mutex);
    slot().launcher = std::move(launcher);
}

}
