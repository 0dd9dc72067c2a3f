// File operations, with reads of outside files bounded in size and taken from regular files only.
#include "platform/base/FileManager.h"

#include "platform/base/XdgDirectories.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace base {

namespace fs = std::filesystem;

namespace {

// Wraps std::filesystem and POSIX calls so that failed operations return an Error in the Cocoa
// domain, with the path and, for system failures, the underlying code in its user info. Moving,
// copying and removing first check existence with fileExists(), which looks at a link rather than
// its target. Reading checks and reads through one open descriptor, and atomic writing goes
// through a temporary file and a rename. The folder getters choose a base from the environment and
// try to create the folder before returning its path.
Error fileError(int64_t code, const fs::path& path, const std::error_code& cause)
{
    Dictionary info;
    info.set(Error::kLocalizedDescriptionKey, "\u201C" + path.filename().string() + "\u201D: " + cause.message());
    info.set("NSFilePath", path.string());
    info.set("NSUnderlyingError", Dictionary { { "domain", kPOSIXErrorDomain }, { "code", static_cast<int64_t>(cause.value()) } });
    return Error(kCocoaErrorDomain, code, std::move(info));
}

// An error whose reason is no system error: "“name” is not a regular file".
Error fileError(int64_t code, const fs::path& path, const std::string& reason)
{
    Dictionary info;
    info.set(Error::kLocalizedDescriptionKey, "\u201C" + path.filename().string() + "\u201D " + reason);
    info.set("NSFilePath", path.string());
    return Error(kCocoaErrorDomain, code, std::move(info));
}

// Takes errno by value, so library calls made while the message is built cannot change the
// reported cause.
Error fileError(int64_t code, const fs::path& path, int errnoValue)
{
    return fileError(code, path, std::error_code(errnoValue, std::generic_category()));
}

// Singles out a missing file, so callers can tell "not there" from other read failures.
int64_t readCode(const std::error_code& error)
{
    return error == std::errc::no_such_file_or_directory ? FileNoSuchFileError : FileReadUnknownError;
}

std::optional<fs::path> environmentPath(const char* name)
{
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset; an empty base would otherwise give the
    // relative path "Documents" in the working directory.
    if (!value || !*value)
        return std::nullopt;
    return fs::path(value);
}

// The user's data and cache folders; without a home folder, the same
// folders under the temporary one.
fs::path dataHome()
{
    return xdg::dataHome().value_or(fs::temp_directory_path() / ".local" / "share");
}

fs::path cacheHome()
{
    return xdg::cacheHome().value_or(fs::temp_directory_path() / ".cache");
}

fs::path ensured(fs::path path)
{
    // A failure to create the folder is dropped and the path returned all the same, so the error
    // shows up when the folder is first used.
    std::error_code ignored;
    fs::create_directories(path, ignored);
    return path;
}

Date dateFrom(const struct timespec& time)
{
    // Nanoseconds become the fraction: 12 s and 500000000 ns give 12.5.
    return Date::fromTimeIntervalSince1970(static_cast<double>(time.tv_sec) + time.tv_nsec / 1e9);
}

// Writes all of `data` to `fd`, retrying short writes.
bool writeAll(int fd, const Data& data)
{
    size_t written = 0;
    while (written < data.size()) {
        ssize_t result = ::write(fd, data.data() + written, data.size() - written);
        if (result < 0) {
            // A signal arrived before anything was written, so the same range is tried again.
            if (errno == EINTR)
                continue;
            return false;
        }
        written += static_cast<size_t>(result);
    }
    return true;
}

}

FileManager& FileManager::defaultManager()
{
    static FileManager manager;
    return manager;
}

bool FileManager::fileExists(const Path& path) const
{
    std::error_code error;
    // symlink_status examines the link itself, so a dangling link exists here. moveItem() and
    // copyItem() therefore refuse one as a destination, and removeItem() can delete it.
    return fs::exists(fs::symlink_status(path, error)) && !error;
}

bool FileManager::isDirectory(const Path& path) const
{
    std::error_code error;
    // Follows links, unlike fileExists(): a link to a folder counts as a folder. A failed lookup
    // reads as false.
    return fs::is_directory(path, error);
}

Result<void> FileManager::createDirectory(const Path& path, bool withIntermediateDirectories) const
{
    std::error_code error;
    // With intermediates, a folder that already exists is accepted. Without them it is an error,
    // which create_directory signals by returning false with no error set.
    if (withIntermediateDirectories) {
        fs::create_directories(path, error);
        if (!error && !fs::is_directory(path, error))
            error = std::make_error_code(std::errc::not_a_directory);
    } else if (!fs::create_directory(path, error) && !error) {
        error = std::make_error_code(std::errc::file_exists);
    }
    if (error)
        return fileError(error == std::errc::file_exists ? FileWriteFileExistsError : FileWriteUnknownError, path, error);
    return {};
}

Result<void> FileManager::moveItem(const Path& from, const Path& to) const
{
    if (!fileExists(from))
        return fileError(FileNoSuchFileError, from, ENOENT);
    // rename would replace an existing file without notice, so an occupied destination is refused
    // beforehand.
    if (fileExists(to))
        return fileError(FileWriteFileExistsError, to, EEXIST);
    std::error_code error;
    fs::rename(from, to, error);
    // A rename cannot cross file systems, so the item is copied instead. The source is removed
    // after the copy has succeeded; a failed copy leaves it in place.
    if (error == std::errc::cross_device_link) {
        if (auto copied = copyItem(from, to); !copied)
            return copied;
        return removeItem(from);
    }
    if (error)
        return fileError(FileWriteUnknownError, to, error);
    return {};
}

Result<void> FileManager::copyItem(const Path& from, const Path& to) const
{
    if (!fileExists(from))
        return fileError(FileNoSuchFileError, from, ENOENT);
    if (fileExists(to))
        return fileError(FileWriteFileExistsError, to, EEXIST);
    std::error_code error;
    // recursive takes in nested folders, and copy_symlinks recreates links as links instead of
    // copying what they point to.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (error)
        return fileError(FileWriteUnknownError, to, error);
    return {};
}

Result<void> FileManager::removeItem(const Path& path) const
{
    // remove_all reports no error for a missing path, so that case needs its own check.
    if (!fileExists(path))
        return fileError(FileNoSuchFileError, path, ENOENT);
    std::error_code error;
    fs::remove_all(path, error);
    if (error)
        return fileError(FileWriteUnknownError, path, error);
    return {};
}

Result<std::vector<std::string>> FileManager::contentsOfDirectory(const Path& path) const
{
    std::error_code error;
    fs::directory_iterator it(path, error);
    if (error)
        return fileError(readCode(error), path, error);
    std::vector<std::string> names;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error)
            return fileError(FileReadUnknownError, path, error);
        names.push_back(it->path().filename().string());
    }
    // The system lists entries in no set order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

Result<std::vector<FileManager::Path>> FileManager::subpathsOfDirectory(const Path& path) const
{
    std::error_code error;
    fs::recursive_directory_iterator it(path, error);
    if (error)
        return fileError(readCode(error), path, error);
    std::vector<Path> paths;
    for (; it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (error)
            return fileError(FileReadUnknownError, path, error);
        paths.push_back(it->path().lexically_relative(path));
    }
    // Paths compare component by component, so a folder's contents come right after it: "a",
    // "a/b", "a-b", where plain text order would put "a-b" before "a/b".
    std::sort(paths.begin(), paths.end());
    return paths;
}

Result<FileAttributes> FileManager::attributesOfItem(const Path& path) const
{
    struct stat info {};
    // stat follows links, so a link reports its target's attributes, and a dangling one gives
    // FileNoSuchFileError although fileExists() is true for it.
    if (::stat(path.c_str(), &info) != 0)
        return fileError(errno == ENOENT ? FileNoSuchFileError : FileReadUnknownError, path, errno);
    FileAttributes attributes;
    attributes.size = static_cast<uint64_t>(info.st_size);
    attributes.modificationDate = dateFrom(info.st_mtim);
    // Linux's stat has no birth time; the status change time is the closest stand-in.
    attributes.creationDate = dateFrom(info.st_ctim);
    attributes.isDirectory = S_ISDIR(info.st_mode);
    attributes.isRegularFile = S_ISREG(info.st_mode);
    return attributes;
}

Result<Data> FileManager::contentsOfFile(const Path& path, FileReadLimits limits) const
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for good.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (limits.followsSymbolicLinks ? 0 : O_NOFOLLOW);
    int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        int cause = errno;
        // With O_NOFOLLOW, open fails with ELOOP when the last path component is a link. When
        // links are followed, ELOOP means too many of them and keeps the system's message.
        if (cause == ELOOP && !limits.followsSymbolicLinks)
            return fileError(FileReadUnknownError, path, "is a symbolic link, which is not followed here");
        return fileError(cause == ENOENT ? FileNoSuchFileError : FileReadUnknownError, path, cause);
    }
    // Closes the descriptor on each return below, errors included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer { fd };
    struct stat info {};
    // Asks the descriptor rather than the path, so the checks concern the file that was opened
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0)
        return fileError(FileReadUnknownError, path, errno);
    if (!S_ISREG(info.st_mode))
        return fileError(FileReadUnknownError, path, "is not a regular file");
    auto tooLarge = [&] {
        return fileError(FileReadTooLargeError, path, "is larger than " + std::to_string(limits.maximumSize) + " bytes");
    };
    // Checked before reserving memory. A file of exactly maximumSize bytes is still accepted.
    if (static_cast<uint64_t>(info.st_size) > limits.maximumSize)
        return tooLarge();
    Data data;
    data.reserve(static_cast<size_t>(info.st_size));
    uint8_t buffer[65536];
    // Runs to end of file rather than to st_size, since files under /proc can report a size of 0
    // and still have contents.
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return fileError(FileReadUnknownError, path, errno);
        }
        if (count == 0)
            break;
        // The file may grow while it is read.
        if (data.size() + static_cast<size_t>(count) > limits.maximumSize)
            return tooLarge();
        data.insert(data.end(), buffer, buffer + count);
    }
    return data;
}

Result<void> FileManager::writeData(const Data& data, const Path& path, bool atomically) const
{
    if (!atomically) {
        // O_TRUNC empties the file at once, so a later failure leaves it partly written; callers
        // who need the old contents kept pass atomically.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return fileError(errno == ENOENT ? FileNoSuchFileError : FileWriteUnknownError, path, errno);
        bool ok = writeAll(fd, data);
        int savedErrno = errno;
        // close can report a delayed write error, which then fails the whole write. If writing had
        // already failed, that earlier errno is the one kept.
        if (::close(fd) != 0 && ok) {
            ok = false;
            savedErrno = errno;
        }
        if (!ok)
            return fileError(FileWriteUnknownError, path, savedErrno);
        return {};
    }

    // The temporary file sits in the destination's folder so the rename
    // stays on one file system and replaces the file in one step.
    Path folder = path.has_parent_path() ? path.parent_path() : Path(".");
    // For "a/settings.json" this is "a/.settings.json.XXXXXX". mkostemp fills in the X's in place,
    // so pattern then names the real temporary file for the rename and the unlink.
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    // The file starts with mode 0600, which the rename would carry over to the destination, hence
    // the fchmod to 0644 below.
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return fileError(errno == ENOENT ? FileNoSuchFileError : FileWriteUnknownError, path, errno);
    // No fsync: like the platform's atomic write this guards against torn
    // files from a crash of the program, and ext4 orders a replacing rename
    // after the data anyway; syncing every settings change cost milliseconds.
    bool ok = writeAll(fd, data) && ::fchmod(fd, 0644) == 0;
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    // Reached with ok still true once the data, the mode and the close have succeeded; until then
    // the destination keeps its old contents.
    if (ok && ::rename(pattern.c_str(), path.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(pattern.c_str());
        return fileError(FileWriteUnknownError, path, savedErrno);
    }
    return {};
}

Result<void> FileManager::writeString(std::string_view text, const Path& path, bool atomically) const
{
    return writeData(Data(text.begin(), text.end()), path, atomically);
}

Result<void> FileManager::synchronizeItem(const Path& path) const
{
    // A folder opens read-only as well; fsync on it makes its entries (the
    // names of files written or renamed into it) reach the disk.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return fileError(errno == ENOENT ? FileNoSuchFileError : FileWriteUnknownError, path, errno);
    bool ok = ::fsync(fd) == 0;
    int savedErrno = errno;
    ::close(fd);
    if (!ok)
        return fileError(FileWriteUnknownError, path, savedErrno);
    return {};
}

FileManager::Path FileManager::documentsDirectory() const
{
    // ORNIVEL_HOME wins over the user's folders: set to /x, it gives /x/Documents, with no
    // "ornivel" level in between.
    if (auto home = environmentPath("ORNIVEL_HOME"))
        return ensured(*home / "Documents");
    auto data = dataHome();
    return ensured(data / "ornivel" / "Documents");
}

FileManager::Path FileManager::applicationSupportDirectory() const
{
    if (auto home = environmentPath("ORNIVEL_HOME"))
        return ensured(*home / "Application Support");
    auto data = dataHome();
    return ensured(data / "ornivel" / "Application Support");
}

FileManager::Path FileManager::cachesDirectory() const
{
    if (auto home = environmentPath("ORNIVEL_HOME"))
        return ensured(*home / "Caches");
    auto cache = cacheHome();
    return ensured(cache / "ornivel");
}

FileManager::Path FileManager::temporaryDirectory() const
{
    if (auto home = environmentPath("ORNIVEL_HOME"))
        return ensured(*home / "tmp");
    // Without ORNIVEL_HOME this lies inside cachesDirectory(), so emptying that folder removes the
    // temporary files too; with it, the two are siblings.
    auto cache = cacheHome();
    return ensured(cache / "ornivel" / "tmp");
}

FileManager::Path FileManager::configDirectory() const
{
    // A separate home holds everything, settings included.
    if (auto home = environmentPath("ORNIVEL_HOME"))
        return ensured(*home / "config" / "ornivel");
    if (auto config = xdg::absolutePathIn("XDG_CONFIG_HOME"))
        return ensured(*config / "ornivel");
    // Last choice: the configuration home that xdg reports, or ".config" under the temporary
    // folder when it reports none.
    return ensured(xdg::configHome().value_or(fs::temp_directory_path() / ".config") / "ornivel");
}

}
