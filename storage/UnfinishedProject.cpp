// Marking and clearing the project the wizard is still making.
#include "storage/UnfinishedProject.h"

#include "storage/CardProjectPaths.h"

#include "platform/base/FileManager.h"
#include "platform/base/Log.h"
#include "platform/base/UserDefaults.h"

namespace ornivel {
namespace unfinishedproject {

namespace {

constexpr const char* kSettingKey = "projectNameString";

std::filesystem::path markerOf(const std::filesystem::path& project)
{
    return project / std::string(kMarkerFileName);
}

}

void mark(std::string_view drawingID)
{
    auto& defaults = base::UserDefaults::standard();
    // The setting is written before the name check, so a rejected ID still stands in the setting,
    // with no folder or marker made for it.
    defaults.setString(std::string(drawingID), kSettingKey);
    if (!cardpaths::isSafeFolderName(drawingID))
        return;
    auto& files = base::FileManager::defaultManager();
    auto project = cardpaths::projectFolder(drawingID);
    auto written = files.createDirectory(project, true);
    // The marker is tried only once the folder exists, so the log below reports whichever step
    // failed first.
    if (written)
        written = files.writeString("This card is still being made by the wizard.\n", markerOf(project));
    if (!written)
        base::log("The unfinished card could not be marked: " + written.error().localizedDescription());
}

void clear()
{
    auto& defaults = base::UserDefaults::standard();
    // The name must be read before the setting is emptied below, because it is the only lead to
    // the marker.
    if (auto name = defaults.stringForKey(kSettingKey); name && cardpaths::isSafeFolderName(*name)) {
        auto marker = markerOf(cardpaths::projectFolder(*name));
        // A failed removal is ignored: the setting is emptied either way, and a marker alone does
        // not make a project unfinished.
        if (base::FileManager::defaultManager().fileExists(marker))
            (void)base::FileManager::defaultManager().removeItem(marker);
    }
    defaults.setString("", kSettingKey);
    defaults.synchronize();
}

void keep(std::string_view drawingID)
{
    if (!cardpaths::isSafeFolderName(drawingID))
        return;
    auto& files = base::FileManager::defaultManager();
    auto marker = markerOf(cardpaths::projectFolder(drawingID));
    if (files.fileExists(marker))
        (void)files.removeItem(marker);
    auto& defaults = base::UserDefaults::standard();
    // Saving project A while the setting names B leaves B's entry alone; an unset setting matches
    // no ID.
    if (defaults.stringForKey(kSettingKey) == std::string(drawingID)) {
        defaults.setString("", kSettingKey);
        defaults.synchronize();
    }
}

bool isMarked(const std::filesystem::path& project)
{
    std::error_code error;
    // A symbolic link is not followed, so one bearing the marker's name does not count. With the
    // error code passed in, a missing marker gives false instead of throwing.
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(markerOf(project), error));
}

}

} // namespace ornivel
