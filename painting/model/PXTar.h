#pragma once

#include "painting/model/Forward.h"
#include "painting/model/PXError.h"

#include <array>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace px {

// A package's content: entry name to the provider of its bytes.
using PXPackageContents = std::map<std::string, std::shared_ptr<PXDataProvider>>;
using PXTarEntries = std::map<std::string, PXBytes>;

// Version 7 tar archives of a painting package: 512-byte headers without
// format magic, entries padded to 512 bytes, two zero blocks at the end.
// The reader takes outside files, so it checks every header, name and count.
class PXTar {
public:
    static constexpr size_t kBlockSize = 512;
    static constexpr size_t kMaximumNameLength = 99;
    static constexpr const char* kErrorDomain = "PXTar";

    using Header = std::array<uint8_t, kBlockSize>;

    // False when the name or size cannot be held by the header fields.
    static bool prepareHeader(Header&, std::string_view filename, uint64_t size, uint64_t time);
    static bool writeFile(const PXBytes&, std::ostream&, std::string_view name, uint64_t time);
    // Entries named in `order` come first, in its order, then the rest of
    // `files`. An entry without bytes is taken from the file of its name in
    // `baseURL`, and skipped when that cannot be read. False on a short write
    // or an entry the header cannot describe.
    static bool writeTarToStream(std::ostream&, const PXPackageContents* files,
        const std::filesystem::path& baseURL, const std::vector<std::string>* order);
    static bool writeTarToFile(const std::filesystem::path& file, const PXPackageContents* files,
        const std::filesystem::path& baseURL, const std::vector<std::string>* order);

    // Reads one block and, when it names an entry, that entry's bytes.
    // `remaining` bounds the bytes the stream can still give.
    static bool readEntryFrom(std::istream&, PXTarEntries& into, PXError* error,
        uint64_t remaining = UINT64_MAX);
    static std::optional<PXTarEntries> readTar(const std::filesystem::path&, PXError* error);
    static std::optional<PXTarEntries> readTar(std::istream&, uint64_t length, PXError* error);
    static std::optional<PXBytes> readEntry(std::string_view name, const std::filesystem::path& tar);

    // The name rule of the reader: no absolute path and no ".." component.
    static bool isSafeEntryName(std::string_view);
};

}
