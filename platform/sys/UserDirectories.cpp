// The user's well-known folders from xdg-user-dirs.
#include "platform/sys/UserDirectories.h"

#include "platform/base/FileManager.h"
#include "platform/base/XdgDirectories.h"

#include <sstream>
#include <string>

namespace sys {

std::filesystem::path UserDirectories::home()
{
    return base::xdg::home().value_or(std::filesystem::temp_directory_path());
}

std::filesystem::path UserDirectories::pictures()
{
    return lookUp("XDG_PICTURES_DIR", "Pictures");
}

std::filesystem::path UserDirectories::downloads()
{
    return lookUp("XDG_DOWNLOAD_DIR", "Downloads");
}

std::optional<std::filesystem::path> UserDirectories::parseUserDirs(std::string_view text, std::string_view name,
    const std::filesystem::path& home)
{
    std::istringstream lines { std::string(text) };
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#' || !line.starts_with(name))
            continue;
        std::string_view rest = std::string_view(line).substr(name.size());
        // The size check keeps a lone quote from counting as both the opening and the closing one:
        // `="` passes the first two tests but has only two characters.
        if (!rest.starts_with("=\"") || !rest.ends_with('"') || rest.size() < 3)
            return std::nullopt;
        // Strips the leading `="` and the closing quote, three characters in all:
        // `="$HOME/Pictures"` becomes `$HOME/Pictures`.
        rest = rest.substr(2, rest.size() - 3);
        // The slash after "$HOME" has to go, as joining an absolute path to `home` would replace
        // `home` altogether.
        if (rest.starts_with("$HOME"))
            return home / std::filesystem::path(std::string(rest.substr(5))).relative_path();
        // A value that is neither under $HOME nor absolute counts as malformed; an empty one ends
        // here too.
        if (!rest.starts_with('/'))
            return std::nullopt;
        return std::filesystem::path(std::string(rest));
    }
    return std::nullopt;
}

std::filesystem::path UserDirectories::lookUp(std::string_view name, std::string_view fallback)
{
    if (auto path = base::xdg::absolutePathIn(std::string(name).c_str()))
        return *path;
    auto configHome = base::xdg::configHome().value_or(home() / ".config");
    // An unreadable file is no error: the lookup goes on to the usual folder under home.
    auto file = base::FileManager::defaultManager().contentsOfFile(configHome / "user-dirs.dirs", base::FileReadLimits::record());
    if (file) {
        if (auto path = parseUserDirs(std::string(file->begin(), file->end()), name, home()))
            return *path;
    }
    return home() / fallback;
}

}
