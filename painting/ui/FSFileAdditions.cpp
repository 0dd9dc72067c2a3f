// File counts and sizes below a folder, and sizes as text.
#include "painting/ui/FSFileAdditions.h"

#include "platform/base/FileManager.h"
#include "platform/base/NumberFormat.h"

namespace px {

// Totals a folder's subtree and turns byte counts into short text; an entry whose attributes
// cannot be read is skipped and adds to neither total.
void subFileCount(int64_t& fileCount, int64_t& fileSize, const std::filesystem::path& directory)
{
    fileCount = 0;
    fileSize = 0;
    auto& files = base::FileManager::defaultManager();
    auto paths = files.subpathsOfDirectory(directory);
    if (!paths)
        return;
    for (auto& relative : *paths) {
        auto attributes = files.attributesOfItem(directory / relative);
        if (!attributes)
            continue;
        fileSize += static_cast<int64_t>(attributes->size);
        if (!attributes->isDirectory)
            ++fileCount;
    }
}

// Each unit gives way shortly before 1024 is reached: 1023 bytes is 0.999 of a kilobyte and reads
// "1.0 KB", and 1047552 bytes, exactly 1023 KB, reads "1.0 MB".
std::string stringWithFileSize(int64_t bytes)
{
    if (bytes <= 1022)
        return base::format("%ld bytes", static_cast<long>(bytes));
    float kilobytes = static_cast<float>(bytes) / 1024.0f;
    if (kilobytes < 1023)
        return base::format("%1.1f KB", static_cast<double>(kilobytes));
    float megabytes = kilobytes / 1024.0f;
    if (megabytes < 1023)
        return base::format("%1.1f MB", static_cast<double>(megabytes));
    return base::format("%1.1f GB", static_cast<double>(megabytes / 1024.0f));
}

}
