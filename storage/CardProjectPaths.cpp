// Paths of card project folders.
#include "storage/CardProjectPaths.h"

#include "platform/base/FileManager.h"

namespace ornivel {
namespace cardpaths {

// Builds the paths of projects, sides and the autosave copy by joining names under the drawings
// folder, touching no files. The identifier is joined as given, so one from outside must pass
// isSafeFolderName() first.
Path drawingsFolderPath()
{
    return base::FileManager::defaultManager().documentsDirectory() / "drawings";
}

Path projectFolder(std::string_view drawingID)
{
    return drawingsFolderPath() / std::string(drawingID);
}

std::string_view sideFolderName(bool isFront)
{
    return isFront ? "Front" : "Back";
}

Path cardSideFolder(std::string_view drawingID, bool isFront)
{
    return projectFolder(drawingID) / std::string(sideFolderName(isFront));
}

Path autosaveFolderURL()
{
    return drawingsFolderPath() / std::string(kAutosaveFolderName);
}

Path withSuffix(const Path& folder, std::string_view suffix)
{
    auto path = folder;
    // A trailing slash leaves the file name empty: "drawings/backup/" is first cut to
    // "drawings/backup", so "_bak" gives its sibling "drawings/backup_bak" and not a folder inside
    // it.
    if (!path.has_filename())
        path = path.parent_path();
    return path.parent_path() / (path.filename().string() + std::string(suffix));
}

bool isSafeFolderName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos
        && name.find('\0') == std::string_view::npos;
}

}

} // namespace ornivel
