#pragma once

#include "painting/model/PXError.h"
#include "painting/model/PXTar.h"
#include "platform/base/Forward.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Size.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace px {

class PXDocument;
class PXPainting;

inline constexpr const char* PXPaintingAdded = "PXPaintingAdded";
inline constexpr const char* PXPaintingsDeleted = "PXPaintingsDeleted";
inline constexpr const char* PXPaintingRenamed = "PXPaintingRenamed";
inline constexpr const char* PXPaintingOldFilenameKey = "PXPaintingOldFilenameKey";
inline constexpr const char* PXPaintingNewFilenameKey = "PXPaintingNewFilenameKey";

// A notification's object is an identity only, so the store's notifications
// carry their names in the user info: "name" (added) and "names" (deleted,
// an array), while PXPaintingRenamed has the store as object.
inline constexpr const char* PXPaintingNameKey = "name";
inline constexpr const char* PXPaintingNamesKey = "names";

// The engine's one point for paintings as documents: names them, creates a
// document around a new painting, and installs, packs, duplicates, deletes,
// renames and reads thumbnails of painting folders ("<name>.pennix_unpacked")
// in the "paintings" folder of the documents directory. It keeps no list of
// names: whether a painting exists is decided on disk.
class PXPaintingManager {
public:
    static constexpr const char* kErrorDomain = "PXPaintingManager";
    enum ErrorCode { EntryNotWritten = 1, TooLarge = 2 };
    // Installed packages may hold no more than this, entry by entry and in all.
    static constexpr uint64_t kMaximumEntryBytes = uint64_t(256) << 20;
    static constexpr uint64_t kMaximumPackageBytes = uint64_t(1) << 30;
    static constexpr float kLargestPaintingWithoutDeepColor = 1024;

    using DocumentBlock = std::function<void(const std::shared_ptr<PXDocument>&)>;

    static PXPaintingManager& sharedInstance();
    static void resetSharedInstanceForTesting();

    std::filesystem::path documentDirectory() const;
    std::filesystem::path paintingPath() const;
    std::filesystem::path pathForName(const std::string& name) const;
    std::filesystem::path urlForName(const std::string& name) const { return pathForName(name); }
    bool paintingExists(const std::string& name) const;
    std::string uniqueFilename() const { return uniqueFilenameWithPrefix("Painting"); }
    std::string uniqueFilenameWithPrefix(const std::string& prefix) const;
    static std::string cleanPrefix(const std::string& name);

    std::vector<std::string> paintingNames() const { return {}; }
    size_t numberOfPaintings() const { return 0; }
    std::shared_ptr<PXDocument> paintingAtIndex(size_t) const { return nullptr; }
    std::optional<std::string> fileAtIndex(size_t) const { return std::nullopt; }

    void createNewPaintingWithSize(gfx::Size, DocumentBlock afterSave);
    void installPainting(std::shared_ptr<PXPainting>, std::optional<std::string> name, DocumentBlock initializer,
        DocumentBlock afterSave = nullptr);
    // The new painting's name; none with the error (when one applies).
    std::optional<std::string> installPaintingFromURL(const std::filesystem::path& url, PXError* error);
    void installSamples(const std::vector<std::filesystem::path>& urls);
    std::shared_ptr<PXDocument> paintingWithName(const std::string& name) const;
    PXBytes packedPainting(const std::string& name) const;
    std::shared_ptr<PXDocument> duplicatePainting(const std::shared_ptr<PXDocument>&);
    void deletePaintings(const std::set<std::string>& names);
    void deletePainting(const std::shared_ptr<PXDocument>&);
    void renamePainting(const std::string& oldName, const std::string& newName);
    // The handler runs on the calling thread, with the null image when there is none.
    void getThumbnail(const std::string& name, const std::function<void(const gfx::Image&)>& handler);
    base::DispatchQueue& importQueue();

private:
    PXPaintingManager() = default;

    std::shared_ptr<base::DispatchQueue> m_importQueue;
};

// "Invalid state", raised when a document that is open is duplicated.
class PXInvalidStateException : public std::logic_error {
public:
    using std::logic_error::logic_error;
    static constexpr const char* kName = "Invalid state";
};

}
