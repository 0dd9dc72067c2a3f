#pragma once

#include "storage/CardSideFiles.h"
#include "storage/StorageFileOperations.h"

#include "platform/base/Result.h"

#include <filesystem>

// Writes and repairs one side folder (or the autosave copy) so that at every
// moment the disk holds the complete old side or the complete new one.
//
// A new side is written whole into "<side>_new"; only then is the old side
// moved to "<side>_bak", the new one moved into place and the old one removed.
// After an interruption, repair() finds a complete side among the three.
namespace ornivel {

class CardSideFolder {
public:
    using Path = std::filesystem::path;

    explicit CardSideFolder(Path side, StorageFileOperations& = StorageFileOperations::system());

    const Path& path() const { return m_side; }
    Path backupPath() const;
    Path stagingPath() const;

    // True when the folder holds a "layers.txt" that reads as a layer list.
    static bool isComplete(const Path& folder, const StorageFileOperations&);

    // Puts a complete side in place after an interrupted write and clears the
    // leftovers: keeps the side when it is complete, else takes the "_bak"
    // copy, else a complete "_new" one. A side with nothing complete to put
    // back is left as it is, never deleted.
    void repair();

    // Replaces the side with the given files. On failure the previous side
    // stays (or is put back by the next repair()).
    base::Result<void> write(const CardSideFiles&);

private:
    Path m_side;
    StorageFileOperations& m_files;
};

} // namespace ornivel
