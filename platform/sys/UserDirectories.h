#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace sys {

// The desktop's well-known folders of the user (xdg-user-dirs): the variable
// itself when set, else its line in $XDG_CONFIG_HOME/user-dirs.dirs, else the
// usual folder under $HOME. Nothing is created.
class UserDirectories {
public:
    static std::filesystem::path pictures();
    static std::filesystem::path downloads();
    static std::filesystem::path home();

    // The value of `name` ("XDG_PICTURES_DIR") in user-dirs.dirs text, with
    // "$HOME" expanded; none when the line is missing or malformed.
    static std::optional<std::filesystem::path> parseUserDirs(std::string_view text, std::string_view name,
        const std::filesystem::path& home);

private:
    static std::filesystem::path lookUp(std::string_view name, std::string_view fallback);
};

}
