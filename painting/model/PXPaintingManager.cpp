// The paintings folder's store: create, install, duplicate, rename, delete and thumbnail paintings.
#include "painting/model/PXPaintingManager.h"

#include "painting/model/PXAddLayer.h"
#include "painting/model/PXDocument.h"
#include "painting/model/PXEngineFunctions.h"
#include "painting/model/PXJSONCoder.h"
#include "painting/model/PXNotifications.h"
#include "painting/model/PXPainting.h"
#include "painting/model/PXRecordDocumentChange.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/FileManager.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>

namespace px {

namespace {

// Stores each painting as a folder under "paintings" in the documents directory and posts
// notifications as paintings are added, renamed or deleted. pathForName maps a name to its folder,
// and uniqueFilenameWithPrefix finds a free name before something is installed or copied. New
// paintings go through a document that is opened, filled, saved and closed; archives are unpacked
// in memory and checked before their entries are written. One shared instance serves callers, and
// this mutex guards its creation and reset, not the work of its methods.
std::mutex& sharedMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Callers hold sharedMutex while they use the slot.
std::unique_ptr<PXPaintingManager>& sharedSlot()
{
    static std::unique_ptr<PXPaintingManager> instance;
    return instance;
}

void postAdded(const std::string& name)
{
    base::Dictionary userInfo;
    userInfo.set(PXPaintingNameKey, base::Value(name));
    PXPostNotification(PXPaintingAdded, nullptr, std::move(userInfo));
}

void postAddedOnMainQueue(const std::string& name)
{
    // The name is captured by value because the block can run after the caller's string is gone.
    base::DispatchQueue::main().async([name] { postAdded(name); });
}

void postDeleted(const std::set<std::string>& names)
{
    base::Array list;
    for (const auto& name : names)
        list.push_back(base::Value(name));
    base::Dictionary userInfo;
    userInfo.set(PXPaintingNamesKey, base::Value(std::move(list)));
    PXPostNotification(PXPaintingsDeleted, nullptr, std::move(userInfo));
}

// The names in an installed archive come from outside: only plain file names
// are written into the painting's folder.
bool isPlainEntryName(const std::string& name)
{
    // The name is appended to the folder's path, so a separator or ".." could lead out of the
    // folder, and a null character would end the path early in C-string file calls.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
        && name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

PXError managerError(int code, std::map<std::string, std::string> userInfo = {})
{
    return PXError { PXPaintingManager::kErrorDomain, code, std::move(userInfo) };
}

PXError fromBaseError(const base::Error& error)
{
    return PXError { error.domain(), int(error.code()), { { "description", error.localizedDescription() } } };
}

}

PXPaintingManager& PXPaintingManager::sharedInstance()
{
    std::lock_guard lock(sharedMutex());
    auto& slot = sharedSlot();
    if (!slot)
        slot.reset(new PXPaintingManager());
    return *slot;
}

// References obtained earlier from sharedInstance dangle after this; the next call there builds a
// new instance.
void PXPaintingManager::resetSharedInstanceForTesting()
{
    std::lock_guard lock(sharedMutex());
    sharedSlot().reset();
}

std::filesystem::path PXPaintingManager::documentDirectory() const
{
    return base::FileManager::defaultManager().documentsDirectory();
}

std::filesystem::path PXPaintingManager::paintingPath() const
{
    return documentDirectory() / "paintings";
}

std::filesystem::path PXPaintingManager::pathForName(const std::string& name) const
{
    return paintingPath() / (name + PXDocument::kUnpackedExtension);
}

// Accepts the name with or without the package extension; one trailing extension is cut so that
// pathForName does not add it twice.
bool PXPaintingManager::paintingExists(const std::string& name) const
{
    std::string stem = name;
    const std::string extension = PXDocument::kUnpackedExtension;
    if (stem.size() >= extension.size() && stem.compare(stem.size() - extension.size(), extension.size(), extension) == 0)
        stem.resize(stem.size() - extension.size());
    return base::FileManager::defaultManager().fileExists(pathForName(stem));
}

// With "Sea" taken this tries "Sea 1", then "Sea 2". With "Sea 3" taken the number is stripped
// first, so counting restarts at "Sea 1" and a lower free number can win. Nothing is reserved: the
// name counts as used only once its folder exists.
std::string PXPaintingManager::uniqueFilenameWithPrefix(const std::string& prefix) const
{
    if (!paintingExists(prefix))
        return prefix;
    std::string base = cleanPrefix(prefix);
    for (int number = 1;; ++number) {
        std::string name = base + " " + std::to_string(number);
        if (!paintingExists(name))
            return name;
    }
}

// Drops one trailing number: "Sea 12" gives "Sea", and "Sea 1 2" gives "Sea 1". "Sea Side" and a
// lone "12" come back unchanged.
std::string PXPaintingManager::cleanPrefix(const std::string& name)
{
    std::vector<std::string> components;
    size_t start = 0;
    while (true) {
        size_t space = name.find(' ', start);
        components.push_back(name.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos)
            break;
        start = space + 1;
    }
    if (components.size() < 2)
        return name;
    const auto& last = components.back();
    // all_of is true for an empty range, so a trailing space counts as a number too: "Sea "
    // becomes "Sea".
    if (!std::all_of(last.begin(), last.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return name;
    std::string joined;
    // Double spaces inside the name survive, because the empty components between them are joined
    // back as well.
    for (size_t i = 0; i + 1 < components.size(); ++i) {
        if (i > 0)
            joined += ' ';
        joined += components[i];
    }
    return joined;
}

void PXPaintingManager::createNewPaintingWithSize(gfx::Size size, DocumentBlock afterSave)
{
    auto painting = PXPainting::initWithSize(size);
    // The first layer is added as a recorded change once the document is open, and before the
    // save, so the saved painting already contains it.
    installPainting(painting, uniqueFilename(), [](const std::shared_ptr<PXDocument>& document) {
        if (auto painting = document->painting())
            PXRecordDocumentChange(*painting, PXAddLayer::addLayerAtIndex(0));
    }, std::move(afterSave));
}

// Works asynchronously and returns before the painting is saved. The initializer runs between open
// and save, so what it changes reaches the file; afterSave runs before the close and can still use
// the open document.
void PXPaintingManager::installPainting(std::shared_ptr<PXPainting> painting, std::optional<std::string> name,
    DocumentBlock initializer, DocumentBlock afterSave)
{
    std::string chosen = name ? *name : uniqueFilename();
    auto url = urlForName(chosen);
    auto document = PXDocument::create(url, std::move(painting));
    document->open([document, url, chosen, initializer = std::move(initializer), afterSave = std::move(afterSave)](bool) {
        if (initializer)
            initializer(document);
        document->save(url, base::Document::SaveOperation::ForCreating, [document, chosen, afterSave](bool) {
            postAddedOnMainQueue(chosen);
            if (afterSave)
                afterSave(document);
            document->close(nullptr);
        });
    });
}

// Returns the name chosen for the painting, or nothing. An archive without entries, or one in
// which no painting can be decoded, gives nothing without filling in the error, so callers cannot
// rely on the error being set.
std::optional<std::string> PXPaintingManager::installPaintingFromURL(const std::filesystem::path& url, PXError* error)
{
    auto entries = PXTar::readTar(url, error);
    if (!entries)
        return std::nullopt;
    // Archivers add an entry for each folder ("dir/"): a painting package is
    // flat, so such entries carry nothing to install.
    std::erase_if(*entries, [](const auto& entry) { return entry.first.ends_with('/'); });
    if (entries->empty())
        return std::nullopt;
    // All entries are checked for name, own size and running total before the folder is made, so a
    // refused archive leaves nothing on disk. The error carries the name of the entry that broke a
    // rule.
    uint64_t total = 0;
    for (const auto& [entryName, bytes] : *entries) {
        total += bytes.size();
        if (!isPlainEntryName(entryName) || bytes.size() > kMaximumEntryBytes || total > kMaximumPackageBytes) {
            if (error)
                *error = managerError(EntryNotWritten, { { "path", entryName } });
            return std::nullopt;
        }
    }
    // The archive's file name without its last extension becomes the wish: "Sea.tar" asks for
    // "Sea".
    auto name = uniqueFilenameWithPrefix(url.stem().string());
    auto folder = pathForName(name);
    auto& files = base::FileManager::defaultManager();
    auto created = files.createDirectory(folder, true);
    if (!created) {
        if (error)
            *error = fromBaseError(created.error());
        return std::nullopt;
    }
    // From here on the folder exists, so each refusal below goes through this block, which removes
    // the folder with whatever was already written in it.
    auto fail = [&](std::optional<PXError> reported) -> std::optional<std::string> {
        (void)files.removeItem(folder);
        if (error && reported)
            *error = *reported;
        return std::nullopt;
    };
    std::shared_ptr<PXPainting> painting;
    try {
        PXJSONCoder coder;
        // Decodes from the entries in memory, which proves there is a painting before its files
        // are written. A coding exception counts the same as no painting.
        auto root = coder.decodeRoot(PXDocument::kRootEntry, PXSideEntriesFrom(*entries));
        if (auto members = root.dictionary()) {
            if (auto found = members->find("painting"); found != members->end())
                painting = found->second.objectAs<PXPainting>();
        }
    } catch (const PXCodingException&) {
        painting = nullptr;
    }
    if (!painting)
        return fail(std::nullopt);
    // One side over the limit is enough to refuse; a side exactly at the limit passes. Devices
    // with deep colour skip this limit.
    if ((painting->width() > kLargestPaintingWithoutDeepColor || painting->height() > kLargestPaintingWithoutDeepColor)
        && !PXDeviceSupportsDeepColor())
        return fail(managerError(TooLarge));
    for (const auto& [entryName, bytes] : *entries) {
        auto path = folder / entryName;
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        if (file)
            file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // A failed open leaves the stream in a failed state, so this one test covers the open as
        // well as a write that reported failure.
        if (!file)
            return fail(managerError(EntryNotWritten, { { "path", path.string() } }));
    }
    // Posted on the calling thread, unlike installPainting, which goes through the main queue.
    postAdded(name);
    return name;
}

void PXPaintingManager::installSamples(const std::vector<std::filesystem::path>& urls)
{
    for (const auto& url : urls) {
        // The name is picked inside the loop, after the previous copy, so two samples both called
        // "Sea" become "Sea" and "Sea 1".
        auto name = uniqueFilenameWithPrefix(url.stem().string());
        (void)base::FileManager::defaultManager().copyItem(url, pathForName(name));
        postAdded(name);
    }
}

// The document comes back unopened, set to load the whole painting and not just its thumbnail; the
// caller opens and closes it.
std::shared_ptr<PXDocument> PXPaintingManager::paintingWithName(const std::string& name) const
{
    auto document = PXDocument::create(urlForName(name));
    document->setLoadOnlyThumbnail(false);
    return document;
}

// Builds the entire archive in memory, with entries in the order the folder listing gives them.
PXBytes PXPaintingManager::packedPainting(const std::string& name) const
{
    auto folder = pathForName(name);
    std::vector<std::string> order;
    if (auto listing = base::FileManager::defaultManager().contentsOfDirectory(folder))
        order = listing.value();
    std::ostringstream stream;
    PXTar::writeTarToStream(stream, nullptr, folder, &order);
    auto text = stream.str();
    return PXBytes(text.begin(), text.end());
}

std::shared_ptr<PXDocument> PXPaintingManager::duplicatePainting(const std::shared_ptr<PXDocument>& document)
{
    // The copy is taken from the files on disk, and an open document may hold changes that are not
    // there yet.
    if (!document->isClosed())
        throw PXInvalidStateException("Attempting to duplicate an open document");
    auto name = uniqueFilenameWithPrefix(document->displayName());
    if (auto painting = document->painting())
        painting->setUuid(PXMakeShortUUID());
    auto url = urlForName(name);
    (void)base::FileManager::defaultManager().copyItem(document->fileURL(), url);
    // The duplicate shares the source's painting object in memory and is returned unopened.
    auto duplicate = PXDocument::create(url, document->painting());
    postAddedOnMainQueue(name);
    return duplicate;
}

// Posts one notification for the whole set, so observers update once; an empty set still posts an
// empty list.
void PXPaintingManager::deletePaintings(const std::set<std::string>& names)
{
    for (const auto& name : names)
        (void)base::FileManager::defaultManager().removeItem(urlForName(name));
    postDeleted(names);
}

void PXPaintingManager::deletePainting(const std::shared_ptr<PXDocument>& document)
{
    (void)base::FileManager::defaultManager().removeItem(document->fileURL());
    postDeleted({ document->displayName() });
}

void PXPaintingManager::renamePainting(const std::string& oldName, const std::string& newName)
{
    auto& files = base::FileManager::defaultManager();
    // An unknown old name ends here without a notification.
    if (!files.fileExists(pathForName(oldName)))
        return;
    (void)files.moveItem(pathForName(oldName), pathForName(newName));
    base::Dictionary userInfo;
    userInfo.set(PXPaintingOldFilenameKey, base::Value(oldName));
    userInfo.set(PXPaintingNewFilenameKey, base::Value(newName));
    PXPostNotification(PXPaintingRenamed, this, std::move(userInfo));
}

// Calls the handler exactly once, before returning, with a null image when neither file can be
// read.
void PXPaintingManager::getThumbnail(const std::string& name, const std::function<void(const gfx::Image&)>& handler)
{
    auto folder = pathForName(name);
    auto jpeg = gfx::Image::fromFile(folder / "thumbnail.jpg");
    if (!jpeg.isNull()) {
        handler(jpeg);
        return;
    }
    auto png = gfx::Image::fromFile(folder / "thumbnail.png");
    if (!png.isNull()) {
        // A PNG thumbnail is stored again as JPEG, so the next call stops at the first branch.
        // Empty data is not written, since it would leave an unreadable JPEG beside the PNG.
        auto data = png.jpegData(0.9);
        if (!data.empty())
            (void)base::FileManager::defaultManager().writeData(data, folder / "thumbnail.jpg");
        handler(png);
        return;
    }
    handler(gfx::Image {});
}

// Created on first use and then kept, so later callers get the same queue.
base::DispatchQueue& PXPaintingManager::importQueue()
{
    if (!m_importQueue)
        m_importQueue = base::DispatchQueue::create("org.ornivel.pennix.import");
    return *m_importQueue;
}

}
