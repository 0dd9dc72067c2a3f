// Crash-safe replacement of a side folder.
#include "storage/CardSideFolder.h"

#include "storage/CardArchives.h"
#include "storage/CardProjectPaths.h"

#include "platform/base/Log.h"

namespace ornivel {

CardSideFolder::CardSideFolder(Path side, StorageFileOperations& files)
    : m_side(std::move(side))
    , m_files(files)
{
}

CardSideFolder::Path CardSideFolder::backupPath() const
{
    return cardpaths::withSuffix(m_side, cardpaths::kBackupSuffix);
}

CardSideFolder::Path CardSideFolder::stagingPath() const
{
    return cardpaths::withSuffix(m_side, cardpaths::kStagingSuffix);
}

bool CardSideFolder::isComplete(const Path& folder, const StorageFileOperations& files)
{
    auto data = files.read(folder / std::string(cardpaths::kLayerListFileName));
    return data && cardarchives::unarchiveLayerList(*data).ok();
}

void CardSideFolder::repair()
{
    auto backup = backupPath();
    auto staging = stagingPath();
    if (!isComplete(m_side, m_files)) {
        // The side is mid-write or gone: the old side waits in "_bak", or, on
        // a first save, a finished new side waits in "_new".
        for (auto& candidate : { backup, staging }) {
            if (!m_files.isDirectory(candidate) || !isComplete(candidate, m_files))
                continue;
            base::log("Restoring the interrupted side from " + candidate.filename().string());
            if (m_files.isDirectory(m_side) && !m_files.remove(m_side))
                return;
            if (!m_files.move(candidate, m_side))
                return;
            break;
        }
    }
    if (!isComplete(m_side, m_files))
        return;
    if (m_files.isDirectory(backup))
        (void)m_files.remove(backup);
    if (m_files.isDirectory(staging))
        (void)m_files.remove(staging);
}

base::Result<void> CardSideFolder::write(const CardSideFiles& contents)
{
    repair();
    auto staging = stagingPath();
    if (m_files.isDirectory(staging)) {
        if (auto removed = m_files.remove(staging); !removed)
            return removed;
    }
    auto abandon = [&](base::Result<void> failure) {
        (void)m_files.remove(staging);
        return failure;
    };
    if (auto created = m_files.createDirectory(staging); !created)
        return created;
    // Each file and then the folder's names reach the disk before the swap,
    // so a power cut after it finds the new side whole, as a kill would.
    auto writeDurably = [&](const base::Data& data, const Path& path) -> base::Result<void> {
        if (auto written = m_files.write(data, path); !written)
            return written;
        return m_files.synchronize(path);
    };
    for (auto& [name, data] : contents.files) {
        if (auto written = writeDurably(data, staging / name); !written)
            return abandon(written);
    }
    if (auto written = writeDurably(contents.layerList, staging / std::string(cardpaths::kLayerListFileName)); !written)
        return abandon(written);
    if (auto synced = m_files.synchronize(staging); !synced)
        return abandon(synced);

    auto backup = backupPath();
    bool hadSide = m_files.isDirectory(m_side);
    // Left by repair() only when neither it nor the side is complete.
    if (hadSide && m_files.isDirectory(backup)) {
        if (auto removed = m_files.remove(backup); !removed)
            return abandon(removed);
    }
    if (hadSide) {
        if (auto moved = m_files.move(m_side, backup); !moved)
            return abandon(moved);
    }
    if (auto moved = m_files.move(staging, m_side); !moved) {
        if (hadSide)
            (void)m_files.move(backup, m_side);
        return abandon(moved);
    }
    // The swap itself reaches the disk before the old side goes; a first
    // side may sit in a project folder made just now, whose name must last too.
    auto project = m_side.parent_path();
    auto synced = m_files.synchronize(project);
    if (synced && !hadSide)
        synced = m_files.synchronize(project.parent_path());
    if (!synced) {
        // The new side is in place; the old one stays beside it for repair().
        base::log("The saved side may not survive a power cut: " + synced.error().localizedDescription());
        return {};
    }
    if (hadSide)
        (void)m_files.remove(backup);
    return {};
}

} // namespace ornivel
