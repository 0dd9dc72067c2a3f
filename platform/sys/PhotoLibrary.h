#pragma once

#include "platform/base/Date.h"
#include "platform/base/Forward.h"
#include "platform/base/Result.h"
#include "platform/gfx/Image.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sys {

// The platform's values, in its order.
enum class PhotoAuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3, Limited = 4 };

inline constexpr const char* kPhotosErrorDomain = "OrnivelPhotosErrorDomain";
enum PhotosErrorCode : int64_t { PhotosAccessDenied = 3311, PhotosUnsupportedData = 3302, PhotosWriteFailed = 3300 };

// One picture of the library.
struct PhotoAsset {
    // The file name inside the library folder.
    std::string localIdentifier;
    std::filesystem::path path;
    base::Date creationDate;
    std::string mimeType;
};

// The photo library is a folder, $XDG_PICTURES_DIR/Ornivel: saved pictures
// are files in it, kept byte for byte as given. Access is granted on the
// desktop unless the folder cannot be written. The shared library looks the
// folder up on every call, so a changed environment (tests) is followed.
class PhotoLibrary {
public:
    static PhotoLibrary& shared();
    static std::filesystem::path defaultFolder();

    // A library in another folder (tests, other albums).
    explicit PhotoLibrary(std::filesystem::path folder = {});
    ~PhotoLibrary();
    PhotoLibrary(const PhotoLibrary&) = delete;
    PhotoLibrary& operator=(const PhotoLibrary&) = delete;

    std::filesystem::path folder() const;

    PhotoAuthorizationStatus authorizationStatus() const;
    // Nothing to ask on the desktop: the status is answered on the library's
    // queue. A not-determined library is decided by the request (by the
    // folder, as a saved picture would be); a restricted one stays restricted.
    void requestAuthorization(std::function<void(PhotoAuthorizationStatus)> handler);
    // Sets the status a user's earlier answer or a device policy would leave
    // (not determined, restricted, denied, ...), in place of the folder's;
    // null goes back to the folder's. For tests and demonstrations.
    void setAuthorizationStatusOverride(std::optional<PhotoAuthorizationStatus>);

    // PNG or JPEG bytes; anything else is refused with PhotosUnsupportedData.
    base::Result<PhotoAsset> saveImageData(std::span<const uint8_t>);
    // Encoded as PNG.
    base::Result<PhotoAsset> saveImage(const gfx::Image&);
    // The change runs on the library's own serial queue, and the completion
    // is called there too, as the platform's photo library does.
    void performSaveImageData(std::vector<uint8_t>, std::function<void(base::Result<PhotoAsset>)> completion);
    // Save-to-album: the completion gets the error, if any, on the main queue.
    void writeImageToSavedPhotosAlbum(gfx::Image, std::function<void(std::optional<base::Error>)> completion);

    // Pictures sorted by creation date, oldest first (ties in saving order).
    std::vector<PhotoAsset> fetchAssets() const;
    std::optional<PhotoAsset> latestAsset() const;
    gfx::Image image(const PhotoAsset&) const;
    std::vector<uint8_t> data(const PhotoAsset&) const;

    // The folder the library lives in: pictures of a folder, sorted as above.
    static std::vector<PhotoAsset> assetsInFolder(const std::filesystem::path&);

private:
    base::DispatchQueue& queue();

    PhotoAuthorizationStatus folderStatus() const;
    // Resolves a not-determined status as a request does.
    void decideIfNotDetermined();

    std::filesystem::path m_folder;
    // -1: no override, else a PhotoAuthorizationStatus. Read from the library's queue too.
    std::atomic<int> m_statusOverride { -1 };
    std::mutex m_saveMutex;
    std::once_flag m_queueOnce;
    std::shared_ptr<base::DispatchQueue> m_queue;
};

}
