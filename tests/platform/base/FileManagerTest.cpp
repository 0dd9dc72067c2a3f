// Tests of the file manager: atomic writes, copies, removal and bounded reads.
#include "platform/base/FileManager.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder named after it, below the test home, and removes it afterwards.
// Tests can therefore compare whole directory listings exactly. Test names must stay unique within
// this fixture, since the suite name is not part of the path.
class FileManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = testsupport::homeDirectory() / "files" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
        // folder.
        ASSERT_TRUE(files.createDirectory(m_root).ok());
    }
    // Runs even after a failed SetUp, when there may be nothing to remove, so the result is
    // dropped.
    void TearDown() override { (void)files.removeItem(m_root); }

    base::FileManager& files { base::FileManager::defaultManager() };
    fs::path m_root;
};

TEST_F(FileManagerTest, AtomicWriteReplacesTheFileAndLeavesNoTemporaries)
{
    auto file = m_root / "flat.png";
    ASSERT_TRUE(files.writeData({ 1, 2, 3 }, file).ok());
    // The second write is shorter on purpose: overwriting without replacing would leave 4, 5, 3.
    ASSERT_TRUE(files.writeData({ 4, 5 }, file).ok());
    EXPECT_EQ(*files.contentsOfFile(file), (base::Data { 4, 5 }));
    // Listing the whole folder catches a leftover temporary file under any name, hidden ones
    // included.
    EXPECT_EQ(*files.contentsOfDirectory(m_root), (std::vector<std::string> { "flat.png" }));
}

TEST_F(FileManagerTest, FailedAtomicWriteLeavesWhatWasThere)
{
    // The final rename can't replace a folder that holds files.
    auto target = m_root / "Front";
    ASSERT_TRUE(files.createDirectory(target).ok());
    ASSERT_TRUE(files.writeString("x", target / "layers.txt").ok());
    auto result = files.writeData({ 9, 9 }, target);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(files.isDirectory(target));
    // The failed write must also clear away its own temporary file, so the folder is the sole
    // entry left.
    EXPECT_EQ(*files.contentsOfDirectory(m_root), (std::vector<std::string> { "Front" }));
}

TEST_F(FileManagerTest, InPlaceWriteTruncates)
{
    auto file = m_root / "layers.txt";
    ASSERT_TRUE(files.writeString("a long first version", file, false).ok());
    // The false argument asks for writing in place. Without truncation the five new characters
    // would cover only the start of the old twenty and the file would read "shortg first version".
    ASSERT_TRUE(files.writeString("short", file, false).ok());
    auto data = files.contentsOfFile(file);
    EXPECT_EQ(std::string(data->begin(), data->end()), "short");
}

TEST_F(FileManagerTest, CopyAndRemoveWholeFolders)
{
    auto side = m_root / "drawings" / "ID" / "Front";
    ASSERT_TRUE(files.createDirectory(side / "deeper").ok());
    ASSERT_TRUE(files.writeString("x", side / "layers.txt").ok());
    // A hidden file in a nested folder shows that the copy neither skips dot files nor stops at
    // the first level.
    ASSERT_TRUE(files.writeString("y", side / "deeper" / ".hidden").ok());

    auto copy = m_root / "backup";
    ASSERT_TRUE(files.copyItem(m_root / "drawings", copy).ok());
    auto subpaths = files.subpathsOfDirectory(copy);
    ASSERT_TRUE(subpaths.ok());
    // Paths are relative to the folder asked about, folders are entries too, and each folder comes
    // before what it holds.
    EXPECT_EQ(*subpaths, (std::vector<fs::path> { "ID", "ID/Front", "ID/Front/deeper", "ID/Front/deeper/.hidden", "ID/Front/layers.txt" }));
    // Copying onto an existing item fails as NSFileManager does.
    EXPECT_FALSE(files.copyItem(m_root / "drawings", copy).ok());

    // Removing the source afterwards proves that the copy stands on its own.
    ASSERT_TRUE(files.removeItem(m_root / "drawings").ok());
    EXPECT_FALSE(files.fileExists(m_root / "drawings"));
    EXPECT_TRUE(files.fileExists(copy / "ID" / "Front" / "layers.txt"));
    // The second removal finds nothing. That is an error with a code of its own, not a silent
    // success.
    auto missing = files.removeItem(m_root / "drawings");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code(), base::FileNoSuchFileError);
}

TEST_F(FileManagerTest, MoveRefusesAnExistingDestination)
{
    ASSERT_TRUE(files.createDirectory(m_root / "Front").ok());
    ASSERT_TRUE(files.createDirectory(m_root / "Front_bak").ok());
    // The destination is an empty folder, which a plain POSIX rename would replace without
    // complaint, so the refusal has to come from an explicit check.
    EXPECT_FALSE(files.moveItem(m_root / "Front", m_root / "Front_bak").ok());
    ASSERT_TRUE(files.removeItem(m_root / "Front_bak").ok());
    EXPECT_TRUE(files.moveItem(m_root / "Front", m_root / "Front_bak").ok());
    EXPECT_TRUE(files.isDirectory(m_root / "Front_bak"));
    EXPECT_FALSE(files.fileExists(m_root / "Front"));
}

TEST_F(FileManagerTest, ContentsOfDirectoryListsHiddenEntriesByName)
{
    // Created out of order, so that the sorted listing below does not merely repeat the order of
    // creation. The dot sorts before letters.
    for (auto name : { "b", ".hidden", "a" })
        ASSERT_TRUE(files.writeString(name, m_root / name).ok());
    EXPECT_EQ(*files.contentsOfDirectory(m_root), (std::vector<std::string> { ".hidden", "a", "b" }));
    // A missing folder is an error, to be told apart from an empty list.
    EXPECT_FALSE(files.contentsOfDirectory(m_root / "missing").ok());
}

TEST_F(FileManagerTest, AttributesGiveSizeAndModificationDate)
{
    auto file = m_root / "flat.png";
    auto before = base::Date::now();
    // Parentheses matter here: this is 1000 bytes of value 7, while braces would make a list of
    // two bytes.
    ASSERT_TRUE(files.writeData(base::Data(1000, 7), file).ok());
    auto attributes = files.attributesOfItem(file);
    ASSERT_TRUE(attributes.ok());
    EXPECT_EQ(attributes->size, 1000u);
    EXPECT_TRUE(attributes->isRegularFile);
    EXPECT_FALSE(attributes->isDirectory);
    // The two seconds allow for file timestamps that are coarser than the clock.
    EXPECT_GE(attributes->modificationDate.timeIntervalSince1970(), before.timeIntervalSince1970() - 2);
    EXPECT_FALSE(files.attributesOfItem(m_root / "missing").ok());
}

TEST_F(FileManagerTest, CreateDirectoryWithoutIntermediatesNeedsTheParent)
{
    // Neither "a" nor "b" exists yet, so without intermediates there is no parent to create "b"
    // in.
    EXPECT_FALSE(files.createDirectory(m_root / "a" / "b", false).ok());
    EXPECT_TRUE(files.createDirectory(m_root / "a" / "b", true).ok());
    // Creating an existing folder with intermediates is not an error.
    EXPECT_TRUE(files.createDirectory(m_root / "a" / "b", true).ok());
}

// Things found where a file was expected. Each read must come back at once
// with an error: a FIFO would block the open, /dev/zero never ends.
struct NotAFile {
    // Serves as the file name, as the trace label and as the text the error message must contain.
    const char* name;
    // Puts the item at the given path, where nothing exists yet.
    std::function<void(const fs::path&)> make;
    base::FileReadLimits limits;
    int64_t code;
};

TEST_F(FileManagerTest, ReadsRefuseWhatIsNoRegularFileOrTooLarge)
{
    // Empty braces stand for the default limits. The own-file case links to an ordinary readable
    // file, so the link itself is the reason for refusal. The last case is one byte over its limit
    // of 4096.
    const NotAFile cases[] = {
        { "FIFO", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, {}, base::FileReadUnknownError },
        { "link to the zero device", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }, {}, base::FileReadUnknownError },
        { "folder", [](const fs::path& path) { fs::create_directory(path); }, {}, base::FileReadUnknownError },
        { "link where an own file belongs",
            [](const fs::path& path) {
                (void)base::FileManager::defaultManager().writeString("elsewhere", path.parent_path() / "target.txt");
                fs::create_symlink(path.parent_path() / "target.txt", path);
            },
            base::FileReadLimits::ownFile(), base::FileReadUnknownError },
        { "file over the limit",
            [](const fs::path& path) { (void)base::FileManager::defaultManager().writeData(base::Data(4097, 7), path); },
            base::FileReadLimits { 4096, true }, base::FileReadTooLargeError },
    };
    for (auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        auto path = m_root / entry.name;
        // An ASSERT that fails inside a maker leaves only that lambda, so the read below still
        // runs.
        entry.make(path);
        auto read = files.contentsOfFile(path, entry.limits);
        // Must be fatal, because the error is read next. It ends the whole test, not just this
        // case.
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().code(), entry.code);
        EXPECT_NE(read.error().localizedDescription().find(entry.name), std::string::npos)
            << read.error().localizedDescription();
    }
}

TEST_F(FileManagerTest, ReadsTakeFilesUpToTheLimitAndFollowLinksWhenAllowed)
{
    auto file = m_root / "flat.png";
    ASSERT_TRUE(files.writeData(base::Data(4096, 1), file).ok());
    // Exactly 4096 bytes pass and 4097 fail in the test above, so the limit is inclusive.
    EXPECT_EQ(files.contentsOfFile(file, { 4096, true })->size(), 4096u);
    auto link = m_root / "link.png";
    fs::create_symlink(file, link);
    EXPECT_EQ(files.contentsOfFile(link)->size(), 4096u);
    // The own-file limits refuse links, as the table above shows, but take the regular file
    // itself.
    EXPECT_EQ(files.contentsOfFile(file, base::FileReadLimits::ownFile())->size(), 4096u);
}

TEST(FileManagerFolders, FollowOrnivelHomeThenXdg)
{
    auto& files = base::FileManager::defaultManager();
    auto home = testsupport::homeDirectory();
    EXPECT_EQ(files.documentsDirectory(), home / "Documents");
    EXPECT_EQ(files.cachesDirectory(), home / "Caches");
    EXPECT_EQ(files.temporaryDirectory(), home / "tmp");
    EXPECT_TRUE(files.isDirectory(files.documentsDirectory()));

    // Copied into a string because the pointer from getenv may not outlive the unsetenv below. The
    // variable must be set, since a string cannot be built from null.
    std::string saved = std::getenv("ORNIVEL_HOME");
    unsetenv("ORNIVEL_HOME");
    // The same manager now answers differently, so the folders must be worked out from the
    // environment on each call and not remembered.
    EXPECT_EQ(files.documentsDirectory(), home / "data" / "ornivel" / "Documents");
    EXPECT_EQ(files.cachesDirectory(), home / "cache" / "ornivel");
    EXPECT_EQ(files.configDirectory(), home / "config" / "ornivel");
    // The environment belongs to the whole process, so later tests depend on this. The checks
    // above are EXPECTs, which let the test go on to reach it.
    setenv("ORNIVEL_HOME", saved.c_str(), 1);
}

TEST(FileManagerFolders, OrnivelHomeHoldsTheSettingsEvenWithAnXdgConfigFolder)
{
    auto& files = base::FileManager::defaultManager();
    auto home = testsupport::homeDirectory();
    std::string saved = std::getenv("XDG_CONFIG_HOME");
    auto elsewhere = home / "someone-elses-config";
    setenv("XDG_CONFIG_HOME", elsewhere.c_str(), 1);
    // Asked for while the variable points elsewhere, but checked only after it is restored.
    auto config = files.configDirectory();
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    EXPECT_EQ(config, home / "config" / "ornivel");
    // The folder must not even be created as a side effect of asking.
    EXPECT_FALSE(std::filesystem::exists(elsewhere));
}

}
