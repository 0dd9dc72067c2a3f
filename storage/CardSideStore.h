#pragma once

#include "storage/CardSideReader.h"
#include "storage/CardSideSnapshot.h"
#include "storage/LayerAttributes.h"
#include "storage/StorageFileOperations.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/Result.h"
#include "platform/gfx/Image.h"

#include <filesystem>
#include <optional>
#include <functional>
#include <string_view>

// The operations on one card side's folder, named by its project and side:
// saving a snapshot, opening what is stored, single reads and writes. They
// take and give values only; the editor turns its views into a snapshot and
// what is read back into views.
namespace ornivel {
namespace cardsidestore {

// Writes the snapshot as the side's new contents: written whole beside the
// old side and swapped in, so a crash at any point leaves one complete side.
// A project without a usable folder name, or a disk that refuses a write,
// gives an error and leaves the stored side as it was.
base::Result<void> save(const CardSideSnapshot&, std::string_view drawingID, bool isFront,
    StorageFileOperations& = StorageFileOperations::system());

// The stored side, after putting back a complete side that an interrupted
// save left beside it; none for a project without a usable folder name.
std::optional<CardSideContents> open(std::string_view drawingID, bool isFront);

// The attribute archive of one layer of the stored side, when it is there
// and reads.
std::optional<LayerAttributes> layerAttributes(std::string_view drawingID, bool isFront, std::string_view layerID);

// Writes the side's flat preview ("flat.png") alone, creating the side
// folder when needed; nothing without a picture. A failed write is ignored:
// the preview is made again by the next save.
void writeFlatImage(const gfx::Image&, std::string_view drawingID, bool isFront);

// Removes the side's folder.
void remove(std::string_view drawingID, bool isFront);

// The serial queue the editor saves and opens sides on, off the main thread:
// one queue for every editor, so a side opened after a save of it reads what
// that save wrote.
base::DispatchQueue& sideQueue();

// Runs `onMain` on the main thread once everything queued on the side queue
// before this call has run.
void afterQueuedSideWork(std::function<void()> onMain);

}

} // namespace ornivel
