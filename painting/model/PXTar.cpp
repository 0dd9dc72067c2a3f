// Reads and writes the version 7 tar archives of painting packages, refusing unsafe entry names.
#include "painting/model/PXTar.h"

#include "painting/model/PXDataProvider.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>
#include <set>

namespace px {

namespace {

// Converts between named byte buffers and a flat sequence of 512-byte blocks. Writing builds a
// header, appends the bytes and pads them to a block boundary, entry after entry, then adds the
// end blocks. Reading goes block by block until the given length is used up, checking each header
// against its checksum and the bytes still left before storing an entry. Both directions share the
// field offsets, the checksum and the padding rule, so these must change together.
constexpr size_t kChecksumOffset = 148;
constexpr size_t kChecksumLength = 8;
constexpr size_t kSizeOffset = 124;
constexpr size_t kSizeLength = 12;
// Eleven octal digits: the largest size the field holds.
constexpr uint64_t kSizeLimit = 077777777777ULL;

uint32_t headerSum(const PXTar::Header& header)
{
    uint32_t sum = 256; // the checksum field counted as eight spaces
    for (size_t i = 0; i < header.size(); ++i) {
        if (i < kChecksumOffset || i >= kChecksumOffset + kChecksumLength)
            sum += header[i];
    }
    return sum;
}

// An octal number within a field: leading blanks skipped, digits up to the
// field's end, the first non-digit or `maximumDigits`.
std::optional<uint64_t> readOctal(const PXTar::Header& header, size_t offset, size_t length, size_t maximumDigits)
{
    size_t i = offset;
    size_t end = offset + length;
    while (i < end && (header[i] == ' ' || header[i] == '\t'))
        ++i;
    uint64_t value = 0;
    size_t digits = 0;
    // The digit limit also rules out overflow: eleven octal digits need at most 33 bits of the 64.
    while (i < end && digits < maximumDigits && header[i] >= '0' && header[i] <= '7') {
        value = value * 8 + (header[i] - '0');
        ++i;
        ++digits;
    }
    // A field without digits is reported apart from a stored zero, so each caller decides what it
    // means.
    if (digits == 0)
        return std::nullopt;
    return value;
}

// The first run of non-blank characters of the name field.
std::string readName(const PXTar::Header& header)
{
    size_t i = 0;
    while (i < 100 && header[i] != 0 && std::isspace(header[i]))
        ++i;
    std::string name;
    while (i < 100 && header[i] != 0 && !std::isspace(header[i]))
        name.push_back(static_cast<char>(header[i++]));
    return name;
}

PXError tarError(std::string message)
{
    return { PXTar::kErrorDomain, 1, { { "message", std::move(message) } } };
}

bool fail(PXError* error, std::string message)
{
    if (error)
        *error = tarError(std::move(message));
    return false;
}

// 700 bytes leave 188 in their last block and need 324 more; an exact multiple of 512, including
// 0, needs none.
uint64_t paddingFor(uint64_t size)
{
    uint64_t rest = size % PXTar::kBlockSize;
    return rest == 0 ? 0 : PXTar::kBlockSize - rest;
}

bool readExactly(std::istream& in, uint8_t* buffer, size_t count)
{
    in.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(count));
    return static_cast<size_t>(in.gcount()) == count;
}

bool writeAll(std::ostream& out, const uint8_t* bytes, size_t count)
{
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(count));
    return static_cast<bool>(out);
}

}

bool PXTar::isSafeEntryName(std::string_view name)
{
    if (name.empty() || name.front() == '/')
        return false;
    // One trailing slash is dropped before the checks, so "layers/" passes and "../" is still
    // refused as "..". Any other slash or backslash fails, which limits entries to a single level:
    // "a/b" is refused.
    std::string_view inner = name.back() == '/' ? name.substr(0, name.size() - 1) : name;
    if (inner.empty() || inner.find('/') != std::string_view::npos || inner.find('\\') != std::string_view::npos)
        return false;
    return inner != "." && inner != "..";
}

bool PXTar::prepareHeader(Header& header, std::string_view filename, uint64_t size, uint64_t time)
{
    header.fill(0);
    // At most 99 name bytes go into the 100-byte field, so the zero fill leaves a terminator. The
    // size limit serves the time as well, since both fields hold eleven octal digits.
    if (filename.size() > kMaximumNameLength || size > kSizeLimit || time > kSizeLimit)
        return false;
    std::memcpy(header.data(), filename.data(), filename.size());
    auto field = [&](size_t offset, const char* format, unsigned long long value) {
        std::snprintf(reinterpret_cast<char*>(header.data() + offset), 12, format, value);
    };
    field(100, "%llo", 0644);
    field(108, "%llo", 0);
    field(116, "%llo", 0);
    field(kSizeOffset, "%llo", size);
    field(136, "%llo", time);
    // The sum covers all the other fields, so it has to be taken after the last of them is
    // written.
    uint32_t sum = headerSum(header);
    char checksum[kChecksumLength + 1];
    // Six digits, a NUL and a space fill the eight bytes; the ninth byte of the buffer takes
    // snprintf's own terminator, which is not copied. The largest possible sum is 256 + 504 * 255
    // = 128776, or 373410 in octal, so six digits suffice.
    std::snprintf(checksum, sizeof(checksum), "%06o%c ", sum & 0777777u, 0);
    std::memcpy(header.data() + kChecksumOffset, checksum, kChecksumLength);
    return true;
}

bool PXTar::writeFile(const PXBytes& bytes, std::ostream& out, std::string_view name, uint64_t time)
{
    Header header;
    if (!prepareHeader(header, name, bytes.size(), time))
        return false;
    if (!writeAll(out, header.data(), header.size()) || !writeAll(out, bytes.data(), bytes.size()))
        return false;
    static const std::array<uint8_t, kBlockSize> zeros {};
    // A 700-byte entry thus takes 512 + 700 + 324 = 1536 bytes, three whole blocks, and the next
    // header starts on a boundary.
    return writeAll(out, zeros.data(), paddingFor(bytes.size()));
}

bool PXTar::writeTarToStream(std::ostream& out, const PXPackageContents* files,
    const std::filesystem::path& baseURL, const std::vector<std::string>* order)
{
    auto now = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    uint64_t time = now < 0 ? 0 : static_cast<uint64_t>(now);
    bool ok = true;

    auto writeNamed = [&](const std::string& name) {
        std::optional<PXBytes> bytes;
        if (files) {
            auto found = files->find(name);
            if (found != files->end() && found->second) {
                auto provided = found->second->data();
                if (provided.hasBytes())
                    bytes = std::move(provided.bytes);
            }
        }
        if (!bytes)
            bytes = PXReadFile(baseURL / name);
        if (!bytes)
            return;
        // writeFile stands before `&& ok` so that it still runs after an earlier entry has failed;
        // one entry the header cannot describe does not stop the rest.
        ok = writeFile(*bytes, out, name, time) && ok;
    };

    std::set<std::string> ordered;
    if (order) {
        for (auto& name : *order) {
            // A name listed twice in `order` is written once, at its first position.
            if (ordered.insert(name).second)
                writeNamed(name);
        }
    }
    if (files) {
        for (auto& [name, provider] : *files) {
            if (!ordered.contains(name))
                writeNamed(name);
        }
    }
    static const std::array<uint8_t, 2 * kBlockSize> end {};
    return writeAll(out, end.data(), end.size()) && ok;
}

bool PXTar::writeTarToFile(const std::filesystem::path& file, const PXPackageContents* files,
    const std::filesystem::path& baseURL, const std::vector<std::string>* order)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    bool ok = writeTarToStream(out, files, baseURL, order);
    // Closing flushes buffered bytes, so a write error that appears only then is still caught by
    // the stream test below.
    out.close();
    return ok && static_cast<bool>(out);
}

bool PXTar::readEntryFrom(std::istream& in, PXTarEntries& into, PXError* error, uint64_t remaining)
{
    Header header;
    if (remaining < kBlockSize || !readExactly(in, header.data(), header.size()))
        return fail(error, "Truncated header");
    remaining -= kBlockSize;

    std::string name = readName(header);
    // A block with an empty name field counts as success without an entry. This is how the zero
    // blocks at the end are passed over.
    if (name.empty())
        return true;

    auto stored = readOctal(header, kChecksumOffset, kChecksumLength, 6);
    // A match is required before the size field is used, so a damaged header cannot steer how much
    // is read.
    if (!stored || *stored != headerSum(header))
        return fail(error, "");
    if (!isSafeEntryName(name))
        return fail(error, "Unsafe entry name");

    uint64_t size = readOctal(header, kSizeOffset, kSizeLength, 11).value_or(0);
    // Checked before the buffer is allocated: a header claiming 1 GiB in a 2 KiB archive fails
    // here instead of reserving the memory. With the default `remaining` the bound has no effect.
    if (size > remaining)
        return fail(error, "Entry extends beyond the archive");
    PXBytes bytes(size);
    if (!readExactly(in, bytes.data(), bytes.size()))
        return fail(error, "Truncated entry");
    remaining -= size;

    // The last entry may end the archive without its padding, so no more is skipped than the
    // length still allows.
    uint64_t padding = std::min(paddingFor(size), remaining);
    in.ignore(static_cast<std::streamsize>(padding));
    if (static_cast<uint64_t>(in.gcount()) != padding)
        return fail(error, "Truncated entry");
    // When a name occurs more than once, the later entry replaces the earlier one.
    into[name] = std::move(bytes);
    return true;
}

std::optional<PXTarEntries> PXTar::readTar(std::istream& in, uint64_t length, PXError* error)
{
    PXTarEntries entries;
    uint64_t consumed = 0;
    while (consumed < length) {
        auto before = in.tellg();
        if (!readEntryFrom(in, entries, error, length - consumed))
            return std::nullopt;
        auto after = in.tellg();
        // The position must advance on every pass. A stream that cannot report its position, or
        // does not move, would otherwise corrupt `consumed` or loop forever.
        if (before < 0 || after <= before) {
            fail(error, "Unreadable archive");
            return std::nullopt;
        }
        consumed += static_cast<uint64_t>(after - before);
    }
    if (error)
        *error = {};
    return entries;
}

std::optional<PXTarEntries> PXTar::readTar(const std::filesystem::path& path, PXError* error)
{
    std::error_code sizeError;
    auto length = std::filesystem::file_size(path, sizeError);
    std::ifstream in(path, std::ios::binary);
    if (sizeError || !in)
        return std::nullopt;
    return readTar(in, length, error);
}

std::optional<PXBytes> PXTar::readEntry(std::string_view name, const std::filesystem::path& tar)
{
    // The whole archive is read and checked to get one entry, so damage in any other entry also
    // gives nullopt.
    auto entries = readTar(tar, nullptr);
    if (!entries)
        return std::nullopt;
    auto found = entries->find(std::string(name));
    if (found == entries->end())
        return std::nullopt;
    return found->second;
}

}
