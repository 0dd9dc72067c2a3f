#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace px {

// Counts the files at any depth below `directory` and adds up the sizes of
// everything there (folders too, at the size the file system reports for
// them). Both are 0 for a folder that cannot be read.
void subFileCount(int64_t& fileCount, int64_t& fileSize, const std::filesystem::path& directory);

// A byte count as people read it: "1022 bytes", "1.0 KB", "3.4 MB", "1.2 GB".
std::string stringWithFileSize(int64_t bytes);

}
