// Writing, taking up and removing the autosave copy.
#include "storage/AutosaveCopy.h"

#include "storage/CardArchives.h"
#include "storage/CardProjectPaths.h"
#include "storage/CardSideFolder.h"

#include "platform/base/Log.h"

namespace autosavecopy {

base::DispatchQueue& writerQueue()
{
    static auto queue = base::DispatchQueue::create("ornivel.autosave");
    return *queue;
}

base::Result<void> write(const CardSideSnapshot& snapshot, const Info& info, StorageFileOperations& files)
{
    auto sideFiles = snapshot.files(CardSideSnapshot::Purpose::Autosave);
    base::Dictionary dictionary;
    dictionary.set("drawingID", info.drawingID);
    dictionary.set("side", std::string(cardpaths::sideFolderName(info.isFrontCardProject)));
    auto archived = cardarchives::archive(dictionary, false);
    if (!archived)
        return archived.error();
    sideFiles.add(kInfoFileName, std::move(*archived));
    return CardSideFolder(cardpaths::autosaveFolder(), files).write(sideFiles);
}

std::optional<Info> readInfo(const StorageFileOperations& files)
{
    auto data = files.read(cardpaths::autosaveFolder() / kInfoFileName);
    if (!data)
        return std::nullopt;
    auto root = cardarchives::unarchive(*data);
    if (!root)
        return std::nullopt;
    auto* drawingID = (*root)["drawingID"].string();
    auto* side = (*root)["side"].string();
    if (!drawingID || !side || !cardpaths::isSafeFolderName(*drawingID) || (*side != "Front" && *side != "Back"))
        return std::nullopt;
    return Info { *drawingID, *side == "Front" };
}

bool restore(StorageFileOperations& files)
{
    auto folder = cardpaths::autosaveFolder();
    CardSideFolder copy(folder, files);
    copy.repair();
    if (!CardSideFolder::isComplete(folder, files))
        return false;
    auto info = readInfo(files);
    if (!info) {
        base::log("The autosave copy does not name its project and side; it is kept as it is");
        return false;
    }
    auto names = files.contentsOfDirectory(folder);
    if (!names)
        return false;
    CardSideFiles sideFiles;
    for (auto& name : *names) {
        if (name == kInfoFileName)
            continue;
        auto data = files.read(folder / name);
        if (!data) {
            base::log("The autosave copy can't be read: " + data.error().localizedDescription());
            return false;
        }
        if (name == cardpaths::kLayerListFileName)
            sideFiles.layerList = std::move(*data);
        else
            sideFiles.add(name, std::move(*data));
    }
    auto side = cardpaths::cardSideFolder(info->drawingID, info->isFrontCardProject);
    if (auto written = CardSideFolder(side, files).write(sideFiles); !written) {
        base::log("The autosave copy could not be put back: " + written.error().localizedDescription());
        return false;
    }
    remove(files);
    return true;
}

void remove(StorageFileOperations& files)
{
    CardSideFolder copy(cardpaths::autosaveFolder(), files);
    for (auto& path : { copy.path(), copy.backupPath(), copy.stagingPath() }) {
        if (files.isDirectory(path))
            (void)files.remove(path);
    }
}

}
