// Tests that a save killed at any file operation leaves the old or the new side.
#include "storage/AutosaveCopy.h"
#include "storage/CardProjectPaths.h"
#include "storage/CardSideFolder.h"
#include "storage/CardSideReader.h"
#include "storage/CardSideSnapshot.h"
#include "storage/CardSideStore.h"

#include "tests/support/StallingFileOperations.h"

#include "platform/base/FileManager.h"
#include "platform/gfx/ImageContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

using namespace ornivel;

namespace {

// Stops "the process" after a given number of changes to the disk: every
// later change fails, as if the program had been killed there.
class KillingFileOperations : public StorageFileOperations {
public:
    // A limit of 0 refuses the very first change, and a limit of 3 lets three through and refuses
    // the fourth.
    explicit KillingFileOperations(int changesBeforeKill)
        : m_remaining(changesBeforeKill)
    {
    }
    // After a run that was not cut short, this is the number of kill points the loops have to try.
    int changesMade() const { return m_made; }

    // Only these four operations count as changes. Waiting for data to reach the disk is not
    // overridden, so it neither uses up the limit nor fails after the kill.
    base::Result<void> createDirectory(const Path& path) override { return change([&] { return StorageFileOperations::createDirectory(path); }); }
    base::Result<void> write(const base::Data& data, const Path& path) override { return change([&] { return StorageFileOperations::write(data, path); }); }
    base::Result<void> move(const Path& from, const Path& to) override { return change([&] { return StorageFileOperations::move(from, to); }); }
    base::Result<void> remove(const Path& path) override { return change([&] { return StorageFileOperations::remove(path); }); }

private:
    // Takes the operation as a callable so that the limit is checked before the disk is touched.
    // The callables name the base class explicitly, since a plain call would come back to the
    // override and recurse.
    template<typename Operation>
    base::Result<void> change(Operation operation)
    {
        // The counter stays at 0 once it gets there, so cleanup attempted after the failure is
        // refused as well, just as a dead process could not do it.
        if (m_remaining == 0)
            return base::Error::withDescription("Test", 1, "killed");
        --m_remaining;
        // Counts what was let through, whether or not the operation itself then succeeded.
        ++m_made;
        return operation();
    }
    int m_remaining;
    int m_made { 0 };
};

gfx::Image solidImage(gfx::Color color)
{
    gfx::ImageContext context({ 6, 4 }, false, 1);
    context.context().setFillColor(color);
    context.context().fillRect({ 0, 0, 6, 4 });
    return context.image();
}

// Builds a side whose label text is derived from the layer's id, which lets expectCompleteSide
// notice a label file that belongs to another layer.
CardSideSnapshot sideWith(std::vector<std::pair<std::string, std::string>> idsAndKinds)
{
    CardSideSnapshot snapshot;
    for (auto& [id, kind] : idsAndKinds) {
        CardSideSnapshot::Layer layer;
        layer.record = std::make_shared<QVDrawingLayer>();
        layer.record->layerID = id;
        layer.record->layerName = kind;
        layer.record->visible = true;
        layer.attributes = LayerAttributes {};
        layer.attributes->center = { 10, 20 };
        if (kind == "Text") {
            layer.label = TextLabelAttributes {};
            layer.label->text = "text of " + id;
            layer.label->fontName = "Verdana";
        } else {
            layer.image = solidImage(gfx::Color::rgb(0.2, 0.4, 0.6));
        }
        snapshot.layers.push_back(std::move(layer));
    }
    // The flat image belongs to the side rather than to a layer. The first-save test looks for it
    // as flat.png, and the interrupted-save test uses that file to fake a partial side.
    snapshot.flatImage = solidImage(gfx::Color::white());
    return snapshot;
}

// Both sides have three layers and share the text layer ending in A, at index 0 here and index 1
// in kNewSide. A mix of the two therefore cannot pass on its layer count, and the shared layer
// must also be in the right place.
const std::vector<std::pair<std::string, std::string>> kOldSide {
    { "00000000-0000-4000-8000-00000000000A", "Text" },
    { "00000000-0000-4000-8000-00000000000B", "Vector" },
    { "00000000-0000-4000-8000-00000000000C", "Wallpaper" },
};
const std::vector<std::pair<std::string, std::string>> kNewSide {
    { "00000000-0000-4000-8000-00000000000D", "QR" },
    { "00000000-0000-4000-8000-00000000000A", "Text" },
    { "00000000-0000-4000-8000-00000000000E", "Extra" },
};

// The side read back must be exactly one of the two, with every file its list names.
void expectCompleteSide(const std::filesystem::path& side, const std::vector<std::vector<std::pair<std::string, std::string>>>& allowed,
    const std::string& when)
{
    auto contents = cardside::read(side);
    // A side for which the reader sets this flag fails even if its layers happen to match, because
    // the saved list itself has to be usable.
    EXPECT_FALSE(contents.recoveredFromLayerFiles) << when;
    std::vector<std::pair<std::string, std::string>> found;
    for (auto& layer : contents.layers) {
        found.emplace_back(layer.record->layerID, layer.record->layerName);
        EXPECT_TRUE(layer.attributes) << when << " " << layer.record->layerID;
        if (layer.record->layerName == "Text") {
            // A failed ASSERT returns from this helper only; the calling test goes on with its
            // next statement.
            ASSERT_TRUE(layer.label) << when;
            EXPECT_EQ(layer.label->text, "text of " + layer.record->layerID) << when;
        } else {
            EXPECT_TRUE(layer.image) << when << " " << layer.record->layerID;
        }
    }
    // The whole ordered list must equal one allowed side. Two layers of the old side with one of
    // the new match neither and fail.
    bool matches = false;
    for (auto& side : allowed)
        matches = matches || side == found;
    EXPECT_TRUE(matches) << when << ": found " << found.size() << " layers";
}

class CrashSafeSaving : public ::testing::Test {
protected:
    // The kill loops also call this by hand, so that each round starts from an empty drawings
    // folder instead of the remains of the previous kill.
    void SetUp() override
    {
        std::filesystem::remove_all(cardpaths::drawingsFolderPath());
    }
    // The front side of one fixed project; passing false instead of true gives its back.
    std::filesystem::path side() const { return cardpaths::cardSideFolder("11111111-2222-4333-8444-555555555555", true); }
};

}

TEST_F(CrashSafeSaving, AFirstSaveWritesTheWholeSideAndNoLeftovers)
{
    ASSERT_TRUE(CardSideFolder(side()).write(sideWith(kOldSide).files(CardSideSnapshot::Purpose::Save)).ok());
    expectCompleteSide(side(), { kOldSide }, "first save");
    // The backup and staging folders sit beside the side under these suffixes while a save runs,
    // and neither may outlast it.
    EXPECT_FALSE(std::filesystem::exists(cardpaths::withSuffix(side(), "_bak")));
    EXPECT_FALSE(std::filesystem::exists(cardpaths::withSuffix(side(), "_new")));
    EXPECT_TRUE(std::filesystem::exists(side() / "flat.png"));
}

TEST_F(CrashSafeSaving, ASaveKilledAfterAnyFileOperationLeavesTheOldOrTheNewSide)
{
    // The limit of 1048576 is far beyond what a save needs, so this run is never killed and only
    // counts.
    KillingFileOperations counter(1 << 20);
    ASSERT_TRUE(CardSideFolder(side()).write(sideWith(kOldSide).files(CardSideSnapshot::Purpose::Save)).ok());
    // The counted save replaces an existing side, as the killed ones below do. Counting a first
    // save instead could give a different number of operations and miss kill points.
    ASSERT_TRUE(CardSideFolder(side(), counter).write(sideWith(kNewSide).files(CardSideSnapshot::Purpose::Save)).ok());
    int operations = counter.changesMade();
    // Guards the loop itself: if saving stopped going through the counted operations, the loop
    // would run hardly any rounds and prove little.
    ASSERT_GT(operations, 8);

    // The upper bound is included on purpose. With 12 operations, rounds 0 to 11 are cut short and
    // round 12 runs to its end.
    for (int kill = 0; kill <= operations; ++kill) {
        SetUp();
        ASSERT_TRUE(CardSideFolder(side()).write(sideWith(kOldSide).files(CardSideSnapshot::Purpose::Save)).ok());
        // A fresh object for each round, since the limit is used up by the save. The old side
        // above is written with the default operations and does not draw on it.
        KillingFileOperations killing(kill);
        (void)CardSideFolder(side(), killing).write(sideWith(kNewSide).files(CardSideSnapshot::Purpose::Save));
        // The next open repairs, then reads.
        CardSideFolder(side()).repair();
        auto when = "killed after " + std::to_string(kill) + " of " + std::to_string(operations);
        using Side = std::vector<std::pair<std::string, std::string>>;
        // A cut-short save may leave either side, but the last round was not cut short, so only
        // the new side will do there.
        auto allowed = kill == operations ? std::vector<Side> { kNewSide } : std::vector<Side> { kOldSide, kNewSide };
        expectCompleteSide(side(), allowed, when);
        // Checked after the repair, which has to clear what the killed save left as well as choose
        // the side to keep.
        EXPECT_FALSE(std::filesystem::exists(cardpaths::withSuffix(side(), "_bak"))) << when;
        EXPECT_FALSE(std::filesystem::exists(cardpaths::withSuffix(side(), "_new"))) << when;
    }
}

TEST_F(CrashSafeSaving, AFirstSaveKilledAnywhereLeavesNothingOrTheWholeSide)
{
    KillingFileOperations counter(1 << 20);
    // Nothing is stored beforehand, so this counts the operations of a first save, which has no
    // old side to move away.
    ASSERT_TRUE(CardSideFolder(side(), counter).write(sideWith(kNewSide).files(CardSideSnapshot::Purpose::Save)).ok());
    for (int kill = 0; kill <= counter.changesMade(); ++kill) {
        SetUp();
        KillingFileOperations killing(kill);
        (void)CardSideFolder(side(), killing).write(sideWith(kNewSide).files(CardSideSnapshot::Purpose::Save));
        CardSideFolder(side()).repair();
        auto contents = cardside::read(side());
        // No layers means that nothing was saved, which is allowed here because there was no
        // earlier side to fall back on. Anything that does read back must be the whole new side.
        if (!contents.layers.empty())
            expectCompleteSide(side(), { kNewSide }, "first save killed after " + std::to_string(kill));
    }
}

TEST_F(CrashSafeSaving, ASaveAfterAnInterruptedOneKeepsTheCompleteOldSide)
{
    // An older version was killed mid-save: a partial side beside the complete "_bak".
    ASSERT_TRUE(CardSideFolder(cardpaths::withSuffix(side(), "_bak")).write(sideWith(kOldSide).files(CardSideSnapshot::Purpose::Save)).ok());
    // The copy below needs this folder to exist. With only flat.png in it, the side is present but
    // has no layer list, so the repair must not prefer it merely because the folder is there.
    std::filesystem::create_directories(side());
    std::filesystem::copy_file(cardpaths::withSuffix(side(), "_bak") / "flat.png", side() / "flat.png");
    CardSideFolder(side()).repair();
    expectCompleteSide(side(), { kOldSide }, "repaired");
}

TEST_F(CrashSafeSaving, TheAutosaveCopyKilledAnywhereIsTheOldOrTheNewCopyAndGoesBackToItsSide)
{
    // False selects the back of the project, leaving the front free to act as the bystander
    // checked in each round.
    autosavecopy::Info info { "11111111-2222-4333-8444-555555555555", false };
    KillingFileOperations counter(1 << 20);
    // An old copy is written first so that the counted run replaces one, as in the loop below.
    ASSERT_TRUE(autosavecopy::write(sideWith(kOldSide), info).ok());
    ASSERT_TRUE(autosavecopy::write(sideWith(kNewSide), info, counter).ok());

    for (int kill = 0; kill <= counter.changesMade(); ++kill) {
        // Removes the sides restored by the previous round too, so that a success there cannot
        // hide a failure here.
        SetUp();
        // The project's front must survive whatever happens to the copy of its back.
        auto front = cardpaths::cardSideFolder(info.drawingID, true);
        ASSERT_TRUE(CardSideFolder(front).write(sideWith(kOldSide).files(CardSideSnapshot::Purpose::Save)).ok());
        ASSERT_TRUE(autosavecopy::write(sideWith(kOldSide), info).ok());
        KillingFileOperations killing(kill);
        (void)autosavecopy::write(sideWith(kNewSide), info, killing);

        auto when = "copy killed after " + std::to_string(kill);
        // A restore must succeed at every kill point, including 0, because a complete old copy was
        // there before the killed write began.
        ASSERT_TRUE(autosavecopy::restore()) << when;
        expectCompleteSide(cardpaths::cardSideFolder(info.drawingID, false), { kOldSide, kNewSide }, when);
        expectCompleteSide(front, { kOldSide }, when);
        // A successful restore also uses up the copy, so it cannot be put back a second time.
        EXPECT_FALSE(std::filesystem::exists(cardpaths::autosaveFolderURL())) << when;
    }
}

TEST_F(CrashSafeSaving, TheAutosaveCopyRecordsItsProjectAndSide)
{
    autosavecopy::Info info { "ABCDEF01-2222-4333-8444-555555555555", true };
    ASSERT_TRUE(autosavecopy::write(sideWith(kOldSide), info).ok());
    // The project and side are read back from the copy on disk, which is how a later start knows
    // where the copy belongs.
    EXPECT_EQ(autosavecopy::readInfo(), info);
    // Its text labels travel with it rather than into the saved project.
    EXPECT_TRUE(std::filesystem::exists(cardpaths::autosaveFolderURL() / "00000000-0000-4000-8000-00000000000ALabel.txt"));
    // This project was never saved, so its folder could only have come from writing the copy.
    EXPECT_FALSE(std::filesystem::exists(cardpaths::projectFolder(info.drawingID)));
    autosavecopy::remove();
    EXPECT_FALSE(std::filesystem::exists(cardpaths::autosaveFolderURL()));
    // With no copy left, restoring reports false, the same answer as for a copy it refuses.
    EXPECT_FALSE(autosavecopy::restore());
}

TEST_F(CrashSafeSaving, ACopyNamingAPathOutsideTheDrawingsFolderIsNotRestored)
{
    // Used as a folder name, ".." would lead out of the drawings folder. Writing the copy still
    // succeeds, because the name is only refused on restoring.
    autosavecopy::Info info { "..", true };
    ASSERT_TRUE(autosavecopy::write(sideWith(kOldSide), info).ok());
    EXPECT_FALSE(autosavecopy::restore());
    // The refused copy stays on disk, unlike an outdated one, which is dropped.
    EXPECT_TRUE(std::filesystem::exists(cardpaths::autosaveFolderURL() / "layers.txt"));
}

TEST_F(CrashSafeSaving, ACopyTakenBeforeTheSidesLastSaveIsDroppedNotPutBack)
{
    // The side is saved, a copy is taken, the side is saved again with more
    // layers, and the program ends before leaving the editor removed the copy.
    ASSERT_TRUE(CardSideFolder(side()).write(sideWith(kOldSide).files(CardSideSnapshot::Purpose::Save)).ok());
    // The fingerprint has to be taken before the second save. It ties the copy to the side as it
    // was then, and the save of kNewSide makes it stale.
    autosavecopy::Info info { "11111111-2222-4333-8444-555555555555", true, autosavecopy::sideFingerprint(side()) };
    ASSERT_TRUE(autosavecopy::write(sideWith(kOldSide), info).ok());
    ASSERT_TRUE(CardSideFolder(side()).write(sideWith(kNewSide).files(CardSideSnapshot::Purpose::Save)).ok());

    // The copy is complete and readable, so the changed fingerprint is the only reason to turn it
    // down. Putting it back would replace the newer kNewSide with kOldSide.
    EXPECT_FALSE(autosavecopy::restore());
    expectCompleteSide(side(), { kNewSide }, "after the start-up");
    EXPECT_FALSE(std::filesystem::exists(cardpaths::autosaveFolderURL()));
}

TEST_F(CrashSafeSaving, ACopyTakenAfterTheSidesLastSaveIsPutBack)
{
    ASSERT_TRUE(CardSideFolder(side()).write(sideWith(kOldSide).files(CardSideSnapshot::Purpose::Save)).ok());
    // Nothing saves the side after this fingerprint is taken, so it still matches when the copy is
    // restored.
    autosavecopy::Info info { "11111111-2222-4333-8444-555555555555", true, autosavecopy::sideFingerprint(side()) };
    ASSERT_TRUE(autosavecopy::write(sideWith(kNewSide), info).ok());
    // The comparison covers the fingerprint as well, which must survive being written and read for
    // the restore below to accept the copy.
    EXPECT_EQ(autosavecopy::readInfo(), info);

    EXPECT_TRUE(autosavecopy::restore());
    expectCompleteSide(side(), { kNewSide }, "after the start-up");
}

TEST_F(CrashSafeSaving, ACopyIsPutBackBeforeOpeningOnlyAfterTheSaveOfItsSideStillBeingWritten)
{
    // A third set of layers, different from both the stored side and the copy, so the final check
    // shows which of the three ended up on disk.
    const std::vector<std::pair<std::string, std::string>> savedLast {
        { "00000000-0000-4000-8000-00000000000F", "Picture" },
        { "00000000-0000-4000-8000-00000000000A", "Text" },
    };
    ASSERT_TRUE(CardSideFolder(side()).write(sideWith(kOldSide).files(CardSideSnapshot::Purpose::Save)).ok());
    // The side's save failed once: its copy was kept. Leaving the card saved
    // it again, on a slow disk; the card is opened again meanwhile.
    autosavecopy::Info info { "11111111-2222-4333-8444-555555555555", true, autosavecopy::sideFingerprint(side()) };
    // The fingerprint still matches until the stalled save lands. A restore that did not wait for
    // the save would accept this copy and work on the side at the same time as the save.
    ASSERT_TRUE(autosavecopy::write(sideWith(kNewSide), info).ok());
    std::promise<void> letGo;
    // The promise and the disk operations are held by shared pointers, which keeps them alive for
    // as long as the queued task needs them and the task itself copyable.
    auto saved = std::make_shared<std::promise<bool>>();
    auto savedResult = saved->get_future();
    // Runs the save on the queue that side saves use, with a disk that holds it up until letGo is
    // set.
    cardsidestore::sideQueue().async([side = side(), saved, savedLast, disk = std::make_shared<StallingFileOperations>(letGo.get_future().share())] {
        saved->set_value(CardSideFolder(side, *disk).write(sideWith(savedLast).files(CardSideSnapshot::Purpose::Save)).ok());
    });
    // The release has to come from another thread, because the call below is expected to block
    // this one until the save is done. The delay gives that call time to start while the save is
    // still held up.
    std::thread disk([&letGo] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        letGo.set_value();
    });

    // False means that nothing was put back: once the save has finished, the side no longer
    // matches the copy's fingerprint.
    EXPECT_FALSE(autosavecopy::restoreBeforeOpening(info.drawingID, true));
    // Joined before the test can end, since the thread holds a reference to the local letGo.
    disk.join();
    EXPECT_TRUE(savedResult.get());
    // An empty task run through the same queue, so that the work queued ahead of it is over before
    // the side is read.
    cardsidestore::sideQueue().sync([] {});
    expectCompleteSide(side(), { savedLast }, "opened after the save");
    EXPECT_FALSE(std::filesystem::exists(cardpaths::autosaveFolderURL()));
}

namespace {

// Notes every change to the disk, and every wait for one to reach it, in order.
class RecordingFileOperations : public StorageFileOperations {
public:
    // Each entry is the operation, a space and its path, or both paths for a move. Creating a
    // directory is not overridden and leaves no entry.
    std::vector<std::string> steps;

    base::Result<void> write(const base::Data& data, const Path& path) override
    {
        // Noted before the operation runs, so an attempt that fails is listed too.
        steps.push_back("write " + path.string());
        return StorageFileOperations::write(data, path);
    }
    base::Result<void> move(const Path& from, const Path& to) override
    {
        steps.push_back("move " + from.string() + " " + to.string());
        return StorageFileOperations::move(from, to);
    }
    base::Result<void> remove(const Path& path) override
    {
        steps.push_back("remove " + path.string());
        return StorageFileOperations::remove(path);
    }
    base::Result<void> synchronize(const Path& path) override
    {
        steps.push_back("sync " + path.string());
        return StorageFileOperations::synchronize(path);
    }

    // Finds the first exact match. A missing step gives steps.size(), a position after every real
    // one, so a "less than" check against a real position also fails when the step never happened.
    size_t indexOf(const std::string& step) const
    {
        auto found = std::find(steps.begin(), steps.end(), step);
        return found == steps.end() ? steps.size() : size_t(found - steps.begin());
    }
};

}

TEST_F(CrashSafeSaving, EachFileThenTheNewFolderThenTheSwapReachTheDiskBeforeTheOldSideGoes)
{
    // The order of the passes matters: the first creates the side and the second, with no reset
    // between them, replaces it.
    for (bool firstSave : { true, false }) {
        SCOPED_TRACE(firstSave ? "first save" : "second save");
        RecordingFileOperations files;
        auto staging = cardpaths::withSuffix(side(), "_new");
        auto backup = cardpaths::withSuffix(side(), "_bak");
        ASSERT_TRUE(CardSideFolder(side(), files).write(sideWith(firstSave ? kOldSide : kNewSide).files(CardSideSnapshot::Purpose::Save)).ok());

        // Moving the staging folder to the side's name is the moment the new side takes effect,
        // and the checks below are placed around this position.
        auto swap = files.indexOf("move " + staging.string() + " " + side().string());
        ASSERT_LT(swap, files.steps.size());
        size_t written = 0;
        for (size_t i = 0; i < swap; ++i) {
            // Looking for the prefix at position 0 only makes this a test for "starts with".
            if (files.steps[i].rfind("write ", 0) != 0)
                continue;
            ++written;
            // Drops the six characters of "write ", so "write /a/b" leaves "/a/b", the path its
            // sync entry must name.
            auto file = files.steps[i].substr(6);
            auto synced = files.indexOf("sync " + file);
            // The sync must follow the write, or it would not cover the data, and must precede the
            // swap, or a power loss could leave the new name on incomplete files.
            EXPECT_GT(synced, i) << file;
            EXPECT_LT(synced, swap) << file;
        }
        // Keeps the loop above from passing merely because it found no writes to check.
        EXPECT_GT(written, 3u);
        auto folderSynced = files.indexOf("sync " + staging.string());
        EXPECT_LT(folderSynced, swap);
        // The folder is synced after its layer list is written, so that the entry for that file is
        // covered as well.
        EXPECT_GT(folderSynced, files.indexOf("write " + (staging / "layers.txt").string()));
        // A rename changes the folder that holds the name, so it is the parent that must be synced
        // after the swap.
        auto swapSynced = files.indexOf("sync " + side().parent_path().string());
        EXPECT_GT(swapSynced, swap);
        EXPECT_LT(swapSynced, files.steps.size());
        if (firstSave) {
            // The project folder was made by this save: its name must last too.
            EXPECT_LT(files.indexOf("sync " + side().parent_path().parent_path().string()), files.steps.size());
        } else {
            // Until the swap is on the disk, the backup may be the only side that survives a power
            // loss, so it must not be removed earlier.
            EXPECT_LT(swapSynced, files.indexOf("remove " + backup.string()));
        }
    }
}
