// Tests of the paintings store: new paintings, unique names, renames.
#include "painting/model/PXPaintingManager.h"

#include "painting/model/PXActivity.h"
#include "painting/model/PXDataProvider.h"
#include "painting/model/PXDocument.h"
#include "painting/model/PXLayer.h"
#include "painting/model/PXPainting.h"
#include "painting/model/PXPaintingIterator.h"
#include "painting/model/PXTar.h"
#include "platform/base/FileManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace px;

namespace {

// A store over an empty paintings folder, recording its notifications.
class PXPaintingManagerTest : public ::testing::Test {
protected:
    // Drops the shared store first, so the calls below work on a new instance, then empties its
    // folder and starts listening. Folders made later by a test are therefore the only ones that
    // can affect unique names.
    void SetUp() override
    {
        PXPaintingManager::resetSharedInstanceForTesting();
        std::filesystem::remove_all(store().paintingPath());
        std::filesystem::create_directories(store().paintingPath());
        // A null sender means the observer hears these names from whoever posts them.
        for (auto name : { PXPaintingAdded, PXPaintingsDeleted, PXPaintingRenamed })
            observers.push_back(base::NotificationCenter::defaultCenter().addObserver(name, nullptr,
                [this](const base::Notification& notification) { posted.push_back(notification); }));
    }
    // Observers go first because their callbacks capture this fixture. Work still queued on the
    // run loop is then finished before the store is dropped, and whatever it posts no longer
    // reaches the fixture.
    void TearDown() override
    {
        for (auto id : observers)
            base::NotificationCenter::defaultCenter().removeObserver(id);
        base::RunLoop::main().runUntilIdle();
        PXPaintingManager::resetSharedInstanceForTesting();
    }

    static PXPaintingManager& store() { return PXPaintingManager::sharedInstance(); }
    // Creates the folder directly instead of through the store, so it takes up a name without
    // adding anything to the recorded notifications.
    void makeFolder(const std::string& name) { std::filesystem::create_directories(store().pathForName(name)); }
    // Keeps posting order and duplicates, so a test can compare both how many paintings were
    // announced and under which names.
    std::vector<std::string> addedNames() const
    {
        std::vector<std::string> names;
        for (const auto& notification : posted) {
            if (notification.name == PXPaintingAdded)
                names.push_back(notification.userInfo[PXPaintingNameKey].stringValue());
        }
        return names;
    }

    // A tar archive of entries named as given (names are written as they stand).
    static std::filesystem::path archiveWith(const std::string& file, const std::vector<std::pair<std::string, std::string>>& entries)
    {
        auto path = store().documentDirectory() / file;
        std::ofstream stream(path, std::ios::binary);
        // EXPECT is used rather than ASSERT because a fatal assertion returns without a value,
        // which a function returning a path can't do.
        for (const auto& [name, text] : entries)
            EXPECT_TRUE(PXTar::writeFile(PXBytes(text.begin(), text.end()), stream, name, 0));
        // A tar archive ends with two zero-filled blocks of 512 bytes, 1024 in all.
        std::string end(1024, '\0');
        stream.write(end.data(), std::streamsize(end.size()));
        // The stream is closed on leaving the function, so the archive is complete on disk before
        // the caller uses the path.
        return path;
    }

    // Builds a real one-layer painting and packs it, giving the install tests an archive that
    // decodes, unlike the handwritten entries of archiveWith.
    static std::filesystem::path packagedPainting(const std::string& file, gfx::Size size)
    {
        auto painting = PXPainting::initWithSize(size);
        auto layer = PXLayer::layer();
        layer->setPainting(painting);
        painting->addLayer(layer);
        auto contents = PXDocument::packageContents(*painting, {});
        auto path = store().documentDirectory() / file;
        EXPECT_TRUE(PXTar::writeTarToFile(path, &contents, {}, nullptr));
        return path;
    }

    // Kept so TearDown can unregister each callback.
    std::vector<base::NotificationCenter::ObserverId> observers;
    // Notifications in the order they arrived, stored as copies so they can be examined after the
    // posting call has returned.
    std::vector<base::Notification> posted;
};

}

TEST_F(PXPaintingManagerTest, NewPaintingsGetTheirFirstLayerAndAreAllNamedPainting)
{
    std::vector<std::shared_ptr<PXPainting>> made;
    for (int i = 0; i < 2; ++i) {
        store().createNewPaintingWithSize({ 30, 20 }, [&](const std::shared_ptr<PXDocument>& document) {
            made.push_back(document->painting());
        });
        // The callback is expected by the time the loop is idle, so each painting is finished
        // before the next one is requested.
        base::RunLoop::main().runUntilIdle();
    }
    ASSERT_EQ(made.size(), 2u);
    for (const auto& painting : made) {
        ASSERT_TRUE(painting);
        EXPECT_EQ(painting->dimensions(), (gfx::Size { 30, 20 }));
        ASSERT_EQ(painting->layers().size(), 1u);
        EXPECT_EQ(painting->activeLayer(), painting->layers()[0]);
        // The first layer counts as a change, so a new painting doesn't start at zero.
        EXPECT_EQ(painting->changeCount(), 1);
    }
    // Names are made unique against folders on disk. Neither painting has been written yet, so the
    // second request finds "Painting" still free.
    EXPECT_EQ(addedNames(), (std::vector<std::string> { "Painting", "Painting" }));
    EXPECT_FALSE(std::filesystem::exists(store().pathForName("Painting")));
}

TEST_F(PXPaintingManagerTest, UniqueNamesCountPastExistingFolders)
{
    EXPECT_EQ(store().uniqueFilename(), "Painting");
    makeFolder("Painting");
    EXPECT_EQ(store().uniqueFilename(), "Painting 1");
    makeFolder("Painting 1");
    EXPECT_EQ(store().uniqueFilename(), "Painting 2");
    makeFolder("Sketch 4");
    // "Sketch 4" is taken, so its number is dropped and counting restarts at 1. The result is
    // "Sketch 1", not "Sketch 5", and the bare "Sketch" is passed over although no such folder
    // exists.
    EXPECT_EQ(store().uniqueFilenameWithPrefix("Sketch 4"), "Sketch 1");
    // A name that already carries the folder extension is accepted as well as the bare one.
    EXPECT_TRUE(store().paintingExists("Sketch 4.pennix_unpacked"));
    EXPECT_EQ(store().pathForName("A").filename(), "A.pennix_unpacked");
}

struct PrefixCase {
    const char* name;
    const char* cleaned;
};

// Doesn't derive from the store fixture: cleanPrefix is static and works on the text alone, so no
// folders or notifications are needed.
class PXPaintingManagerPrefix : public ::testing::TestWithParam<PrefixCase> { };

TEST_P(PXPaintingManagerPrefix, DropsATrailingNumber)
{
    EXPECT_EQ(PXPaintingManager::cleanPrefix(GetParam().name), GetParam().cleaned);
}

// Only a number at the very end after a space is dropped. "Painting 2b" ends in a letter and stays
// whole, "Painting " loses just its space, and "42" is kept because removing it would leave an
// empty name.
INSTANTIATE_TEST_SUITE_P(Table, PXPaintingManagerPrefix, ::testing::Values(
    PrefixCase { "Painting 3", "Painting" }, PrefixCase { "My Painting 12", "My Painting" },
    PrefixCase { "Painting 2b", "Painting 2b" }, PrefixCase { "Painting", "Painting" },
    PrefixCase { "Painting ", "Painting" }, PrefixCase { "42", "42" }));

TEST_F(PXPaintingManagerTest, RenameMovesTheFolderAndAnnouncesBothNames)
{
    // Renaming a painting that doesn't exist does nothing and announces nothing, so listeners
    // never hear of a rename that didn't happen.
    store().renamePainting("Absent", "Other");
    EXPECT_TRUE(posted.empty());
    makeFolder("Old");
    store().renamePainting("Old", "New");
    EXPECT_FALSE(store().paintingExists("Old"));
    EXPECT_TRUE(store().paintingExists("New"));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, PXPaintingRenamed);
    // The keys are spelled out as text here, so changing their values breaks this test even if the
    // code still compiles.
    EXPECT_EQ(posted[0].userInfo["PXPaintingOldFilenameKey"].stringValue(), "Old");
    EXPECT_EQ(posted[0].userInfo["PXPaintingNewFilenameKey"].stringValue(), "New");
}

TEST_F(PXPaintingManagerTest, DuplicateCopiesAClosedDocumentUnderANewName)
{
    makeFolder("Art");
    // Gives the folder a file whose arrival in the copy can be checked. Its content needn't
    // decode, since the document is handed its painting directly.
    std::ofstream(store().pathForName("Art") / "painting.json") << "{}";
    auto painting = PXPainting::initWithSize({ 10, 10 });
    auto oldUUID = painting->uuid();
    auto document = PXDocument::create(store().urlForName("Art"), painting);
    document->open(nullptr);
    // Opening and closing finish on the run loop. Without draining it after each call the document
    // would not reliably be closed when it is duplicated.
    base::RunLoop::main().runUntilIdle();
    document->close(nullptr);
    base::RunLoop::main().runUntilIdle();
    ASSERT_TRUE(document->isClosed());
    auto copy = store().duplicatePainting(document);
    base::RunLoop::main().runUntilIdle();
    EXPECT_EQ(copy->displayName(), "Art 1");
    EXPECT_TRUE(std::filesystem::exists(store().pathForName("Art 1") / "painting.json"));
    // The identifier that changes is that of the painting object made above, so code holding the
    // old identifier can't use it to find this object after a duplicate.
    EXPECT_NE(painting->uuid(), oldUUID);
    EXPECT_EQ(addedNames(), (std::vector<std::string> { "Art 1" }));

    // The same document is opened again to show that the refusal depends on its state, not on
    // which document it is.
    document->open(nullptr);
    base::RunLoop::main().runUntilIdle();
    try {
        store().duplicatePainting(document);
        // Reached only if no exception was thrown; without this line a duplicate that went through
        // would pass unnoticed.
        ADD_FAILURE() << "an open document was duplicated";
    } catch (const PXInvalidStateException& exception) {
        EXPECT_STREQ(exception.what(), "Attempting to duplicate an open document");
    }
}

TEST_F(PXPaintingManagerTest, DeleteRemovesFoldersAndAnnouncesTheNames)
{
    makeFolder("One");
    makeFolder("Two");
    store().deletePaintings({ "One", "Two" });
    EXPECT_FALSE(store().paintingExists("One"));
    EXPECT_FALSE(store().paintingExists("Two"));
    // Both deletions share a single notification carrying an array of names, so listeners must not
    // expect one per painting.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, PXPaintingsDeleted);
    const auto& names = posted[0].userInfo[PXPaintingNamesKey];
    // Checked fatally because the next line dereferences the array pointer.
    ASSERT_TRUE(names.array());
    EXPECT_EQ(names.array()->size(), 2u);

    makeFolder("Three");
    // The second way to delete takes a document instead of a name.
    store().deletePainting(store().paintingWithName("Three"));
    EXPECT_FALSE(store().paintingExists("Three"));
}

TEST_F(PXPaintingManagerTest, InstallWritesThePackageAsAFolder)
{
    auto archive = packagedPainting("Imported.pennix", { 16, 16 });
    PXError error;
    auto name = store().installPaintingFromURL(archive, &error);
    ASSERT_TRUE(name);
    // The painting is named after the archive file without its extension.
    EXPECT_EQ(*name, "Imported");
    EXPECT_TRUE(std::filesystem::exists(store().pathForName("Imported") / "painting.json"));
    EXPECT_EQ(addedNames(), (std::vector<std::string> { "Imported" }));

    // Installing the same archive again doesn't overwrite the first copy; the name is made unique
    // as for new paintings.
    auto again = store().installPaintingFromURL(archive, &error);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, "Imported 1");

    // The packed folder reads back as the same entries.
    auto packed = store().packedPainting("Imported");
    // The reader wants a stream, so the packed bytes are wrapped in one, and their total size is
    // passed along with it.
    std::istringstream stream(std::string(packed.begin(), packed.end()));
    auto entries = PXTar::readTar(stream, packed.size(), &error);
    ASSERT_TRUE(entries);
    EXPECT_TRUE(entries->count("painting.json"));

    auto document = store().paintingWithName("Imported");
    base::Error readError;
    // The document is read back explicitly, which checks that the installed folder holds a
    // decodable painting and not merely a file of the right name.
    ASSERT_TRUE(document->readFromURL(document->fileURL(), &readError)) << readError.localizedDescription();
    EXPECT_EQ(document->painting()->dimensions(), (gfx::Size { 16, 16 }));
}

TEST_F(PXPaintingManagerTest, InstallRejectsUnsafeEntryNames)
{
    // Where "../x" would land when resolved from a painting's own folder, one level below the
    // paintings folder.
    auto outside = store().paintingPath() / "x";
    // A step up, an absolute path, a climb hidden behind a subfolder ("a/../../x" reduces to
    // "../x"), and the parent folder itself.
    for (const char* unsafe : { "../x", "/tmp/ornivel-install-x", "a/../../x", ".." }) {
        // The ordinary painting.json comes first, so the refusal must also leave nothing behind
        // from an entry that would have been acceptable.
        auto archive = archiveWith("Unsafe.pennix", { { "painting.json", R"({"painting":null})" }, { unsafe, "escaped" } });
        PXError error;
        EXPECT_FALSE(store().installPaintingFromURL(archive, &error)) << unsafe;
        // A refused name reports an error, unlike the archive without a painting in the next test,
        // which fails with the error left empty.
        EXPECT_FALSE(error.domain.empty()) << unsafe;
        EXPECT_FALSE(store().paintingExists("Unsafe")) << unsafe;
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_FALSE(std::filesystem::exists("/tmp/ornivel-install-x"));
    EXPECT_TRUE(addedNames().empty());
}

TEST_F(PXPaintingManagerTest, InstallWithoutAPaintingLeavesNoFolder)
{
    auto archive = archiveWith("Empty.pennix", { { "painting.json", R"({"thumbnail":null})" } });
    PXError error;
    EXPECT_FALSE(store().installPaintingFromURL(archive, &error));
    // Valid JSON with no painting in it fails without filling in the error, so callers must check
    // the returned name and not rely on the error alone.
    EXPECT_TRUE(error.domain.empty());
    EXPECT_FALSE(store().paintingExists("Empty"));

    // Text that isn't JSON at all must also leave no folder.
    auto garbage = archiveWith("Garbage.pennix", { { "painting.json", "{not json" } });
    EXPECT_FALSE(store().installPaintingFromURL(garbage, &error));
    EXPECT_FALSE(store().paintingExists("Garbage"));

    auto missing = store().documentDirectory() / "Missing.pennix";
    EXPECT_FALSE(store().installPaintingFromURL(missing, &error));
}

TEST_F(PXPaintingManagerTest, ThumbnailFallsBackToThePNGAndWritesAJPEG)
{
    makeFolder("Thumb");
    // 8 × 8 pixels of 4 bytes, every byte 200.
    PXBytes pixels(8 * 8 * 4, 200);
    auto png = PXPainting::imageForData(pixels, { 8, 8 }).pngData();
    ASSERT_TRUE(base::FileManager::defaultManager().writeData(png, store().pathForName("Thumb") / "thumbnail.png"));
    gfx::Image received;
    store().getThumbnail("Thumb", [&](const gfx::Image& image) { received = image; });
    // Checked without running the loop: the callback has already been called when getThumbnail
    // returns.
    EXPECT_EQ(received.pixelWidth(), 8);
    // The JPEG didn't exist before; asking for the thumbnail created it from the PNG.
    EXPECT_TRUE(std::filesystem::exists(store().pathForName("Thumb") / "thumbnail.jpg"));
    bool called = false;
    // A painting that doesn't exist still gets its callback, with a null image, so a caller
    // waiting for an answer isn't left hanging.
    store().getThumbnail("Nothing", [&](const gfx::Image& image) {
        called = true;
        EXPECT_TRUE(image.isNull());
    });
    EXPECT_TRUE(called);
}

TEST_F(PXPaintingManagerTest, IteratorStopsAtAPaintingThatCannotBeOpened)
{
    // "Second" is deliberately not installed, so the iterator meets a name it can't open between
    // two it can.
    for (const char* name : { "First", "Third" }) {
        auto archive = packagedPainting(std::string(name) + ".pennix", { 8, 8 });
        PXError error;
        ASSERT_TRUE(store().installPaintingFromURL(archive, &error));
    }
    auto iterator = std::make_shared<PXPaintingIterator>();
    iterator->paintings = { "First", "Second", "Third" };
    std::vector<std::string> visited;
    bool completed = false;
    iterator->block = [&](const std::shared_ptr<PXDocument>& document) { visited.push_back(document->displayName()); };
    iterator->completed = [&](const std::vector<std::string>&) { completed = true; };
    // Starts the walk; the remaining steps happen as the run loop is drained.
    iterator->processNext();
    base::RunLoop::main().runUntilIdle();
    EXPECT_EQ(visited, (std::vector<std::string> { "First" }));
    // The failure ends the walk without the completion callback, so completion means every
    // painting was visited.
    EXPECT_FALSE(completed);

    auto whole = std::make_shared<PXPaintingIterator>();
    whole->paintings = { "First", "Third" };
    // Shares the callback, and so the visited list: the later expectation holds "First" from the
    // stopped walk followed by both names of this one.
    whole->block = iterator->block;
    whole->completed = iterator->completed;
    whole->processNext();
    base::RunLoop::main().runUntilIdle();
    EXPECT_EQ(visited, (std::vector<std::string> { "First", "First", "Third" }));
    EXPECT_TRUE(completed);
}

TEST(PXActivity, TitleAndDescription)
{
    auto activity = PXActivity::activityWithFilePath("/some/where/a.pennix", PXActivity::Import);
    EXPECT_EQ(activity->title(), "Importing “a.pennix”");
    auto description = activity->description();
    // Only the start and the part from the kind onwards are compared; what stands between them may
    // differ from run to run.
    EXPECT_EQ(description.rfind("<PXActivity: ", 0), 0u);
    EXPECT_NE(description.find(": IMPORT; /some/where/a.pennix; 0%"), std::string::npos) << description;
    // 0.426 is 42.6 percent, shown as 43. Cutting off the fraction would give 42.
    activity->setProgress(0.426f);
    EXPECT_NE(activity->description().find("; 43%"), std::string::npos);
}

TEST_F(PXPaintingManagerTest, InstallSkipsFolderEntries)
{
    auto painting = PXPainting::initWithSize({ 8, 8 });
    // The trailing slash marks a folder entry in a tar archive. It comes first, so the real files
    // must still be installed after it is skipped.
    std::vector<std::pair<std::string, std::string>> entries { { "extras/", "" } };
    // The remaining entries are the genuine contents of a painting, which leaves the folder entry
    // as the only unusual thing in the archive.
    for (const auto& [name, provider] : PXDocument::packageContents(*painting, {})) {
        auto bytes = provider->data().bytes;
        entries.emplace_back(name, std::string(bytes.begin(), bytes.end()));
    }
    PXError error;
    auto name = store().installPaintingFromURL(archiveWith("Foldered.pennix", entries), &error);
    ASSERT_TRUE(name) << error.domain << " " << error.code;
    EXPECT_TRUE(std::filesystem::exists(store().pathForName(*name) / "painting.json"));
    // A skipped entry leaves no empty folder either.
    EXPECT_FALSE(std::filesystem::exists(store().pathForName(*name) / "extras"));
}
