// Crash-safe replacement of a side folder.
#include "storage/CardSideFolder.h"

#include "storage/CardArchives.h"
#include "storage/CardProjectPaths.h"

#include "platform/base/Log.h"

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
    for (auto& [name, data] : contents.files) {
        if (auto written = m_files.write(data, staging / name); !written)
            return abandon(written);
    }
    if (auto written = m_files.write(contents.layerList, staging / std::string(cardpaths::kLayerListFileName)); !written)
        return abandon(written);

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
    if (hadSide)
        (void)m_files.remove(backup);
    return {};
}
