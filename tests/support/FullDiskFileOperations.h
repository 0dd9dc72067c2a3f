#pragma once

#include "storage/StorageFileOperations.h"

#include "platform/base/Error.h"

#include <cerrno>
#include <system_error>

using namespace ornivel;

// Card storage's file operations on a disk with no room left: reading,
// moving and removing work, every write and every new folder fails as the
// system reports a full disk. Switched off, it is the real file system.
class FullDiskFileOperations : public StorageFileOperations {
public:
    bool full { true };

    base::Result<void> createDirectory(const Path& path) override
    {
        if (full)
            return noSpace(path);
        return StorageFileOperations::createDirectory(path);
    }
    base::Result<void> write(const base::Data& data, const Path& path) override
    {
        if (full)
            return noSpace(path);
        return StorageFileOperations::write(data, path);
    }

    static std::string reason() { return std::error_code(ENOSPC, std::generic_category()).message(); }

private:
    static base::Error noSpace(const Path& path)
    {
        return base::Error::withDescription("NSCocoaErrorDomain", 640, "\u201C" + path.filename().string() + "\u201D: " + reason());
    }
};
