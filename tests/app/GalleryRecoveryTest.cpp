// Tests of the start-up repairs: half-saved projects, autosave copies, unfinished wizard projects.
#include "GalleryFixture.h"

#include "storage/AutosaveCopy.h"
#include "storage/CardArchives.h"
#include "storage/CardSideFolder.h"
#include "storage/CardSideReader.h"
#include "storage/CardSideSnapshot.h"
#include "storage/CardSideStore.h"
#include "storage/UnfinishedProject.h"
#include "app/ProjectEntries.h"
#include "tests/support/StallingFileOperations.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <new>
#include <thread>

using namespace ornivel;

namespace fs = std::filesystem;

namespace {

size_t layerCount(const fs::path& side)
{
    auto data = base::FileManager::defaultManager().contentsOfFile(side / "layers.txt");
    if (!data)
        return 0;
    auto list = cardarchives::unarchiveLayerList(*data);
    return list ? list->size() : 0;
}

CardSideSnapshot snapshotWithLayers(int count)
{
    CardSideSnapshot snapshot;
    for (int i = 0; i < count; ++i) {
        CardSideSnapshot::Layer layer;
        layer.record = std::make_shared<QVDrawingLayer>();
        layer.record->layerID = "AUTOSAVED-" + std::to_string(i);
        layer.record->layerName = "Vector";
        layer.record->visible = true;
        LayerAttributes attributes;
        attributes.bounds = { 0, 0, 10, 10 };
        attributes.center = { 5, 5 };
        layer.attributes = attributes;
        const uint32_t pixel = 0xFF336699;
        layer.image = gfx::Image::fromARGB32(1, 1, reinterpret_cast<const uint8_t*>(&pixel), 4);
        snapshot.layers.push_back(layer);
    }
    const uint32_t pixel = 0xFFFFFFFF;
    snapshot.flatImage = gfx::Image::fromARGB32(1, 1, reinterpret_cast<const uint8_t*>(&pixel), 4);
    return snapshot;
}

}

TEST_F(GalleryFixture, CleanUpRepairsHalfSavedProjectsAndRemovesNothingElse)
{
    makeProject("whole", 10);
    auto& files = base::FileManager::defaultManager();
    ASSERT_TRUE(files.writeString("junk", drawingsFolder() / "stray.txt"));
    fs::create_directories(drawingsFolder() / "empty" / "Front");
    writeLayerList(drawingsFolder() / "backOnly" / "Back", "B", std::nullopt, gfx::Color::gray());
    // A save cut off after it moved the old front aside and wrote only the picture.
    writeLayerList(drawingsFolder() / "halfSaved" / "Front_bak", "F", std::nullopt, gfx::Color::gray());
    writeLayerList(drawingsFolder() / "halfSaved" / "Back", "B", std::nullopt, gfx::Color::gray());
    fs::create_directories(drawingsFolder() / "halfSaved" / "Front");
    ASSERT_TRUE(files.writeString("png", drawingsFolder() / "halfSaved" / "Front" / "flat.png"));
    fs::create_directories(drawingsFolder() / "backup");
    fs::create_directories(drawingsFolder() / "layerPreview");

    launch();
    // What the app did not make stays: it is named, not removed.
    EXPECT_TRUE(fs::exists(drawingsFolder() / "stray.txt"));
    EXPECT_TRUE(fs::exists(drawingsFolder() / "empty" / "Front"));
    EXPECT_TRUE(fs::exists(drawingsFolder() / "backup"));
    EXPECT_FALSE(fs::exists(drawingsFolder() / "layerPreview"));
    EXPECT_TRUE(fs::exists(drawingsFolder() / "backOnly" / "Back" / "layers.txt"));
    EXPECT_EQ(layerCount(drawingsFolder() / "halfSaved" / "Front"), 1u);
    EXPECT_EQ(layerCount(drawingsFolder() / "halfSaved" / "Back"), 1u);
    EXPECT_FALSE(fs::exists(drawingsFolder() / "halfSaved" / "Front_bak"));
    // The whole back of a card without a front is shown.
    std::vector<std::string> listed;
    for (auto& drawing : gallery()->drawings)
        listed.push_back(fs::path(drawing.imagePath.value_or("")).filename().string());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string> { "backOnly", "halfSaved", "whole" }));
    auto& skipped = gallery()->skippedItems;
    EXPECT_TRUE(std::any_of(skipped.begin(), skipped.end(), [](auto& item) { return item.find("stray.txt (") == 0; }));
    EXPECT_TRUE(std::any_of(skipped.begin(), skipped.end(), [](auto& item) { return item.find("the card empty (") == 0; }));
}

TEST_F(GalleryFixture, AnAutosaveCopyComesBackOverItsSideAfterACrash)
{
    auto project = makeProject("card", 10, std::nullopt, true);
    ASSERT_EQ(layerCount(project / "Back"), 1u);
    // The editor had the back open with three layers when the program died.
    ASSERT_TRUE(autosavecopy::write(snapshotWithLayers(3), { "card", false }));
    auto& defaults = base::UserDefaults::standard();
    defaults.setString("card", "autosaveNameString");

    launch();
    EXPECT_EQ(layerCount(project / "Back"), 3u);
    EXPECT_EQ(layerCount(project / "Front"), 1u);
    EXPECT_FALSE(fs::exists(drawingsFolder() / "backup"));
    ASSERT_EQ(gallery()->drawings.size(), 1u);
}

TEST_F(GalleryFixture, AnAutosaveCopyWithoutItsLayerListIsLeftOut)
{
    auto project = makeProject("card", 10, std::nullopt, true);
    ASSERT_TRUE(autosavecopy::write(snapshotWithLayers(3), { "card", false }));
    fs::remove(drawingsFolder() / "backup" / "layers.txt");
    base::UserDefaults::standard().setString("card", "autosaveNameString");
    launch();
    EXPECT_EQ(layerCount(project / "Back"), 1u);
}

TEST_F(GalleryFixture, AnUnfinishedWizardProjectIsDiscarded)
{
    makeProject("kept", 20);
    makeProject("unfinished", 10);
    unfinishedproject::mark("unfinished");
    EXPECT_EQ(base::UserDefaults::standard().stringForKey("projectNameString"), std::optional<std::string>("unfinished"));
    launch();
    EXPECT_FALSE(fs::exists(drawingsFolder() / "unfinished"));
    EXPECT_EQ(base::UserDefaults::standard().stringForKey("projectNameString"), std::optional<std::string>(""));
    EXPECT_EQ(gallery()->drawings.size(), 1u);
}

TEST_F(GalleryFixture, AProjectBothAutosavedAndUnfinishedIsDiscarded)
{
    makeProject("card", 10, std::nullopt, true);
    ASSERT_TRUE(autosavecopy::write(snapshotWithLayers(2), { "card", true }));
    auto& defaults = base::UserDefaults::standard();
    defaults.setString("card", "autosaveNameString");
    unfinishedproject::mark("card");
    launch();
    EXPECT_FALSE(fs::exists(drawingsFolder() / "card"));
    EXPECT_FALSE(fs::exists(drawingsFolder() / "backup"));
}

TEST_F(GalleryFixture, AnUnfinishedNameTheWizardDidNotMarkRemovesNothing)
{
    // Settings an older version left behind, or copied from another
    // machine, name a finished card: it stays, and the name is cleared.
    makeProject("finished", 10, std::nullopt, true);
    base::UserDefaults::standard().setString("finished", "projectNameString");
    launch();
    EXPECT_TRUE(fs::exists(drawingsFolder() / "finished" / "Front" / "layers.txt"));
    EXPECT_TRUE(fs::exists(drawingsFolder() / "finished" / "Back" / "layers.txt"));
    EXPECT_EQ(gallery()->drawings.size(), 1u);
    EXPECT_EQ(base::UserDefaults::standard().stringForKey("projectNameString"), std::optional<std::string>(""));
}

TEST_F(GalleryFixture, TheWizardFinishingClearsItsMark)
{
    makeProject("made", 10);
    unfinishedproject::mark("made");
    EXPECT_TRUE(unfinishedproject::isMarked(drawingsFolder() / "made"));
    unfinishedproject::clear();
    EXPECT_FALSE(unfinishedproject::isMarked(drawingsFolder() / "made"));
    launch();
    EXPECT_TRUE(fs::exists(drawingsFolder() / "made" / "Front" / "layers.txt"));
}

TEST_F(GalleryFixture, ACardThatCannotBeReadIsLeftOutAndTheOthersAreListed)
{
    makeProject("readable", 10);
    makeProject("unreadable", 20);
    // Reading its layer list fails the way running out of memory does.
    class FailingRead : public StorageFileOperations {
    public:
        base::Result<base::Data> read(const Path& path) const override
        {
            if (path.string().find("unreadable") != std::string::npos)
                throw std::bad_alloc();
            return StorageFileOperations::read(path);
        }
    } files;
    auto entry = projectentries::classify(drawingsFolder(), "unreadable", files);
    EXPECT_EQ(entry.kind, projectentries::Kind::LeftOut);
    EXPECT_EQ(entry.describe("unreadable").find("the card unreadable ("), 0u) << entry.describe("unreadable");
    EXPECT_EQ(projectentries::classify(drawingsFolder(), "readable", files).kind, projectentries::Kind::Card);
}

TEST_F(GalleryFixture, AnUnfinishedNameThatLeavesTheDrawingsFolderRemovesNothing)
{
    makeProject("kept", 20);
    fs::create_directories(drawingsFolder().parent_path() / "outside");
    base::UserDefaults::standard().setString("../outside", "projectNameString");
    launch();
    EXPECT_TRUE(fs::exists(drawingsFolder().parent_path() / "outside"));
}

TEST_F(GalleryFixture, ThePaintingsFolderIsRemovedWhenTheProjectsAreListed)
{
    auto paintings = base::FileManager::defaultManager().documentsDirectory() / "paintings";
    fs::create_directories(paintings);
    launch();
    EXPECT_FALSE(fs::exists(paintings));
}

TEST_F(GalleryFixture, TheListingWaitsForTheFolderJobsQueuedBeforeIt)
{
    makeProject("first", 10);
    registerAppStoryboards();
    window = ui::Window::create();
    window->setRootViewController(ui::Storyboard::named("Main")->instantiateInitialViewController());
    window->makeKeyAndVisible();
    ASSERT_TRUE(gallery());
    // A slow disk: a job queued behind the start-up repair finishes a card
    // well after the listing is asked for; the listing waits and shows it.
    auto late = drawingsFolder() / "late";
    gallery()->recovery().performInBackground([late] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        writeLayerList(late / "Front", "L", std::nullopt, gfx::Color::gray());
    });
    gallery()->populateDrawings();
    std::vector<std::string> listed;
    for (auto& drawing : gallery()->drawings)
        listed.push_back(fs::path(drawing.imagePath.value_or("")).filename().string());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string> { "first", "late" }));
}

// A folder of cards that can't be listed is said in the window, not shown
// as an empty gallery, and whatever stands there is left alone.
TEST_F(GalleryFixture, ADrawingsFolderThatCannotBeReadIsSaidNotShownEmpty)
{
    auto& files = base::FileManager::defaultManager();
    fs::remove_all(drawingsFolder());
    fs::create_directories(drawingsFolder().parent_path());
    // Not a folder at all: listing it fails as an unreadable one does.
    ASSERT_TRUE(files.writeString("not a folder", drawingsFolder()));

    launch();
    auto& skipped = gallery()->skippedItems;
    EXPECT_TRUE(std::any_of(skipped.begin(), skipped.end(), [&](auto& item) {
        return item.find("the folder " + drawingsFolder().string() + " (it can't be read") == 0;
    })) << "the gallery showed no word of its unreadable folder";
    EXPECT_EQ(files.contentsOfFile(drawingsFolder()).valueOr({}).size(), std::string("not a folder").size());
}

TEST_F(GalleryFixture, AnAutosaveCopyIsTakenUpOnlyAfterTheSaveOfItsSideStillBeingWritten)
{
    auto project = makeProject("card", 10, std::nullopt, true);
    auto back = project / "Back";
    // A copy of the back, taken after its last save, and a newer save of the
    // back that the editor had queued and that is still being written as the
    // program starts over.
    ASSERT_TRUE(autosavecopy::write(snapshotWithLayers(3), autosavecopy::infoFor("card", false)));
    base::UserDefaults::standard().setString("card", "autosaveNameString");
    std::promise<void> letGo;
    auto saved = std::make_shared<std::promise<bool>>();
    auto savedResult = saved->get_future();
    cardsidestore::sideQueue().async([back, saved, disk = std::make_shared<StallingFileOperations>(letGo.get_future().share())] {
        auto side = snapshotWithLayers(5);
        saved->set_value(CardSideFolder(back, *disk).write(side.files(CardSideSnapshot::Purpose::Save, back)).ok());
    });
    // The slow disk lets the save go on a while after the start.
    std::thread disk([&letGo] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        letGo.set_value();
    });

    launch();
    disk.join();
    EXPECT_TRUE(savedResult.get());
    cardsidestore::sideQueue().sync([] {});
    // The save is newer than the copy: the back is the save, whole, and the copy is gone.
    EXPECT_EQ(layerCount(back), 5u);
    auto contents = cardside::read(back);
    EXPECT_FALSE(contents.recoveredFromLayerFiles);
    for (auto& layer : contents.layers)
        EXPECT_TRUE(layer.attributes && layer.image) << layer.record->layerID;
    EXPECT_FALSE(fs::exists(drawingsFolder() / "backup"));
}
