// Starts helper programs from an argument vector with posix_spawn, never through a shell.
#include "platform/sys/Process.h"

#include "platform/base/AsciiText.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Looks up, starts and waits for child processes. A caller can test for a program with
// findExecutable, start it with spawn, and pass the returned pid to wait, which collects the exit
// status.
extern char** environ;

namespace sys {

// A name with a slash is refused, since it would be a path and not a name to search for. An unset
// PATH uses the fixed list below, while a set but empty one finds nothing.
std::optional<std::filesystem::path> Process::findExecutable(std::string_view name)
{
    if (name.empty() || name.find('/') != std::string_view::npos)
        return std::nullopt;
    const char* path = std::getenv("PATH");
    std::string_view directories = path ? path : "/usr/local/bin:/usr/bin:/bin";
    for (auto directory : base::nonEmptyPieces(directories, ':')) {
        auto candidate = std::filesystem::path(directory) / name;
        std::error_code error;
        // The file type is tested too, because a directory can also pass the X_OK check.
        if (std::filesystem::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

base::Result<pid_t> Process::spawn(const std::vector<std::string>& argv)
{
    if (argv.empty())
        return base::Error::withDescription(base::kPOSIXErrorDomain, EINVAL, "No program to start.");
    std::vector<char*> arguments;
    // The pointers borrow the strings of argv, which must stay unchanged until the spawn call
    // returns.
    for (auto& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    pid_t pid = 0;
    // The error number is the return value here; errno is not the place to look.
    int error = posix_spawnp(&pid, argv[0].c_str(), nullptr, nullptr, arguments.data(), environ);
    if (error != 0)
        return base::Error::withDescription(base::kPOSIXErrorDomain, error,
            "Cannot start " + argv[0] + ": " + std::strerror(error));
    return pid;
}

int Process::wait(pid_t pid)
{
    int status = 0;
    // A signal handler can interrupt the wait, so EINTR tries again.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // A child killed by SIGKILL (9) gives 128 + 9 = 137.
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

}
