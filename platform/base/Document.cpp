// A document kept in a file: opened, saved and closed on its own file-access queue with completions on the main queue.
#include "platform/base/Document.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/FileManager.h"
#include "platform/base/Log.h"
#include "platform/base/UndoManager.h"

#include <array>
#include <map>
#include <string_view>

namespace base {

namespace {

// Runs a document's life around a serial file-access queue and two change counters. open() reads
// on that queue and reports on the main queue. save() takes a change token and the contents on the
// calling thread, writes them through coordinateWriting(), writeContentsSafely() and
// writeContents(), and records the token once the write succeeds; close() and autosave() lead
// there when the counters differ. The base class cannot interpret contents, so subclasses override
// loadFromContents() and contentsForType(), or the read and save steps themselves. The table maps
// content types to extensions and back.
struct TypeExtension {
    std::string_view type;
    std::string_view extension;
};

constexpr std::array kTypeExtensions {
    TypeExtension { "public.png", "png" },
    TypeExtension { "public.jpeg", "jpeg" },
    TypeExtension { "com.adobe.photoshop-image", "psd" },
    TypeExtension { "public.json", "json" },
    TypeExtension { "public.plain-text", "txt" },
    TypeExtension { "public.data", "data" },
};

std::mutex& coordinationMutex()
{
    // One mutex for the whole process, whatever the URL, so writes of different documents also
    // wait for each other.
    static std::mutex mutex;
    return mutex;
}

}

Document::Document(Path fileURL)
    : m_fileURL(std::move(fileURL))
    , m_fileAccessQueue(DispatchQueue::create("org.ornivel.document.file-access"))
{
}

Document::~Document() = default;

std::string Document::fileType() const
{
    if (m_fileType)
        return *m_fileType;
    auto extension = m_fileURL.extension().string();
    if (extension.empty())
        return {};
    // extension() includes the dot: ".png" becomes "png" and maps to "public.png". An extension
    // outside the table serves as the type itself, so "a.abc" has the type "abc".
    extension.erase(0, 1);
    for (const auto& entry : kTypeExtensions) {
        if (entry.extension == extension)
            return std::string(entry.type);
    }
    return extension;
}

std::string Document::localizedName() const
{
    return m_fileURL.stem().string();
}

std::shared_ptr<UndoManager> Document::undoManager()
{
    if (!m_undoManager)
        m_undoManager = std::make_shared<UndoManager>();
    return m_undoManager;
}

void Document::setUndoManager(std::shared_ptr<UndoManager> undoManager)
{
    m_undoManager = std::move(undoManager);
}

bool Document::hasUnsavedChanges() const
{
    std::lock_guard lock(m_countMutex);
    // The counters are compared for inequality, so undoing past the saved point counts as a change
    // too: saved at 3, undone to 2. An undo from 0 wraps the unsigned counter, which still differs
    // from 0.
    return m_changeCount != m_savedChangeCount;
}

void Document::updateChangeCount(ChangeKind kind)
{
    std::lock_guard lock(m_countMutex);
    switch (kind) {
    case ChangeKind::Done:
    case ChangeKind::Redone:
        ++m_changeCount;
        break;
    case ChangeKind::Undone:
        --m_changeCount;
        break;
    case ChangeKind::Cleared:
        m_savedChangeCount = m_changeCount;
        break;
    }
}

Document::ChangeCountToken Document::changeCountToken(SaveOperation) const
{
    std::lock_guard lock(m_countMutex);
    return m_changeCount;
}

void Document::updateChangeCountWithToken(ChangeCountToken token, SaveOperation)
{
    std::lock_guard lock(m_countMutex);
    // An edit made during the write stays unsaved: with token 5 and the counter at 6 when the
    // write ends, the saved mark becomes 5 and the two differ.
    m_savedChangeCount = token;
}

void Document::open(Completion completion)
{
    // Requires the document to be owned by a shared_ptr; the captured self then keeps it alive
    // until the completion has run.
    auto self = shared_from_this();
    performAsynchronousFileAccess([self, completion = std::move(completion)] {
        Error error;
        bool success = self->readFromURL(self->m_fileURL, &error);
        DispatchQueue::main().async([self, success, error, completion] {
            // The state changes before the completion is called, so on success the completion
            // already sees Closed cleared.
            if (success)
                self->m_state &= ~Closed;
            else
                self->handleError(error, false);
            if (completion)
                completion(success);
        });
    });
}

void Document::close(Completion completion)
{
    auto self = shared_from_this();
    auto finish = [self, completion = std::move(completion)](bool success) {
        // Set whether or not the save succeeded; the completion learns the outcome from its
        // argument.
        self->m_state |= Closed;
        if (completion)
            completion(success);
    };
    if (hasUnsavedChanges())
        autosave(std::move(finish));
    else
        DispatchQueue::main().async([finish] { finish(true); });
}

void Document::save(const Path& url, SaveOperation operation, Completion completion)
{
    auto self = shared_from_this();
    // Taken before the contents, so a change that arrives while they are being produced still
    // counts as unsaved.
    auto token = changeCountToken(operation);
    Error error;
    auto contents = contentsForType(fileType(), &error);
    auto finish = [completion](bool success) {
        DispatchQueue::main().async([completion, success] {
            if (completion)
                completion(success);
        });
    };
    if (!contents) {
        handleError(error, false);
        finish(false);
        return;
    }
    auto write = [self, url, operation, token, contents = std::move(*contents), finish] {
        Error writeError;
        bool success = false;
        bool coordinated = coordinateWriting(url, [&](const Path& grantedURL) {
            auto attributes = self->fileAttributesToWrite(grantedURL, operation, &writeError);
            if (attributes)
                success = self->writeContentsSafely(contents, *attributes, grantedURL, operation, &writeError);
        }, &writeError);
        // coordinated tells that the write was let through, success that it worked. The token is
        // recorded when both hold, so a failed save leaves the changes unsaved.
        if (!coordinated || !success)
            self->handleError(writeError, false);
        else
            self->updateChangeCountWithToken(token, operation);
        finish(coordinated && success);
    };
    if (applicationIsActive())
        performAsynchronousFileAccess(std::move(write));
    else
        write();
}

void Document::autosave(Completion completion)
{
    if (!hasUnsavedChanges()) {
        DispatchQueue::main().async([completion] {
            if (completion)
                completion(true);
        });
        return;
    }
    save(m_fileURL, SaveOperation::ForOverwriting, std::move(completion));
}

bool Document::readFromURL(const Path& url, Error* error)
{
    auto contents = FileManager::defaultManager().contentsOfFile(url);
    if (!contents) {
        if (error)
            *error = contents.error();
        return false;
    }
    return loadFromContents(contents.value(), fileType(), error);
}

bool Document::loadFromContents(const Data&, const std::string&, Error* error)
{
    if (error)
        *error = Error(kCocoaErrorDomain, FileReadUnknownError);
    return false;
}

std::optional<Data> Document::contentsForType(const std::string&, Error*)
{
    return std::nullopt;
}

std::optional<Dictionary> Document::fileAttributesToWrite(const Path&, SaveOperation, Error*)
{
    // An empty dictionary lets the save go on, while nullopt makes save() fail with the error the
    // override filled in.
    return Dictionary {};
}

bool Document::writeContentsSafely(const Data& contents, const Dictionary&, const Path& url,
    SaveOperation operation, Error* error)
{
    // The document's own URL goes along as the original location, which differs from url when
    // saving elsewhere.
    return writeContents(contents, url, operation, m_fileURL, error);
}

bool Document::writeContents(const Data& contents, const Path& url, SaveOperation, const Path&, Error* error)
{
    // Written atomically, so a failed write leaves the previous file contents in place.
    auto written = FileManager::defaultManager().writeData(contents, url, true);
    if (!written) {
        if (error)
            *error = written.error();
        return false;
    }
    return true;
}

void Document::handleError(const Error& error, bool)
{
    // An empty domain means that no step filled in the error, as when contentsForType() returns
    // nullopt and nothing more. The state and last error then stay as they were, though the
    // completion still gets false.
    if (error.domain().empty())
        return;
    m_state |= SavingError;
    m_lastError = error;
    log("Document error: " + error.localizedDescription());
}

std::string Document::fileNameExtensionForType(const std::string& typeName, SaveOperation) const
{
    for (const auto& entry : kTypeExtensions) {
        if (entry.type == typeName)
            return std::string(entry.extension);
    }
    // A type outside the table yields its last dotted part: "org.example.sketch" gives "sketch",
    // and a name without a dot comes back whole.
    auto dot = typeName.rfind('.');
    return dot == std::string::npos ? typeName : typeName.substr(dot + 1);
}

void Document::performAsynchronousFileAccess(std::function<void()> work)
{
    m_fileAccessQueue->async(std::move(work));
}

bool Document::coordinateWriting(const Path& url, const std::function<void(const Path&)>& write, Error* error)
{
    if (url.empty()) {
        if (error)
            *error = Error(kCocoaErrorDomain, FileWriteUnknownError);
        return false;
    }
    // Not recursive: write must not call coordinateWriting() again on this thread, or it would
    // wait for itself.
    std::lock_guard lock(coordinationMutex());
    write(url);
    return true;
}

}
