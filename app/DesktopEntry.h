#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The program's desktop entry: how desktops list it, with one action per
// quick action, each starting the program with "--action <name>".
namespace ornivel {
namespace desktopentry {

// The name desktops know the program by: its entry is "<id>.desktop", its
// icon and AppStream file carry the same name.
inline constexpr const char* applicationId = "org.ornivel.Ornivel";

// The entry's text for the program at `executable`.
std::string text(const std::filesystem::path& executable);

// Writes the entry into the user's applications folder
// ($XDG_DATA_HOME/applications, else ~/.local/share/applications); the
// written file, or nothing when it could not be written.
std::optional<std::filesystem::path> install(const std::filesystem::path& executable);

// The quick-action type named by an "--action" argument ("FlyerPortrait",
// "FlyerLandscape" or "NewProjectBox"), or nothing for any other name.
std::optional<std::string> quickActionType(const std::string& actionName);

}

} // namespace ornivel
