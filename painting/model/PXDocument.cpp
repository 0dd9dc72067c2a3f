// The document that holds one painting: reading and writing its package folder or tar archive and its history.
#include "painting/model/PXDocument.h"

#include "painting/model/PXCodingProgress.h"
#include "painting/model/PXDataProvider.h"
#include "painting/model/PXNotifications.h"
#include "painting/model/PXPSDWriter.h"
#include "painting/model/PXPainting.h"
#include "painting/model/PXDocumentChange.h"
#include "painting/model/PXSynchronizer.h"
#include "painting/model/PXTar.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/FileManager.h"
#include "platform/base/OutputStream.h"
#include "platform/base/UndoManager.h"

#include <sstream>
#include <string>

namespace px {

namespace {

// Size of the empty painting that loadFromContents() installs when decoding fails.
constexpr gfx::Size kBlankPaintingSize { 100, 100 };

// Skips the first character without looking at it, so the argument must begin with its dot:
// ".pennix" gives "pennix".
std::string extensionWithoutDot(const char* extension) { return std::string(extension + 1); }

bool hasExtension(const std::filesystem::path& path, const char* extension)
{
    // The whole extension is compared, case included, so "a.pennix_unpacked" does not match
    // ".pennix" although it begins the same way.
    return path.extension().string() == extension;
}

base::Error documentError(int code, base::Dictionary userInfo = {})
{
    return base::Error(PXDocument::kErrorDomain, code, std::move(userInfo));
}

// Carries domain, code and each user info entry over to the platform's error type, the one that
// callers of the document receive.
base::Error fromPXError(const PXError& error)
{
    base::Dictionary userInfo;
    for (const auto& [key, value] : error.userInfo)
        userInfo.set(key, base::Value(value));
    return base::Error(error.domain, error.code, std::move(userInfo));
}

}

std::shared_ptr<PXDocument> PXDocument::create(Path fileURL, std::shared_ptr<PXPainting> painting)
{
    // The constructor is private, which rules out make_shared. The synchronizer is made in a
    // second step because it takes the shared pointer to the document, and that does not exist
    // until construction is over.
    std::shared_ptr<PXDocument> document(new PXDocument(std::move(fileURL), std::move(painting)));
    document->m_synchronizer = std::make_unique<PXSynchronizer>(document);
    return document;
}

PXDocument::PXDocument(Path fileURL, std::shared_ptr<PXPainting> painting)
    : base::Document(std::move(fileURL))
    , m_preloadedPainting(std::move(painting))
    , m_progress(std::make_shared<PXCodingProgress>())
{
}

PXDocument::~PXDocument()
{
    // The observer was registered with the shared notification center, which outlives this
    // document, so it has to be taken out here.
    if (m_paintingObserver)
        base::NotificationCenter::defaultCenter().removeObserver(m_paintingObserver);
    setUndoManager(nullptr);
}

void PXDocument::setPainting(std::shared_ptr<PXPainting> painting)
{
    auto& center = base::NotificationCenter::defaultCenter();
    if (m_paintingObserver)
        center.removeObserver(m_paintingObserver);
    // Zero stands for no observer. Resetting it before the new painting is looked at means that
    // setting a null painting leaves no stale id for the next call or the destructor to remove.
    m_paintingObserver = 0;
    m_painting = std::move(painting);
    // Recorded changes are not kept as history: the synchronizer applies them.
    if (m_painting)
        m_paintingObserver = center.addObserver(PXDocumentChangedNotification, m_painting.get(), [](const base::Notification&) { });
}

gfx::Image PXDocument::thumbnail()
{
    // The painting is asked for its image once, and the flag is then cleared so that later calls
    // return the stored copy. Without a painting the flag stays set, and a later call can still
    // fetch the image.
    if (m_thumbnailFromPainting && m_painting) {
        m_thumbnail = m_painting->thumbnailImage();
        m_thumbnailFromPainting = false;
    }
    return m_thumbnail;
}

void PXDocument::setThumbnail(gfx::Image thumbnail)
{
    m_thumbnail = std::move(thumbnail);
    m_thumbnailFromPainting = false;
}

std::string PXDocument::contentTypeForFormat(std::string_view format)
{
    if (format == "PNG")
        return "public.png";
    if (format == "Photoshop")
        return kPSDContentType;
    if (format == "JPEG")
        return "public.jpeg";
    if (format == "Pennix")
        return extensionWithoutDot(kPackageExtension);
    // A name not listed above is taken to be a content type already and passes through unchanged.
    return std::string(format);
}

std::string PXDocument::mimeType() const
{
    return mimeTypeForContentType(fileType());
}

std::string PXDocument::mimeTypeForContentType(const std::string& contentType) const
{
    auto package = extensionWithoutDot(kPackageExtension);
    // A suffix test: "x.pennix" matches as well as plain "pennix". The length is compared first
    // because the unsigned subtraction would wrap around for a type shorter than the suffix.
    bool endsWithPackage = contentType.size() >= package.size()
        && contentType.compare(contentType.size() - package.size(), package.size(), package) == 0;
    if (endsWithPackage || contentType == "Pennix")
        return kPackageMediaType;
    return "image/" + fileNameExtensionForType(contentType, SaveOperation::ForCreating);
}

std::string PXDocument::savingFileType() const
{
    // A type set with setSavingFileType() wins over the one the document was opened with, until it
    // is set back to nullopt.
    return m_savingFileType.value_or(fileType());
}

bool PXDocument::readFromURL(const Path& url, base::Error* error)
{
    // This test comes before the shortcut below, so a read is refused with HasUndoableChanges
    // while the painting has steps to undo, instead of reporting success.
    if (m_painting && m_painting->undoManager() && m_painting->undoManager()->canUndo()) {
        if (error)
            *error = documentError(HasUndoableChanges);
        return false;
    }
    // A painting already in place is kept and the file is not read again. To load anew, the
    // painting has to be cleared first.
    if (m_painting)
        return true;
    // A painting given to create() takes the place of the file's contents: it is installed here
    // and the url is not looked at.
    if (m_preloadedPainting) {
        setPainting(std::move(m_preloadedPainting));
        m_preloadedPainting = nullptr;
        return true;
    }
    if (hasExtension(url, kPackageExtension)) {
        // In this mode m_painting stays unset, and the result says whether a thumbnail could be
        // decoded.
        if (m_loadOnlyThumbnail)
            return readThumbnailFromArchive(url);
        PXError tarError;
        auto entries = PXTar::readTar(url, &tarError);
        if (!entries) {
            if (error)
                *error = fromPXError(tarError);
            return false;
        }
        return loadFromContents(PXSideEntriesFrom(*entries), fileType(), error);
    }
    if (hasExtension(url, kUnpackedExtension)) {
        if (m_loadOnlyThumbnail)
            return readThumbnailFromFolder(url);
        PXSideEntries contents;
        auto listing = base::FileManager::defaultManager().contentsOfDirectory(url);
        if (!listing) {
            if (error)
                *error = listing.error();
        } else {
            // Each file becomes a provider under its bare name, so "painting.json" is found under
            // the same key as in the archive form.
            for (const auto& name : listing.value())
                contents[name] = PXValue(std::static_pointer_cast<PXDataProvider>(PXFileData::withPath(url / name, std::nullopt)));
        }
        return loadFromContents(contents, fileType(), error);
    }
    auto bytes = base::FileManager::defaultManager().contentsOfFile(url);
    // An unreadable file is passed on as empty data. That makes no difference to the outcome,
    // since the overload for bytes ignores what it is given.
    return loadFromContents(bytes ? bytes.value() : base::Data {}, fileType(), error);
}

bool PXDocument::readThumbnailFromArchive(const Path& url)
{
    // The JPEG is looked up before the PNG, and the first entry that can be read decides the
    // result, even if its bytes do not decode to an image.
    for (const char* name : { "thumbnail.jpg", "thumbnail.png" }) {
        if (auto bytes = PXTar::readEntry(name, url)) {
            m_thumbnail = gfx::Image::decode(*bytes);
            m_thumbnailFromPainting = false;
            return !m_thumbnail.isNull();
        }
    }
    return false;
}

bool PXDocument::readThumbnailFromFolder(const Path& url)
{
    m_thumbnailFromPainting = false;
    m_thumbnail = gfx::Image::fromFile(url / "thumbnail.jpg");
    if (!m_thumbnail.isNull())
        return true;
    m_thumbnail = gfx::Image::fromFile(url / "thumbnail.png");
    if (m_thumbnail.isNull())
        return false;
    // A folder with only a PNG thumbnail gets a JPEG beside it, which the next read finds first.
    // The write is a convenience: its failure is ignored and the PNG already loaded still counts
    // as success.
    auto jpeg = m_thumbnail.jpegData(0.9);
    if (!jpeg.empty())
        (void)base::FileManager::defaultManager().writeData(jpeg, url / "thumbnail.jpg");
    return true;
}

bool PXDocument::loadFromContents(const PXSideEntries& contents, const std::string&, base::Error* error)
{
    // Reset here and complete() at the end frame both outcomes, so a failed load also brings the
    // progress to its finished state.
    m_progress->reset();
    bool success = true;
    try {
        PXJSONCoder coder(m_progress);
        auto root = coder.decodeRoot(kRootEntry, contents);
        auto members = root.dictionary();
        if (!members)
            throw PXCodingException(PXErrorInJSONData, "The root is not an object");
        // Turns a missing key into a null value, so isPresent() below covers both a missing and a
        // null member.
        auto lookup = [&](const char* key) {
            auto found = members->find(key);
            return found == members->end() ? PXValue {} : found->second;
        };
        auto painting = lookup("painting");
        // Only a present value of the wrong type is an error. A root without a painting passes,
        // and setPainting() is then called with null.
        if (painting.isPresent() && !painting.objectAs<PXPainting>())
            throw PXCodingException(PXErrorInJSONData, "The painting is not a painting");
        setPainting(painting.objectAs<PXPainting>());
        auto thumbnail = lookup("thumbnail");
        if (thumbnail.isPresent() && !thumbnail.data() && !thumbnail.provider())
            throw PXCodingException(PXErrorInJSONData, "The thumbnail is not data");
        auto bytes = PXJSONCoder::dataFrom(thumbnail);
        m_thumbnail = bytes ? gfx::Image::decode(*bytes) : gfx::Image {};
        // True when the package had no thumbnail or one that did not decode; thumbnail() then
        // takes the image from the painting.
        m_thumbnailFromPainting = m_thumbnail.isNull();
    } catch (const PXCodingException& exception) {
        if (error) {
            base::Dictionary userInfo;
            userInfo.set("exception", base::Value(exception.name() + ": " + exception.reason()));
            *error = documentError(DecodingFailed, std::move(userInfo));
        }
        // The decoded painting may already be installed when the thumbnail check throws, so it is
        // replaced as well. After a failure the document holds a blank painting and no stored
        // thumbnail, and the caller learns of it from the false result.
        setPainting(PXPainting::initWithSize(kBlankPaintingSize));
        m_thumbnail = {};
        m_thumbnailFromPainting = true;
        success = false;
    }
    m_progress->complete();
    return success;
}

bool PXDocument::loadFromContents(const base::Data&, const std::string& typeName, base::Error* error)
{
    // Bytes hold no "painting.json" entry, so decoding fails as for any broken package.
    return loadFromContents(PXSideEntries {}, typeName, error);
}

void PXDocument::save(const Path& url, SaveOperation operation, Completion completion)
{
    // A document that is saved before it was ever read still has its painting waiting here, and it
    // must be installed before the check for a missing painting.
    if (m_preloadedPainting) {
        setPainting(std::move(m_preloadedPainting));
        m_preloadedPainting = nullptr;
    }
    if (!m_painting) {
        if (completion)
            completion(false);
        return;
    }
    // An unchanged document reports success without writing. Creating a file goes on regardless,
    // since there is nothing at the url yet to be up to date.
    if (operation != SaveOperation::ForCreating && !hasUnsavedChanges()) {
        if (completion)
            completion(true);
        return;
    }
    PXPostNotification(PXDocumentStartedSavingNotification, this);
    ChangeCountToken token;
    std::optional<base::Data> contents;
    base::Error error;
    size_t queued;
    {
        // The change token, the contents and the queue length are taken under one lock, so that
        // they describe the same moment. The mutex is not recursive: contentsForType() must not
        // reach historyData(), which locks it too.
        std::lock_guard lock(m_changeQueueMutex);
        token = changeCountToken(operation);
        contents = contentsForType(savingFileType(), &error);
        queued = m_changeQueue.size();
    }
    auto self = std::static_pointer_cast<PXDocument>(shared_from_this());
    // The wrapper holds a strong reference, which keeps the document alive until the write has
    // ended. It also carries the queue length noted above to finishSave().
    auto wrapper = [self, queued, completion](bool success) { self->finishSave(success, queued, completion); };
    if (contents) {
        // While the application is not active the write is done before save() returns; otherwise
        // it is handed to the platform's file access.
        if (!applicationIsActive())
            saveCoordinated(*contents, url, operation, wrapper, token);
        else
            performAsynchronousFileAccess([self, contents = *contents, url, operation, wrapper, token] {
                self->saveCoordinated(contents, url, operation, wrapper, token);
            });
        return;
    }
    // An error without a domain is one that was never filled in, so there is nothing to report.
    if (!error.domain().empty())
        handleError(error, false);
    if (completion)
        wrapper(false);
}

void PXDocument::finishSave(bool success, size_t savedChanges, const Completion& completion)
{
    {
        std::lock_guard lock(m_changeQueueMutex);
        // Drops only the changes that were queued when the save began. With 3 noted then and 5
        // queued now, the last 2 stay for the next save. The min() keeps the range valid if the
        // queue has become shorter since.
        if (success)
            m_changeQueue.erase(m_changeQueue.begin(), m_changeQueue.begin() + long(std::min(savedChanges, m_changeQueue.size())));
    }
    if (m_painting) {
        for (const auto& layer : m_painting->layers()) {
            // Only layers still marked as being saved are touched. One whose state was changed
            // during the write keeps its newer state, and a failed save marks the others to be
            // saved again.
            if (layer->isSaved() == PXBeingSaved)
                layer->setIsSaved(success ? PXStoredUnchanged : PXMustBeSaved);
        }
    }
    auto self = std::static_pointer_cast<PXDocument>(shared_from_this());
    // The notification and the completion both run on the main queue, in this order, whichever
    // thread did the writing.
    base::DispatchQueue::main().async([self, success, completion] {
        PXPostNotification(PXDocumentFinishedSavingNotification, self.get());
        if (completion)
            completion(success);
    });
}

void PXDocument::saveCoordinated(const base::Data& contents, const Path& url, SaveOperation operation,
    Completion completion, ChangeCountToken token)
{
    base::Error error;
    bool success = false;
    bool coordinated = coordinateWriting(url, [&](const Path& grantedURL) {
        // Asked again because another save may have finished while this one waited for access. It
        // then counts as a success, so the change count and completion are handled as after a
        // write.
        if (!hasUnsavedChanges() && operation != SaveOperation::ForCreating) {
            success = true;
            return;
        }
        auto attributes = fileAttributesToWrite(grantedURL, operation, &error);
        if (attributes)
            success = writeContentsSafely(contents, *attributes, grantedURL, operation, &error);
    }, &error);
    if (!coordinated || !success) {
        handleError(error, false);
        if (completion)
            completion(false);
        return;
    }
    // Reached only after success, so a failed write leaves the document marked as changed. The
    // token limits the update to the changes known when save() took it.
    updateChangeCountWithToken(token, operation);
    if (completion)
        completion(true);
}

bool PXDocument::writeContents(const base::Data& contents, const Path& url, SaveOperation operation,
    const Path& originalContentsURL, base::Error* error)
{
    // Other forms are a single file, which the base class can write; the folder form needs its
    // entries written one by one.
    if (!hasExtension(url, kUnpackedExtension))
        return base::Document::writeContents(contents, url, operation, originalContentsURL, error);
    auto& files = base::FileManager::defaultManager();
    if (!files.fileExists(url)) {
        auto created = files.createDirectory(url, true);
        if (!created) {
            if (error)
                *error = created.error();
            return false;
        }
    }
    std::set<std::string> alreadySaved;
    base::Error written;
    writeFileData(contents, url, alreadySaved, &written);
    // The outcome is read from the error and not from the return value, so writeFileData() has to
    // fill it in on every failure.
    if (!written.domain().empty()) {
        if (error)
            *error = written;
        return false;
    }
    for (const auto& name : alreadySaved) {
        auto copied = files.copyItem(originalContentsURL / name, url / name);
        if (!copied) {
            if (error)
                *error = copied.error();
            return false;
        }
    }
    return true;
}

bool PXDocument::writeFileData(const base::Data& contents, const Path& folder, std::set<std::string>&, base::Error* error)
{
    // The contents are a package in its archive form; the folder form holds
    // the same entries as files. Every entry is written, so none is left for
    // the caller to copy from the previous folder.
    std::istringstream archive(std::string(contents.begin(), contents.end()));
    PXError unreadable;
    auto entries = PXTar::readTar(archive, contents.size(), &unreadable);
    if (!entries) {
        if (error)
            *error = fromPXError(unreadable);
        return false;
    }
    auto& files = base::FileManager::defaultManager();
    for (const auto& [name, bytes] : *entries) {
        // Names ending in a slash stand for folders and have no bytes to write; folders are made
        // below as files need them. Refused names are passed over without failing the save.
        if (name.empty() || name.back() == '/' || !PXTar::isSafeEntryName(name))
            continue;
        Path file = folder / name;
        // An entry such as "a/b.bin" needs the subfolder "a" before its file can be written, while
        // a plain name goes straight into the folder.
        if (file.has_parent_path() && file.parent_path() != folder) {
            auto created = files.createDirectory(file.parent_path(), true);
            if (!created) {
                if (error)
                    *error = created.error();
                return false;
            }
        }
        // The first failure ends the loop, and the files written before it stay in the folder.
        auto written = files.writeData(bytes, file);
        if (!written) {
            if (error)
                *error = written.error();
            return false;
        }
    }
    return true;
}

void PXDocument::autosave(Completion completion)
{
    // A request during a drawing gesture is dropped; its completion still
    // runs, reporting that nothing was saved.
    if (m_gesture) {
        if (completion)
            completion(false);
        return;
    }
    base::Document::autosave(std::move(completion));
}

bool PXDocument::writeTemp(const Path& path, const std::string& typeName, base::Error* error)
{
    if (typeName == kPSDContentType) {
        if (!m_painting)
            return false;
        PXPSDWriter writer(m_painting);
        auto stream = base::OutputStream::toFile(path);
        stream->open();
        writer.writePSD(*stream);
        stream->close();
        return true;
    }
    // The code below writes one file of bytes, while the unpacked form is a folder of many.
    if (hasExtension(path, kUnpackedExtension)) {
        if (error) {
            base::Dictionary userInfo;
            userInfo.set("message", base::Value("writeTemp does not handle unpacked files"));
            *error = documentError(UnpackedTemp, std::move(userInfo));
        }
        return false;
    }
    auto contents = contentsForType(typeName, error);
    if (!contents)
        return false;
    return bool(base::FileManager::defaultManager().writeData(*contents, path));
}

PXDocument::Path PXDocument::historyFile() const
{
    return fileURL() / kHistoryEntry;
}

std::shared_ptr<PXFilePlusData> PXDocument::historyData() const
{
    // The queue is copied out under the lock, so the returned object does not depend on later
    // changes to it.
    std::lock_guard lock(m_changeQueueMutex);
    PXBytes appended;
    for (const auto& change : m_changeQueue) {
        // Each record is framed by newlines and closed by a NUL byte: the two bytes "{}" become
        // five. history() splits at that NUL, so a record must not contain one itself.
        appended.push_back('\n');
        appended.insert(appended.end(), change.begin(), change.end());
        appended.push_back('\n');
        appended.push_back(0);
    }
    return PXFilePlusData::withPath(historyFile(), std::move(appended), std::string("application/json"));
}

std::vector<PXBytes> PXDocument::history() const
{
    std::vector<PXBytes> records;
    // historyData() takes and releases the queue's lock itself, so this method must not hold it
    // when calling.
    auto provided = historyData()->data();
    if (!provided.hasBytes())
        return records;
    PXBytes piece;
    for (uint8_t byte : provided.bytes) {
        // The NUL is dropped but the newlines around the record are kept, so a queued "{}" comes
        // back as four bytes. Two NULs in a row give an empty record.
        if (byte == 0) {
            records.push_back(std::move(piece));
            piece.clear();
        } else {
            piece.push_back(byte);
        }
    }
    // Bytes after the last NUL still form a record, so a file that does not end in one loses
    // nothing.
    if (!piece.empty())
        records.push_back(std::move(piece));
    return records;
}

PXPackageContents PXDocument::packageContents(PXPainting& painting, const gfx::Image& thumbnail)
{
    PXJSONCoder coder;
    PXDictionary root;
    // The keys "painting" and "thumbnail" are those that loadFromContents() looks up.
    // shared_from_this() requires the painting to be owned by a shared_ptr already.
    root["painting"] = PXValue(std::static_pointer_cast<PXCoding>(painting.shared_from_this()));
    // A null image is left out altogether, and a reader of the package then falls back to the
    // painting's own thumbnail.
    if (!thumbnail.isNull()) {
        auto jpeg = thumbnail.jpegData(0.9);
        root["thumbnail"] = PXValue(std::static_pointer_cast<PXDataProvider>(PXTypedData::data(std::move(jpeg), std::string("image/jpeg"))));
    }
    coder.encodeDictionary(&root, std::nullopt);
    return coder.dataWithRootNamed(kRootEntry);
}

void PXDocument::codingProgress()
{
    // The strong reference keeps the document alive until the main queue gets to the block.
    auto self = std::static_pointer_cast<PXDocument>(shared_from_this());
    base::DispatchQueue::main().async([self] {
        base::Dictionary userInfo;
        userInfo.set("progress", base::Value(self->m_progress));
        PXPostNotification(PXCodingProgressNotification, self.get(), std::move(userInfo));
    });
}

}
