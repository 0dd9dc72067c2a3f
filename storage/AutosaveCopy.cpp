// Writing, taking up and removing the autosave copy.
#include "storage/AutosaveCopy.h"

#include "storage/CardArchives.h"
#include "storage/CardProjectPaths.h"
#include "storage/CardSideStore.h"
#include "storage/CardSideFolder.h"

#include "platform/base/Log.h"

#include <functional>

#include <sys/stat.h>

namespace ornivel {
namespace autosavecopy {

// Keeps a single copy of one card side on disk and puts it back over that side when asked. A
// snapshot and its Info go to the serial writer queue, where a copy kept for another side blocks
// the write; otherwise the files and the info archive are written as one folder. Putting back runs
// the other way: repair, check, compare fingerprints, read the files, write the side, then remove
// the copy. The functions that take a StorageFileOperations don't queue themselves, so their
// callers choose the queue.
base::DispatchQueue& writerQueue()
{
    static auto queue = base::DispatchQueue::create("ornivel.autosave");
    return *queue;
}

Info infoFor(const std::string& drawingID, bool isFrontCardProject)
{
    return { drawingID, isFrontCardProject, sideFingerprint(cardpaths::cardSideFolder(drawingID, isFrontCardProject)) };
}

namespace {

// On the writer queue. A copy kept for another side (its save failed) is the
// only record of that side's edits, so this side goes without a copy instead.
void writeLogged(const CardSideSnapshot& snapshot, const Info& info)
{
    if (auto kept = keptForAnotherSide(info.drawingID, info.isFrontCardProject)) {
        base::log("The autosave copy of " + kept->drawingID + " is kept for it; no copy of this card is written over it");
        return;
    }
    if (auto written = write(snapshot, info); !written)
        base::log("The autosave copy could not be written: " + written.error().localizedDescription());
}

}

void writeInBackground(std::shared_ptr<const CardSideSnapshot> snapshot, Info info)
{
    // The closure owns the snapshot and the info, because it runs after this call has returned.
    writerQueue().async([snapshot = std::move(snapshot), info = std::move(info)] { writeLogged(*snapshot, info); });
}

void writeAndWait(const CardSideSnapshot& snapshot, const Info& info)
{
    // Capturing by reference is enough here, since sync returns only after the block has run.
    writerQueue().sync([&] { writeLogged(snapshot, info); });
}

namespace {

// Runs `work` once the side saves and opens queued before it and the copy
// passes waiting on the writer queue are done, with neither running
// meanwhile: always the side queue before the writer queue, never the other
// way round.
bool afterQueuedSideAndCopyWork(const std::function<bool()>& work)
{
    bool result = false;
    // Neither queue may be the one this is called from: sync onto a serial queue from its own
    // block would wait for itself.
    cardsidestore::sideQueue().sync([&] { writerQueue().sync([&] { result = work(); }); });
    return result;
}

bool copyIsOf(const std::string& drawingID, bool isFrontCardProject)
{
    // Reads the info file, so it is called inside a block on the writer queue, where no pass is
    // replacing the folder.
    auto info = readInfo();
    return info && info->drawingID == drawingID && info->isFrontCardProject == isFrontCardProject;
}

}

bool restoreBeforeOpening(const std::string& drawingID, bool isFrontCardProject)
{
    bool ours = false;
    // This first look waits for the writer queue alone, so opening a side that has no copy doesn't
    // wait for the side queue.
    writerQueue().sync([&] { ours = copyIsOf(drawingID, isFrontCardProject); });
    // A save of the side may still be being written: the copy goes back after it.
    if (!ours)
        return false;
    // Ownership is tested again because the writer queue was let go after the first look, and
    // another pass may have replaced or removed the copy since.
    return afterQueuedSideAndCopyWork([&] { return copyIsOf(drawingID, isFrontCardProject) && restore(); });
}

bool restoreAtStart()
{
    return afterQueuedSideAndCopyWork([] { return restore(); });
}

std::optional<Info> discard(const std::string& drawingID, bool isFrontCardProject)
{
    std::optional<Info> kept;
    // The test and the removal share one block, so no queued write can put another side's copy in
    // place between them.
    writerQueue().sync([&] {
        kept = keptForAnotherSide(drawingID, isFrontCardProject);
        if (!kept)
            remove();
    });
    return kept;
}

base::Result<void> write(const CardSideSnapshot& snapshot, const Info& info, StorageFileOperations& files)
{
    auto sideFiles = snapshot.files(CardSideSnapshot::Purpose::Autosave);
    base::Dictionary dictionary;
    dictionary.set("drawingID", info.drawingID);
    dictionary.set("side", std::string(cardpaths::sideFolderName(info.isFrontCardProject)));
    // The fingerprint comes from the Info and isn't measured here: by the time this runs the side
    // may have been saved again, and a fresh value would make an older copy pass for a current
    // one.
    if (info.sideFingerprint)
        dictionary.set("sideFingerprint", *info.sideFingerprint);
    auto archived = cardarchives::archive(dictionary, false);
    if (!archived)
        return archived.error();
    // The info archive joins the same set of files as the layers, so the copy and the name of its
    // side are written together.
    sideFiles.add(kInfoFileName, std::move(*archived));
    return CardSideFolder(cardpaths::autosaveFolderURL(), files).write(sideFiles);
}

std::optional<Info> readInfo(const StorageFileOperations& files)
{
    auto data = files.read(cardpaths::autosaveFolderURL() / kInfoFileName);
    if (!data)
        return std::nullopt;
    auto root = cardarchives::unarchive(*data);
    if (!root)
        return std::nullopt;
    auto* drawingID = (*root)["drawingID"].string();
    auto* side = (*root)["side"].string();
    // The identifier becomes a path component in restore(), so it must be a single folder name,
    // and only the two side names that write() stores are accepted.
    if (!drawingID || !side || !cardpaths::isSafeFolderName(*drawingID) || (*side != "Front" && *side != "Back"))
        return std::nullopt;
    Info info { *drawingID, *side == "Front" };
    if (auto* fingerprint = (*root)["sideFingerprint"].string())
        info.sideFingerprint = *fingerprint;
    return info;
}

std::optional<Info> keptForAnotherSide(const std::string& drawingID, bool isFrontCardProject, const StorageFileOperations& files)
{
    auto info = readInfo(files);
    // With a copy of card A's front on disk, asking for A's front gives none, while asking for A's
    // back or for card B gives the copy's Info. Unreadable info also gives none.
    if (!info || (info->drawingID == drawingID && info->isFrontCardProject == isFrontCardProject))
        return std::nullopt;
    return info;
}

std::string sideFingerprint(const std::filesystem::path& side)
{
    struct stat status {};
    if (::stat((side / cardpaths::kLayerListFileName).c_str(), &status) != 0)
        return {};
    // Device 66, inode 131, a time of 1700000000 s and 5 ns and 420 bytes give
    // "66:131:1700000000.5:420". The nanoseconds aren't padded, so the text serves only to be
    // compared for equality.
    return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino) + ":"
        + std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec) + ":"
        + std::to_string(status.st_size);
}

bool restore(StorageFileOperations& files)
{
    auto folder = cardpaths::autosaveFolderURL();
    CardSideFolder copy(folder, files);
    // Repair comes before the completeness test, so what is judged is the folder as repair leaves
    // it.
    copy.repair();
    if (!CardSideFolder::isComplete(folder, files))
        return false;
    auto info = readInfo(files);
    if (!info) {
        base::log("The autosave copy does not name its project and side; it is kept as it is");
        return false;
    }
    auto side = cardpaths::cardSideFolder(info->drawingID, info->isFrontCardProject);
    // A save cut short is put right first, so the side compared is a whole one.
    CardSideFolder(side, files).repair();
    // A copy without a fingerprint skips this test and is put back.
    if (info->sideFingerprint && *info->sideFingerprint != sideFingerprint(side)) {
        base::log("The autosave copy of " + info->drawingID + "/" + side.filename().string()
            + " is older than the side's last save; it is removed, not put back");
        remove(files);
        return false;
    }
    auto names = files.contentsOfDirectory(folder);
    if (!names)
        return false;
    // All files are read into memory before the side is written, so one unreadable file ends the
    // restore with the copy kept and none of its files put back.
    CardSideFiles sideFiles;
    for (auto& name : *names) {
        // The info file describes the copy and has no place in the side folder.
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
    if (auto written = CardSideFolder(side, files).write(sideFiles); !written) {
        base::log("The autosave copy could not be put back: " + written.error().localizedDescription());
        return false;
    }
    // Removed only after the side is written, so a failed write leaves the copy for another try.
    // If the program ends just before this, the new layer list no longer matches a stored
    // fingerprint, and the next restore drops the copy.
    remove(files);
    return true;
}

void remove(StorageFileOperations& files)
{
    CardSideFolder copy(cardpaths::autosaveFolderURL(), files);
    // An interrupted write can leave the backup or staging folder without the main one, so each is
    // looked for separately.
    for (auto& path : { copy.path(), copy.backupPath(), copy.stagingPath() }) {
        if (files.isDirectory(path))
            (void)files.remove(path);
    }
}

}

} // namespace ornivel
