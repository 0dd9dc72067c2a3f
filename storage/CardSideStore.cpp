// Saving, opening, reading and removing one card side's folder.
#include "storage/CardSideStore.h"

#include "storage/CardProjectPaths.h"
#include "storage/CardSideFolder.h"

#include "platform/base/FileManager.h"
#include "platform/base/Log.h"

namespace ornivel {
namespace cardsidestore {

// Works on one stored card side through free functions that take and give values, building the
// folder path from the project ID and side once isSafeFolderName has accepted the ID. Saving
// encodes a snapshot and lets CardSideFolder swap it in, while opening repairs the folder before
// reading it. The preview write and the single-layer read go directly to one file instead. None of
// these functions queues itself, so callers get their order by running them on sideQueue.
base::Result<void> save(const CardSideSnapshot& snapshot, std::string_view drawingID, bool isFront, StorageFileOperations& files)
{
    if (!cardpaths::isSafeFolderName(drawingID)) {
        base::log("The card side has no project folder name; nothing was saved");
        return base::Error::withDescription("Ornivel", 1, "The card has no project folder to be saved in.");
    }
    auto side = cardpaths::cardSideFolder(drawingID, isFront);
    auto written = CardSideFolder(side, files).write(snapshot.files(CardSideSnapshot::Purpose::Save, side));
    if (!written)
        base::log("The card side could not be saved: " + written.error().localizedDescription());
    return written;
}

// An empty optional means only that the folder name was refused; damaged items show up in the
// returned contents as skipped.
std::optional<CardSideContents> open(std::string_view drawingID, bool isFront)
{
    if (!cardpaths::isSafeFolderName(drawingID))
        return std::nullopt;
    auto side = cardpaths::cardSideFolder(drawingID, isFront);
    // An interrupted save left a side without its list: put the complete one back first.
    CardSideFolder(side).repair();
    return cardside::read(side);
}

std::optional<LayerAttributes> layerAttributes(std::string_view drawingID, bool isFront, std::string_view layerID)
{
    // Both names become parts of the path, so both are checked before it is built.
    if (!cardpaths::isSafeFolderName(drawingID) || !cardpaths::isSafeFolderName(layerID))
        return std::nullopt;
    auto path = cardpaths::cardSideFolder(drawingID, isFront) / std::string(layerID);
    // The read is bounded by the record file limit. A file that cannot be read and one that does
    // not decode both end as an empty optional.
    auto data = base::FileManager::defaultManager().contentsOfFile(path, base::FileReadLimits::ownFile(base::FileReadLimits::kRecordFile));
    if (!data)
        return std::nullopt;
    auto attributes = LayerAttributes::fromArchivedData(*data);
    if (!attributes)
        return std::nullopt;
    return std::move(*attributes);
}

void writeFlatImage(const gfx::Image& flatImage, std::string_view drawingID, bool isFront)
{
    if (!cardpaths::isSafeFolderName(drawingID))
        return;
    auto png = flatImage ? flatImage.pngData() : base::Data {};
    // Returning here leaves an earlier preview in place when there is no picture or it cannot be
    // encoded.
    if (png.empty())
        return;
    auto side = cardpaths::cardSideFolder(drawingID, isFront);
    auto& manager = base::FileManager::defaultManager();
    (void)manager.createDirectory(side, true);
    (void)manager.writeData(png, side / std::string(cardpaths::kFlatImageFileName), true);
}

void remove(std::string_view drawingID, bool isFront)
{
    if (!cardpaths::isSafeFolderName(drawingID))
        return;
    (void)base::FileManager::defaultManager().removeItem(cardpaths::cardSideFolder(drawingID, isFront));
}

base::DispatchQueue& sideQueue()
{
    // Created on the first call and shared from then on; initialising a local static is
    // thread-safe.
    static auto queue = base::DispatchQueue::create("ornivel.cardside");
    return *queue;
}

void afterQueuedSideWork(std::function<void()> onMain)
{
    // Two hops: the block waits its turn behind earlier side work, then posts to the main queue.
    // Side work queued after this call may therefore already have run when onMain does. The lambda
    // is mutable so that onMain can be moved on.
    sideQueue().async([onMain = std::move(onMain)]() mutable { base::DispatchQueue::main().async(std::move(onMain)); });
}

}

} // namespace ornivel
