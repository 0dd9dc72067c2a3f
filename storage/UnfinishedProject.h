#pragma once

#include <filesystem>
#include <string_view>

// A project the wizard is still making. The setting "projectNameString"
// names it, and the project folder itself carries a marker file the app
// writes when the wizard opens it; start-up removes a project only when both
// agree, so a stale setting (older versions left it behind, a settings file
// copied from another machine) never costs a finished card.
namespace ornivel {
namespace unfinishedproject {

inline constexpr std::string_view kMarkerFileName = "unfinished-wizard-project";

// Names the project in the setting and writes its marker (creating the
// project folder); both stay until the wizard finishes or start-up removes it.
void mark(std::string_view drawingID);

// The wizard finished: the named project's marker goes and the setting is cleared.
void clear();

// The person saved the project from the editor: it is theirs, never removed
// as unfinished. Its marker goes, and the setting too when it names it.
void keep(std::string_view drawingID);

// True when `project` (a project folder) carries the marker.
bool isMarked(const std::filesystem::path& project);

}

} // namespace ornivel
