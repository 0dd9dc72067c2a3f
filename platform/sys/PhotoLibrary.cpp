// The photo library, a folder of pictures: access, listing, the newest picture and saving.
#include "platform/sys/PhotoLibrary.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/FileManager.h"
#include "platform/gfx/ExportedPng.h"
#include "platform/sys/ImageFormat.h"
#include "platform/sys/UserDirectories.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace fs = std::filesystem;

namespace {

// Keeps pictures as numbered files in a folder and answers listing, access and save requests from
// that folder's present state. A save checks the data format and then the access status, scans the
// folder for the highest number and creates the next file exclusively. The asynchronous calls run
// the same synchronous methods on a queue that is created on first use. Listing judges files by
// their content, and the sort order it sets is what latestAsset relies on. An atomic status
// override can stand in for the folder's own answer.
constexpr std::string_view kNamePrefix = "IMG_";

// The number of a file this library named ("IMG_00012.png" is 12), else -1.
long long sequenceNumber(const std::string& name)
{
    if (!name.starts_with(kNamePrefix))
        return -1;
    long long value = -1;
    const char* begin = name.data() + kNamePrefix.size();
    const char* end = name.data() + name.size();
    auto [next, error] = std::from_chars(begin, end, value);
    // The number must run right up to the dot, so "IMG_12x.png" gives -1. Reading *next is valid
    // even at the end of the name, where the string's terminating null stands.
    if (error != std::errc() || next == begin || *next != '.')
        return -1;
    return value;
}

std::optional<base::Date> modificationDate(const fs::path& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return base::Date::fromTimeIntervalSince1970(
        static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) * 1e-9);
}

// The first bytes decide, not the extension, so a text file named "a.png" is left out. Files that
// vanish between listing and stat are skipped as well.
std::optional<PhotoAsset> assetForFile(const fs::directory_entry& entry)
{
    std::error_code error;
    if (!entry.is_regular_file(error))
        return std::nullopt;
    std::ifstream file(entry.path(), std::ios::binary);
    uint8_t head[8] {};
    file.read(reinterpret_cast<char*>(head), sizeof head);
    // Only the bytes really read are passed on, so the zero filler of a shorter file is not taken
    // for content.
    auto format = sniffDataFormat(std::span<const uint8_t>(head, static_cast<size_t>(file.gcount())));
    if (format != DataFormat::PNG && format != DataFormat::JPEG)
        return std::nullopt;
    auto modified = modificationDate(entry.path());
    if (!modified)
        return std::nullopt;
    return PhotoAsset { entry.path().filename().string(), entry.path(), *modified, std::string(mimeTypeOf(format)) };
}

// Orders by date, then number, then name, so the result does not depend on the order in which the
// system lists the folder. Comparing numbers matters once the five digits overflow: as text,
// "IMG_100000.png" would come before "IMG_99999.png". On equal dates, names without a number (-1)
// come first.
bool savedEarlier(const PhotoAsset& a, const PhotoAsset& b)
{
    if (a.creationDate != b.creationDate)
        return a.creationDate < b.creationDate;
    long long sa = sequenceNumber(a.localIdentifier), sb = sequenceNumber(b.localIdentifier);
    if (sa != sb)
        return sa < sb;
    return a.localIdentifier < b.localIdentifier;
}

base::Error photosError(PhotosErrorCode code, std::string description)
{
    return base::Error::withDescription(kPhotosErrorDomain, code, std::move(description));
}

}

PhotoLibrary& PhotoLibrary::shared()
{
    static PhotoLibrary library;
    return library;
}

fs::path PhotoLibrary::defaultFolder()
{
    return UserDirectories::pictures() / "Ornivel";
}

PhotoLibrary::PhotoLibrary(fs::path folder)
    : m_folder(std::move(folder))
{
}

// The empty block returns only after the work queued before it on this serial queue. A library
// that never used its queue has nothing to wait for.
PhotoLibrary::~PhotoLibrary()
{
    // Saves still queued keep a pointer to this library.
    if (m_queue)
        m_queue->sync([] { });
}

fs::path PhotoLibrary::folder() const
{
    return m_folder.empty() ? defaultFolder() : m_folder;
}

PhotoAuthorizationStatus PhotoLibrary::authorizationStatus() const
{
    int forced = m_statusOverride.load();
    if (forced >= 0)
        return static_cast<PhotoAuthorizationStatus>(forced);
    return folderStatus();
}

void PhotoLibrary::setAuthorizationStatusOverride(std::optional<PhotoAuthorizationStatus> status)
{
    m_statusOverride = status ? static_cast<int>(*status) : -1;
}

// Swaps 0 (not determined) for -1 (ask the folder) in one atomic step. Any other override stays,
// even one set by another thread at the same moment; a separate load and store could wipe it out.
void PhotoLibrary::decideIfNotDetermined()
{
    int notDetermined = static_cast<int>(PhotoAuthorizationStatus::NotDetermined);
    m_statusOverride.compare_exchange_strong(notDetermined, -1);
}

// Asking for the status also creates the folder if it is absent. The creation error needs no check
// of its own, since the directory test that follows catches it. Adding a file to a folder takes
// both write and search permission, hence W_OK and X_OK together.
PhotoAuthorizationStatus PhotoLibrary::folderStatus() const
{
    std::error_code error;
    auto path = folder();
    fs::create_directories(path, error);
    if (!fs::is_directory(path, error) || ::access(path.c_str(), W_OK | X_OK) != 0)
        return PhotoAuthorizationStatus::Denied;
    return PhotoAuthorizationStatus::Authorized;
}

void PhotoLibrary::requestAuthorization(std::function<void(PhotoAuthorizationStatus)> handler)
{
    queue().async([this, handler = std::move(handler)] {
        decideIfNotDetermined();
        if (handler)
            handler(authorizationStatus());
    });
}

// The format is checked first, so refused data neither settles a not-determined status nor creates
// the folder.
base::Result<PhotoAsset> PhotoLibrary::saveImageData(std::span<const uint8_t> data)
{
    auto format = sniffDataFormat(data);
    if (format != DataFormat::PNG && format != DataFormat::JPEG)
        return photosError(PhotosUnsupportedData, "The picture is not PNG or JPEG data.");
    // Saving asks for access when nobody has yet, as the request would.
    decideIfNotDetermined();
    if (authorizationStatus() != PhotoAuthorizationStatus::Authorized)
        return photosError(PhotosAccessDenied, "The photo library folder cannot be written: " + folder().string());

    // Held from the scan to the read-back, so two threads saving through this object do not pick
    // the same number.
    std::lock_guard lock(m_saveMutex);
    auto path = folder();
    // Access granted earlier does not mean the folder is still there.
    std::error_code ignored;
    fs::create_directories(path, ignored);
    // An empty folder starts at IMG_00001, as the -1 of other names never wins the max. With
    // IMG_00001 and IMG_00003 present the next is 4: gaps are not filled. PNG and JPEG files share
    // one sequence.
    long long next = 0;
    for (auto& asset : assetsInFolder(path))
        next = std::max(next, sequenceNumber(asset.localIdentifier));
    // Exclusive creation: another process saving at the same moment makes
    // us take the next number instead of overwriting its picture.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        char name[64];
        std::snprintf(name, sizeof name, "IMG_%05lld%s", ++next, fileExtensionOf(format).data());
        auto target = path / name;
        std::FILE* file = std::fopen(target.c_str(), "wbx");
        if (!file) {
            // A file that the scan left out, such as a damaged IMG_00004.png, also leads here and
            // costs one number. Other errors would not go away with a new name, so they end the
            // save.
            if (errno == EEXIST)
                continue;
            return photosError(PhotosWriteFailed, std::string("Cannot save the picture: ") + std::strerror(errno));
        }
        bool written = std::fwrite(data.data(), 1, data.size(), file) == data.size();
        // fclose stands first so that the file is closed even after a short write. It must also be
        // checked, because buffered bytes may fail only when they are flushed.
        written = std::fclose(file) == 0 && written;
        if (!written) {
            std::error_code ignored;
            // A partial file could still begin with a valid signature and be listed as a picture.
            fs::remove(target, ignored);
            return photosError(PhotosWriteFailed, "Cannot save the picture: the disk refused the write.");
        }
        // Built from the file on disk, so the returned date and type match what a later listing
        // reports.
        if (auto asset = assetForFile(fs::directory_entry(target)))
            return *asset;
        return photosError(PhotosWriteFailed, "The saved picture cannot be read back.");
    }
    return photosError(PhotosWriteFailed, "No free file name in the photo library.");
}

base::Result<PhotoAsset> PhotoLibrary::saveImage(const gfx::Image& image)
{
    auto png = gfx::exportedPngData(image);
    if (png.empty())
        return photosError(PhotosUnsupportedData, "The picture has no PNG data.");
    return saveImageData(png);
}

// The block owns the bytes, so the caller's buffer need not outlive the call.
void PhotoLibrary::performSaveImageData(std::vector<uint8_t> data,
    std::function<void(base::Result<PhotoAsset>)> completion)
{
    queue().async([this, data = std::move(data), completion = std::move(completion)] {
        auto result = saveImageData(data);
        if (completion)
            completion(std::move(result));
    });
}

void PhotoLibrary::writeImageToSavedPhotosAlbum(gfx::Image image,
    std::function<void(std::optional<base::Error>)> completion)
{
    queue().async([this, image = std::move(image), completion = std::move(completion)] {
        auto result = saveImage(image);
        std::optional<base::Error> error;
        if (!result)
            error = result.error();
        // This block captures the completion and the error but not the library, which may be gone
        // by the time the main queue runs it.
        base::DispatchQueue::main().async([completion, error] {
            if (completion)
                completion(error);
        });
    });
}

std::vector<PhotoAsset> PhotoLibrary::assetsInFolder(const fs::path& path)
{
    std::vector<PhotoAsset> assets;
    std::error_code error;
    // increment(error) is used because ++ would throw. A folder that cannot be opened gives an
    // empty list, and an error midway ends the listing with what was found so far.
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error))
        if (auto asset = assetForFile(*it))
            assets.push_back(std::move(*asset));
    std::sort(assets.begin(), assets.end(), savedEarlier);
    return assets;
}

std::vector<PhotoAsset> PhotoLibrary::fetchAssets() const
{
    return assetsInFolder(folder());
}

// Lists and sorts the whole folder on each call; the newest picture is last.
std::optional<PhotoAsset> PhotoLibrary::latestAsset() const
{
    auto assets = fetchAssets();
    if (assets.empty())
        return std::nullopt;
    return assets.back();
}

std::vector<uint8_t> PhotoLibrary::data(const PhotoAsset& asset) const
{
    auto bytes = base::FileManager::defaultManager().contentsOfFile(asset.path);
    return bytes ? std::move(*bytes) : std::vector<uint8_t>();
}

gfx::Image PhotoLibrary::image(const PhotoAsset& asset) const
{
    return gfx::Image::fromFile(asset.path);
}

// call_once is needed because the first request may come from several threads at once.
base::DispatchQueue& PhotoLibrary::queue()
{
    std::call_once(m_queueOnce, [this] { m_queue = base::DispatchQueue::create("org.ornivel.photos.queue"); });
    return *m_queue;
}

}
