#include "GalleryFixture.h"

#include "storage/AutosaveCopy.h"
#include "storage/CardArchives.h"
#include "storage/CardSideSnapshot.h"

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

TEST_F(GalleryFixture, CleanUpRemovesWhatIsNoProjectAndRepairsHalfSavedOnes)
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

    launch();
    EXPECT_FALSE(fs::exists(drawingsFolder() / "stray.txt"));
    EXPECT_FALSE(fs::exists(drawingsFolder() / "empty"));
    EXPECT_TRUE(fs::exists(drawingsFolder() / "backup"));
    EXPECT_TRUE(fs::exists(drawingsFolder() / "backOnly" / "Back" / "layers.txt"));
    EXPECT_EQ(layerCount(drawingsFolder() / "halfSaved" / "Front"), 1u);
    EXPECT_EQ(layerCount(drawingsFolder() / "halfSaved" / "Back"), 1u);
    EXPECT_EQ(gallery()->drawings.size(), 2u);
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
    base::UserDefaults::standard().setString("unfinished", "projectNameString");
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
    defaults.setString("card", "projectNameString");
    launch();
    EXPECT_FALSE(fs::exists(drawingsFolder() / "card"));
    EXPECT_FALSE(fs::exists(drawingsFolder() / "backup"));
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
