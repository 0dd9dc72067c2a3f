#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Where card projects live: one folder per project in the "drawings" folder
// of the documents directory, holding a "Front" and a "Back" side folder.
namespace ornivel {
namespace cardpaths {

using Path = std::filesystem::path;

inline constexpr std::string_view kLayerListFileName = "layers.txt";
inline constexpr std::string_view kFlatImageFileName = "flat.png";
inline constexpr std::string_view kBackupSuffix = "_bak";
inline constexpr std::string_view kAutosaveFolderName = "backup";
// Where a new side or autosave copy is written whole before it is swapped in.
inline constexpr std::string_view kStagingSuffix = "_new";

// The "drawings" folder of the documents directory (not created here).
Path drawingsFolderPath();
Path projectFolder(std::string_view drawingID);
std::string_view sideFolderName(bool isFront);
Path cardSideFolder(std::string_view drawingID, bool isFront);
Path autosaveFolderURL();

// The folder with "_bak" (or another suffix) appended to its last component.
Path withSuffix(const Path& folder, std::string_view suffix);

// A project identifier is one path component that is neither "." nor "..",
// so an identifier read from user defaults never leads outside "drawings".
bool isSafeFolderName(std::string_view);

}

// The layer kinds, told by a record's layer name.
namespace layerkind {
inline constexpr std::string_view Text = "Text";
inline constexpr std::string_view Wallpaper = "Wallpaper";
inline constexpr std::string_view Brand = "Brand";
inline constexpr std::string_view Vector = "Vector";
inline constexpr std::string_view QR = "QR";
inline constexpr std::string_view Extra = "Extra";
}

} // namespace ornivel
