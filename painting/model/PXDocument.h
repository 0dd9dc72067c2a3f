#pragma once

#include "painting/model/PXJSONCoder.h"
#include "platform/base/Document.h"
#include "platform/base/NotificationCenter.h"
#include "platform/gfx/Image.h"

#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace px {

class PXPainting;
class PXSynchronizer;

inline constexpr const char* PXDocumentStartedSavingNotification = "PXDocumentStartedSavingNotification";
inline constexpr const char* PXDocumentFinishedSavingNotification = "PXDocumentFinishedSavingNotification";

// The document that holds one painting. It reads the painting package, a
// folder ("name.pennix_unpacked") or a tar archive ("name.pennix") whose
// "painting.json" holds the painting in the JSON object form beside its
// thumbnail and side entries; it can read the thumbnail alone. It produces
// no contents, so saving writes nothing: paintings live in memory.
class PXDocument final : public base::Document {
public:
    static constexpr const char* kErrorDomain = "PXDocument";
    static constexpr const char* kPackageExtension = ".pennix";
    static constexpr const char* kUnpackedExtension = ".pennix_unpacked";
    static constexpr const char* kPackageMediaType = "application/x-pennix";
    static constexpr const char* kPSDContentType = "com.adobe.photoshop-image";
    static constexpr const char* kRootEntry = "painting.json";
    static constexpr const char* kHistoryEntry = "history.json";

    enum ErrorCode { DecodingFailed = 1, HasUndoableChanges = 2, UnpackedTemp = 3 };

    // The painting, when given, is installed by the first open or save.
    static std::shared_ptr<PXDocument> create(Path fileURL, std::shared_ptr<PXPainting> painting = nullptr);
    ~PXDocument() override;

    const std::shared_ptr<PXPainting>& painting() const { return m_painting; }
    void setPainting(std::shared_ptr<PXPainting>);
    // The painting's own thumbnail when the package gave none.
    gfx::Image thumbnail();
    void setThumbnail(gfx::Image thumbnail);
    bool loadOnlyThumbnail() const { return m_loadOnlyThumbnail; }
    void setLoadOnlyThumbnail(bool only) { m_loadOnlyThumbnail = only; }
    PXSynchronizer* synchronizer() const { return m_synchronizer.get(); }
    std::string displayName() const { return localizedName(); }
    void gestureBegan() { m_gesture = true; }
    void gestureEnded() { m_gesture = false; }

    static std::string contentTypeForFormat(std::string_view format);
    std::string mimeType() const;
    std::string mimeTypeForContentType(const std::string& contentType) const;
    std::string savingFileType() const;
    void setSavingFileType(std::optional<std::string> type) { m_savingFileType = std::move(type); }

    // Reading (on the file-access queue when the platform opens the document).
    bool readFromURL(const Path& url, base::Error* error) override;
    bool loadFromContents(const PXSideEntries& contents, const std::string& typeName, base::Error* error);
    // Bytes are not a package: always the decoding error.
    bool loadFromContents(const base::Data& contents, const std::string& typeName, base::Error* error) override;

    // Saving.
    void save(const Path& url, SaveOperation, Completion) override;
    void saveCoordinated(const base::Data& contents, const Path& url, SaveOperation, Completion, ChangeCountToken);
    bool writeContents(const base::Data& contents, const Path& url, SaveOperation,
        const Path& originalContentsURL, base::Error* error) override;
    // Writes the entries of a package archive (`contents`) as the files of
    // `folder`; `alreadySaved` names entries the caller should copy from the
    // previous folder instead (none: every entry is written).
    bool writeFileData(const base::Data& contents, const Path& folder, std::set<std::string>& alreadySaved, base::Error* error);
    void autosave(Completion) override;
    // Exports to a file: a PSD for kPSDContentType (needs the painting's GL context).
    bool writeTemp(const Path& path, const std::string& typeName, base::Error* error);

    // History.
    Path historyFile() const;
    std::shared_ptr<PXFilePlusData> historyData() const;
    // The history file's records, split at its NUL bytes. Their stroke paths
    // name brushes by id: PXActiveState::addBrushesOf(painting) makes the
    // painting's own brushes known before they are decoded.
    std::vector<PXBytes> history() const;

    // The package of a painting and a thumbnail (JPEG): what reading takes.
    static PXPackageContents packageContents(PXPainting&, const gfx::Image& thumbnail);

    // Posts PXCodingProgressNotification on the main queue: the document as
    // object, its progress under "progress".
    void codingProgress();
    const std::shared_ptr<PXCodingProgress>& progress() const { return m_progress; }

private:
    PXDocument(Path fileURL, std::shared_ptr<PXPainting> painting);
    bool readThumbnailFromArchive(const Path& url);
    bool readThumbnailFromFolder(const Path& url);
    void finishSave(bool success, size_t savedChanges, const Completion&);

    std::shared_ptr<PXPainting> m_painting;
    std::shared_ptr<PXPainting> m_preloadedPainting;
    gfx::Image m_thumbnail;
    bool m_thumbnailFromPainting { false };
    bool m_loadOnlyThumbnail { false };
    std::optional<std::string> m_savingFileType;
    mutable std::mutex m_changeQueueMutex;
    std::vector<PXBytes> m_changeQueue;
    std::shared_ptr<PXCodingProgress> m_progress;
    bool m_gesture { false };
    std::unique_ptr<PXSynchronizer> m_synchronizer;
    base::NotificationCenter::ObserverId m_paintingObserver { 0 };
};

}
