// The XDG base directories, read from the environment on each call.
#include "platform/base/XdgDirectories.h"

#include "platform/base/AsciiText.h"

#include <cstdlib>
#include <string_view>

namespace base::xdg {

namespace fs = std::filesystem;

namespace {

// Turns environment variables into folders in two ways. A single user folder comes from its own
// variable, else from the home folder joined with a relative default, else there is none. A folder
// list is split at colons and keeps the order of its absolute pieces.
std::optional<fs::path> userFolder(const char* variable, const char* underHome)
{
    if (auto folder = absolutePathIn(variable))
        return folder;
    if (auto folder = home())
        return *folder / underHome;
    return std::nullopt;
}

std::vector<fs::path> folderList(const char* variable, std::string_view fallback)
{
    const char* value = std::getenv(variable);
    // Only an unset or empty variable brings in the fallback. A set one is filtered below, so
    // "share:/opt/share" gives just /opt/share, and "share" alone gives an empty list.
    std::string_view list = value && *value ? std::string_view(value) : fallback;
    std::vector<fs::path> folders;
    for (auto piece : nonEmptyPieces(list, ':'))
        if (fs::path folder(piece); folder.is_absolute())
            folders.push_back(std::move(folder));
    return folders;
}

}

std::optional<fs::path> home()
{
    const char* value = std::getenv("HOME");
    // An empty HOME counts as unset; joined with ".config" it would give a path relative to the
    // working directory.
    if (!value || !*value)
        return std::nullopt;
    return fs::path(value);
}

std::optional<fs::path> absolutePathIn(const char* variable)
{
    const char* value = std::getenv(variable);
    // An empty value fails this test too, since its first character is the terminator.
    if (!value || *value != '/')
        return std::nullopt;
    return fs::path(value);
}

std::optional<fs::path> dataHome()
{
    return userFolder("XDG_DATA_HOME", ".local/share");
}

std::optional<fs::path> configHome()
{
    return userFolder("XDG_CONFIG_HOME", ".config");
}

std::optional<fs::path> cacheHome()
{
    return userFolder("XDG_CACHE_HOME", ".cache");
}

std::vector<fs::path> dataDirs()
{
    return folderList("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
}

std::vector<fs::path> configDirs()
{
    return folderList("XDG_CONFIG_DIRS", "/etc/xdg");
}

}
