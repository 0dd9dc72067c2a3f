#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace base::xdg {

// The folders the XDG base directory rules name, read from the environment
// on each call. A variable counts only when it holds an absolute path;
// otherwise its default under the home folder applies.

// $HOME, when set.
std::optional<std::filesystem::path> home();

// The value of `variable` when it is an absolute path.
std::optional<std::filesystem::path> absolutePathIn(const char* variable);

// $XDG_DATA_HOME, $XDG_CONFIG_HOME and $XDG_CACHE_HOME, or ~/.local/share,
// ~/.config and ~/.cache; none without either.
std::optional<std::filesystem::path> dataHome();
std::optional<std::filesystem::path> configHome();
std::optional<std::filesystem::path> cacheHome();

// The absolute folders listed in $XDG_DATA_DIRS and $XDG_CONFIG_DIRS
// (colon-separated), or their defaults, most important first.
std::vector<std::filesystem::path> dataDirs();
std::vector<std::filesystem::path> configDirs();

}
