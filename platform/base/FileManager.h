#pragma once

#include "platform/base/Date.h"
#include "platform/base/Result.h"
#include "platform/base/Value.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace base {

struct FileAttributes {
    uint64_t size { 0 };
    Date modificationDate;
    Date creationDate;
    bool isDirectory { false };
    bool isRegularFile { false };
};

// How much of a file a read takes, and whether it follows a link to it.
// Files come from outside: a read takes only regular files (never a FIFO, a
// device or a folder), never blocks on opening, and refuses more than
// `maximumSize` bytes rather than holding them.
struct FileReadLimits {
    // Pictures, documents, packages.
    static constexpr uint64_t kLargeFile = 256ull * 1024 * 1024;
    // Records, archives, lists and settings: a few kilobytes when sound.
    static constexpr uint64_t kRecordFile = 16ull * 1024 * 1024;

    uint64_t maximumSize { kLargeFile };
    // A file the program writes itself is never a link: one found in its
    // place (pointing out of the home, or at a device) is not followed.
    bool followsSymbolicLinks { true };

    static FileReadLimits record() { return { kRecordFile, true }; }
    // A file of a card project: written only by the program, never a link.
    static FileReadLimits ownFile(uint64_t maximumSize = kLargeFile) { return { maximumSize, false }; }
};

// File system operations with NSFileManager's meaning. Failures come back as
// errors in kCocoaErrorDomain (with the system's message); nothing throws.
class FileManager {
public:
    using Path = std::filesystem::path;

    static FileManager& defaultManager();

    bool fileExists(const Path&) const;
    bool isDirectory(const Path&) const;
    Result<void> createDirectory(const Path&, bool withIntermediateDirectories = true) const;
    // Fails when the destination exists, as NSFileManager does.
    Result<void> moveItem(const Path& from, const Path& to) const;
    // Copies a file or a whole folder; fails when the destination exists.
    Result<void> copyItem(const Path& from, const Path& to) const;
    // Removes a file or a whole folder.
    Result<void> removeItem(const Path&) const;
    // Entry names (not paths), hidden ones included, sorted by name.
    Result<std::vector<std::string>> contentsOfDirectory(const Path&) const;
    // Every path below the folder, relative to it, depth first.
    Result<std::vector<Path>> subpathsOfDirectory(const Path&) const;
    Result<FileAttributes> attributesOfItem(const Path&) const;

    // The whole file, within `limits`; anything else is an error that says why.
    Result<Data> contentsOfFile(const Path&, FileReadLimits limits = {}) const;
    // Atomic: the data goes to a temporary file in the same folder, which is
    // then renamed over the destination, so readers see the old or the new file.
    Result<void> writeData(const Data&, const Path&, bool atomically = true) const;
    Result<void> writeString(std::string_view, const Path&, bool atomically = true) const;
    // Waits until the file's data, or the folder's list of names, is on the
    // disk (fsync): what a power cut may not take back.
    Result<void> synchronizeItem(const Path&) const;

    // The app's folders (created on first use):
    // $ORNIVEL_HOME/Documents, else $XDG_DATA_HOME/ornivel/Documents (~/.local/share/ornivel/Documents).
    Path documentsDirectory() const;
    // $ORNIVEL_HOME/Application Support, else $XDG_DATA_HOME/ornivel/Application Support.
    Path applicationSupportDirectory() const;
    // $ORNIVEL_HOME/Caches, else $XDG_CACHE_HOME/ornivel (~/.cache/ornivel).
    Path cachesDirectory() const;
    // $ORNIVEL_HOME/tmp, else $XDG_CACHE_HOME/ornivel/tmp.
    Path temporaryDirectory() const;
    // $ORNIVEL_HOME/config/ornivel, else $XDG_CONFIG_HOME/ornivel (~/.config/ornivel),
    // so a separate home never reads or writes the user's settings.
    Path configDirectory() const;
};

}
