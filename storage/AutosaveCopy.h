#pragma once

#include "storage/CardSideSnapshot.h"
#include "storage/StorageFileOperations.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/Result.h"

#include <memory>
#include <optional>
#include <string>

// The autosave copy: one side in the "backup" folder of the drawings folder,
// written whole and swapped in like a side folder, with a small archive that
// names the project and the side it was taken from, so that taking it up
// after a crash puts it back over that side and nothing else.
namespace ornivel {
namespace autosavecopy {

inline constexpr const char* kInfoFileName = "autosaveInfo.plist";

struct Info {
    std::string drawingID;
    bool isFrontCardProject { true };
    // The side's layer list as it stood when the copy was taken (see
    // sideFingerprint): a side saved since then is newer than the copy.
    // Copies written before this was kept carry none and are always taken up.
    std::optional<std::string> sideFingerprint {};
    bool operator==(const Info&) const = default;
};

// Tells one written "layers.txt" of a side folder from any other: every save
// writes a new file and renames it into place, so its inode, time and size
// change even when its bytes do not. Empty when the side has no layer list.
std::string sideFingerprint(const std::filesystem::path& side);

// One pass of the copy (saveAutosave(toPath:withFlatImage:), always into
// autosaveFolderURL and with the flat picture): the side's layer list, its
// layers' files (archiveAutosaveLayers, each layer's attributes by
// archiveAutosaveLayerAttributes) and "flat.png", from a snapshot taken on the
// main thread, so no scheduleAutosaveLayerArchive waits for the views.
base::Result<void> write(const CardSideSnapshot&, const Info&, StorageFileOperations& = StorageFileOperations::system());

// The project and side of the copy in `folder` (the autosave folder by default).
std::optional<Info> readInfo(const StorageFileOperations& = StorageFileOperations::system());

// The project and side of the copy on disk when it was taken from another
// side than `drawingID`'s `isFrontCardProject` side. Such a copy is kept for
// its own side (that side's save failed, or it could not be put back at
// start): work on any other card or side neither writes over it nor removes it.
std::optional<Info> keptForAnotherSide(
    const std::string& drawingID, bool isFrontCardProject, const StorageFileOperations& = StorageFileOperations::system());

// Puts a complete copy back over the side it came from (that side's files
// replaced as a whole, the other side untouched) and removes it. Without a
// complete copy, or one that does not name its side, nothing changes. A copy
// older than the side's last save (the side was saved after it was taken,
// and the program ended before it was removed) is removed, not put back.
// True when a copy was put back.
bool restore(StorageFileOperations& = StorageFileOperations::system());

// restore() as the program starts: after the side saves and opens queued
// before it and the passes waiting on the writer queue, with neither running
// meanwhile, so no save of the side and no copy being written mixes its
// files with the ones put back.
bool restoreAtStart();

// Puts back a copy taken from `drawingID`'s `isFrontCardProject` side before
// that side is opened again (its save failed, or the start could not put it
// back): the side then opens with the edits the copy holds, instead of its
// last save and a copy its own autosave would write over. A copy of any other
// side is left alone. After the side saves and opens queued before it (a
// save of the side may still be being written) and the passes waiting on the
// writer queue; true
// when a copy was put back.
bool restoreBeforeOpening(const std::string& drawingID, bool isFrontCardProject);

// The serial queue every write and removal of the copy goes through, so two
// passes never work on the folder at once.
base::DispatchQueue& writerQueue();

// The record for a copy of a side taken now. Called on the thread that saves
// the side: what the side holds at this moment is what the copy is newer than.
Info infoFor(const std::string& drawingID, bool isFrontCardProject);

// Writes the copy on the writer queue, after every pass before it; a copy
// that cannot be written is logged (the side itself is untouched).
void writeInBackground(std::shared_ptr<const CardSideSnapshot>, Info);

// Writes the copy and returns once it is on the disk, after every pass
// still waiting on the writer queue.
void writeAndWait(const CardSideSnapshot&, const Info&);

// Removes the copy of `drawingID`'s side once the passes before have been
// written. A copy kept for another side stays; it is returned.
std::optional<Info> discard(const std::string& drawingID, bool isFrontCardProject);

// Removes the copy and what an interrupted copy left beside it.
void remove(StorageFileOperations& = StorageFileOperations::system());

}

} // namespace ornivel
