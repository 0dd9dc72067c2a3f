#pragma once

#include "platform/base/Result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace sys {

// Starting helper programs (xdg-email and the like) from an argument
// vector with posix_spawn: no shell ever sees the arguments.
class Process {
public:
    // The first executable file of that name on $PATH.
    static std::optional<std::filesystem::path> findExecutable(std::string_view name);
    // argv[0] is searched on $PATH; the environment is inherited.
    static base::Result<pid_t> spawn(const std::vector<std::string>& argv);
    // Blocks until the process ends: its exit status, or 128 + the signal.
    static int wait(pid_t);
};

}
