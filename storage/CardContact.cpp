// Reading and writing the vCard kept in a card's project folder.
#include "storage/CardContact.h"

#include "storage/CardProjectPaths.h"

#include "platform/base/FileManager.h"

namespace ornivel {
namespace cardcontact {

// Reads and writes one vCard file in a card's project folder, refusing identifiers that aren't a
// single folder name before any path is built.
std::optional<std::string> read(std::string_view drawingID)
{
    if (!cardpaths::isSafeFolderName(drawingID))
        return std::nullopt;
    auto path = cardpaths::projectFolder(drawingID) / std::string(kFileName);
    auto data = base::FileManager::defaultManager().contentsOfFile(path, base::FileReadLimits::ownFile(base::FileReadLimits::kRecordFile));
    // An empty file counts as no contact, the same as a missing or unreadable one.
    if (!data || data->empty())
        return std::nullopt;
    return std::string(data->begin(), data->end());
}

base::Result<void> write(std::string_view drawingID, std::string_view vCard)
{
    if (!cardpaths::isSafeFolderName(drawingID))
        return base::Error::withDescription("Ornivel", 1, "The card has no project folder to keep its contact in.");
    auto& files = base::FileManager::defaultManager();
    auto project = cardpaths::projectFolder(drawingID);
    // The folder must exist before the file can be written; if it can't be made, that error is
    // returned and no file is written.
    if (auto made = files.createDirectory(project, true); !made)
        return made;
    return files.writeString(vCard, project / std::string(kFileName));
}

}

} // namespace ornivel
