// Card storage's file operations on the real file system.
#include "storage/StorageFileOperations.h"

#include "platform/base/FileManager.h"

namespace ornivel {

// Passes card storage's file operations on to the default file manager, one call for each. Callers
// share the single instance made on the first call of system(), and an override can replace any
// operation. Failures of the reading and changing operations come back as results, which the
// caller must check before going on to its next step.
StorageFileOperations& StorageFileOperations::system()
{
    static StorageFileOperations operations;
    return operations;
}

bool StorageFileOperations::fileExists(const Path& path) const
{
    return base::FileManager::defaultManager().fileExists(path);
}

bool StorageFileOperations::isDirectory(const Path& path) const
{
    return base::FileManager::defaultManager().isDirectory(path);
}

// The own-file read limits are applied here, so callers of this interface cannot choose others.
base::Result<base::Data> StorageFileOperations::read(const Path& path) const
{
    return base::FileManager::defaultManager().contentsOfFile(path, base::FileReadLimits::ownFile());
}

base::Result<std::vector<std::string>> StorageFileOperations::contentsOfDirectory(const Path& path) const
{
    return base::FileManager::defaultManager().contentsOfDirectory(path);
}

base::Result<void> StorageFileOperations::createDirectory(const Path& path)
{
    return base::FileManager::defaultManager().createDirectory(path, true);
}

base::Result<void> StorageFileOperations::write(const base::Data& data, const Path& path)
{
    return base::FileManager::defaultManager().writeData(data, path, true);
}

base::Result<void> StorageFileOperations::move(const Path& from, const Path& to)
{
    return base::FileManager::defaultManager().moveItem(from, to);
}

base::Result<void> StorageFileOperations::remove(const Path& path)
{
    return base::FileManager::defaultManager().removeItem(path);
}

// A move or a newly created file changes its folder's names, so making it last takes a call for
// the folder besides the one for the file's data.
base::Result<void> StorageFileOperations::synchronize(const Path& path)
{
    return base::FileManager::defaultManager().synchronizeItem(path);
}

} // namespace ornivel
