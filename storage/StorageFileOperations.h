#pragma once

#include "platform/base/Result.h"
#include "platform/base/Value.h"

#include <filesystem>
#include <string>
#include <vector>

// The file operations a card side is written and repaired with. Writers go
// through this interface so that tests can stop a save after any one of its
// operations, as a crash or a full disk would.
namespace ornivel {

class StorageFileOperations {
public:
    using Path = std::filesystem::path;

    virtual ~StorageFileOperations() = default;

    // The file system itself (base::FileManager).
    static StorageFileOperations& system();

    virtual bool fileExists(const Path&) const;
    virtual bool isDirectory(const Path&) const;
    virtual base::Result<base::Data> read(const Path&) const;
    virtual base::Result<std::vector<std::string>> contentsOfDirectory(const Path&) const;

    // The operations that change the disk.
    virtual base::Result<void> createDirectory(const Path&);
    // Atomic: readers see the old file or the whole new one.
    virtual base::Result<void> write(const base::Data&, const Path&);
    virtual base::Result<void> move(const Path& from, const Path& to);
    virtual base::Result<void> remove(const Path&);
    // Puts a file's data, or a folder's names, on the disk (fsync), so that
    // a power cut does not take back what came before.
    virtual base::Result<void> synchronize(const Path&);
};

} // namespace ornivel
