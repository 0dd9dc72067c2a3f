#pragma once

#include "platform/base/Error.h"
#include "platform/base/Value.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace base {

class DispatchQueue;
class UndoManager;

// A document kept in a file, in the manner of UIDocument: it is opened, saved
// and closed with completion blocks called on the main queue, reads and
// writes on its own serial file-access queue, counts its unsaved changes and
// owns an undo manager. Subclasses give their contents as bytes and read them
// back; a subclass whose contents are not bytes overrides the read and save
// steps themselves.
class Document : public std::enable_shared_from_this<Document> {
public:
    using Path = std::filesystem::path;
    using Completion = std::function<void(bool success)>;
    using ChangeCountToken = uint64_t;

    enum class SaveOperation { ForCreating, ForOverwriting };
    enum class ChangeKind { Done, Undone, Redone, Cleared };
    enum State : uint32_t { Normal = 0, Closed = 1 << 0, InConflict = 1 << 1, SavingError = 1 << 2, EditingDisabled = 1 << 3 };

    explicit Document(Path fileURL);
    virtual ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const Path& fileURL() const { return m_fileURL; }
    // The content type: set by the subclass or the caller, else derived from
    // the URL's extension.
    std::string fileType() const;
    void setFileType(std::string type) { m_fileType = std::move(type); }
    // The last path component without its extension.
    std::string localizedName() const;
    uint32_t documentState() const { return m_state; }
    bool isClosed() const { return (m_state & Closed) != 0; }

    // Made on first use; dropped with setUndoManager(nullptr).
    std::shared_ptr<UndoManager> undoManager();
    void setUndoManager(std::shared_ptr<UndoManager>);

    bool hasUnsavedChanges() const;
    void updateChangeCount(ChangeKind);
    ChangeCountToken changeCountToken(SaveOperation) const;
    void updateChangeCountWithToken(ChangeCountToken, SaveOperation);

    // Reads on the file-access queue; the completion runs on the main queue.
    void open(Completion);
    // Saves when there are unsaved changes, then marks the document closed.
    void close(Completion);
    virtual void save(const Path& url, SaveOperation, Completion);
    virtual void autosave(Completion);

    // Reading. The default reads the file's bytes and hands them to loadFromContents.
    virtual bool readFromURL(const Path& url, Error* error);
    virtual bool loadFromContents(const Data& contents, const std::string& typeName, Error* error);

    // Writing. The default contents are none, which fails a save.
    virtual std::optional<Data> contentsForType(const std::string& typeName, Error* error);
    virtual std::optional<Dictionary> fileAttributesToWrite(const Path& url, SaveOperation, Error* error);
    virtual bool writeContentsSafely(const Data& contents, const Dictionary& attributes, const Path& url,
        SaveOperation, Error* error);
    virtual bool writeContents(const Data& contents, const Path& url, SaveOperation,
        const Path& originalContentsURL, Error* error);
    virtual void handleError(const Error&, bool userInteractionPermitted);
    const std::optional<Error>& lastError() const { return m_lastError; }

    // The extension a new file of this content type gets ("public.png" → "png").
    virtual std::string fileNameExtensionForType(const std::string& typeName, SaveOperation) const;
    // Whether the application is in the foreground; saves made while it is
    // not are written at once on the calling thread.
    virtual bool applicationIsActive() const { return false; }

    // Runs `work` on the document's serial file-access queue.
    void performAsynchronousFileAccess(std::function<void()> work);
    // Runs `write` with the URL while no other coordinated access to that
    // URL runs in this process.
    static bool coordinateWriting(const Path& url, const std::function<void(const Path&)>& write, Error* error);

protected:
    void setState(uint32_t state) { m_state = state; }

private:
    Path m_fileURL;
    std::optional<std::string> m_fileType;
    uint32_t m_state { Closed };
    std::shared_ptr<UndoManager> m_undoManager;
    std::shared_ptr<DispatchQueue> m_fileAccessQueue;
    mutable std::mutex m_countMutex;
    uint64_t m_changeCount { 0 };
    uint64_t m_savedChangeCount { 0 };
    std::optional<Error> m_lastError;
};

}
