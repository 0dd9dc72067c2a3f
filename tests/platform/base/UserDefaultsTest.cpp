// Tests of user defaults: their file, restarts, removal and registered defaults.
#include "platform/base/FileManager.h"
#include "platform/base/Log.h"
#include "platform/base/UserDefaults.h"
#include "tests/support/PlistAssembler.h"
#include "tests/support/TestEnvironment.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include <fstream>
#include <functional>

#include <gtest/gtest.h>

namespace {

// Runs the settings store against a real file below the test home. Most tests plant or write
// something, drop the shared instance with resetStandard() and ask standard() for it again, which
// plays the part of a program restart. The state they share is that process-wide instance and the
// folder holding its file, so a bad file, a link or a blocked folder has to be in place before the
// first standard() call of a test. Where a second view of a file is needed, a store is built
// directly on its path.
class UserDefaultsTest : public ::testing::Test {
protected:
    // Runs before each test, and is also called by hand between the cases of the hostile files
    // test. The instance goes first, so that none is left holding an earlier test's values once
    // its folder is gone.
    void SetUp() override
    {
        base::UserDefaults::resetStandard();
        auto& files = base::FileManager::defaultManager();
        // The whole folder is removed, not just the settings file: a ".corrupt-1" left by an
        // earlier test would satisfy a later check for that name.
        auto folder = base::UserDefaults::standardFile().parent_path();
        if (files.fileExists(folder))
            (void)files.removeItem(folder);
    }
    void TearDown() override { base::UserDefaults::resetStandard(); }
};

TEST_F(UserDefaultsTest, LivesInTheConfigFolder)
{
    // The comparison stops at the folder, so the name of the file itself is not fixed here.
    auto expected = testsupport::homeDirectory() / "config" / "ornivel";
    EXPECT_EQ(base::UserDefaults::standardFile().parent_path(), expected);
}

TEST_F(UserDefaultsTest, ValuesSurviveARestart)
{
    {
        // The block keeps this reference from being used after the reset below, when the instance
        // it names has been dropped.
        auto& defaults = base::UserDefaults::standard();
        defaults.setBool(true, "isStartedEditing");
        defaults.setString("7D0C1B2A-0000-4000-8000-000000000001", "autosaveNameString");
        defaults.setInteger(3, "brush");
        defaults.setFloat(0.3f, "brushSize");
        defaults.setDouble(0.1, "hue");
        defaults.setObject(base::Dictionary { { "hue", 0.5 }, { "alpha", 1.0 } }, "PXPaintColorKey");
        defaults.setObject(base::Data { 1, 2, 3 }, "PXSwatchKey");
        EXPECT_TRUE(defaults.synchronize());
    }
    // Without the reset the getters below would answer from memory and prove nothing about the
    // file.
    base::UserDefaults::resetStandard();

    auto& restarted = base::UserDefaults::standard();
    EXPECT_TRUE(restarted.boolForKey("isStartedEditing"));
    EXPECT_EQ(restarted.stringForKey("autosaveNameString"), "7D0C1B2A-0000-4000-8000-000000000001");
    EXPECT_EQ(restarted.integerForKey("brush"), 3);
    // Neither 0.3f nor 0.1 has an exact binary form, so plain equality shows that the stored bits
    // came back without a detour through rounded text.
    EXPECT_EQ(restarted.floatForKey("brushSize"), 0.3f);
    // A Float and a Double are different values even when their numbers agree, so the kind has to
    // survive the file as well.
    EXPECT_EQ(restarted.objectForKey("brushSize").kind(), base::Value::Kind::Float);
    EXPECT_EQ(restarted.doubleForKey("hue"), 0.1);
    EXPECT_EQ(restarted.dictionaryForKey("PXPaintColorKey")->size(), 2u);
    EXPECT_EQ(restarted.dataForKey("PXSwatchKey"), (base::Data { 1, 2, 3 }));
}

TEST_F(UserDefaultsTest, RemovingAndSettingNullForgetTheKey)
{
    auto& defaults = base::UserDefaults::standard();
    defaults.setString("Card", "projectNameString");
    defaults.setInteger(1, "eraser");
    defaults.removeObjectForKey("projectNameString");
    // Storing a null value acts as a removal; no entry that holds null is left behind.
    defaults.setObject(base::Value(), "eraser");
    EXPECT_FALSE(defaults.hasKey("projectNameString"));
    // A missing string is an empty optional, which callers can tell from a stored empty string.
    EXPECT_FALSE(defaults.stringForKey("projectNameString").has_value());
    EXPECT_FALSE(defaults.hasKey("eraser"));

    // The removal has to hold in the file too, or the key would return at the next start.
    base::UserDefaults::resetStandard();
    EXPECT_FALSE(base::UserDefaults::standard().hasKey("projectNameString"));
}

TEST_F(UserDefaultsTest, MissingKeysGiveRegisteredDefaultsElseZero)
{
    auto& defaults = base::UserDefaults::standard();
    EXPECT_FALSE(defaults.boolForKey("isStartedEditing"));
    EXPECT_EQ(defaults.integerForKey("brush"), 0);
    EXPECT_EQ(defaults.floatForKey("size"), 0.0f);
    // Registered after the key was already looked up: the answer goes 0, then 2 from here, 5 once
    // a value is set, and 2 again when that value is removed.
    defaults.registerDefaults(base::Dictionary { { "brush", 2 } });
    EXPECT_EQ(defaults.integerForKey("brush"), 2);
    defaults.setInteger(5, "brush");
    EXPECT_EQ(defaults.integerForKey("brush"), 5);
    defaults.removeObjectForKey("brush");
    EXPECT_EQ(defaults.integerForKey("brush"), 2);
    // Registered values are not written to the file.
    base::UserDefaults::resetStandard();
    EXPECT_FALSE(base::UserDefaults::standard().hasKey("brush"));
}

TEST_F(UserDefaultsTest, GettersConvertBetweenNumberKinds)
{
    auto& defaults = base::UserDefaults::standard();
    // The fraction is cut off, not rounded, so 2.75 gives 2; as a bool, a number other than zero
    // is true.
    defaults.setDouble(2.75, "value");
    EXPECT_EQ(defaults.integerForKey("value"), 2);
    EXPECT_TRUE(defaults.boolForKey("value"));
    defaults.setString("YES", "flag");
    EXPECT_TRUE(defaults.boolForKey("flag"));
    // The store turns a number into text here, whereas Value::stringValue gives its fallback for a
    // number.
    defaults.setInteger(12, "number");
    EXPECT_EQ(defaults.stringForKey("number"), "12");
}

TEST_F(UserDefaultsTest, CorruptFileIsSetAsideAndDefaultsStartEmpty)
{
    auto file = base::UserDefaults::standardFile();
    auto& files = base::FileManager::defaultManager();
    // The text opens with the signature of a binary property list, so the damage lies behind a
    // plausible beginning. It must be written before standard() is first called, since that call
    // loads the file.
    ASSERT_TRUE(files.writeString("bplist00 this is not a property list", file).ok());

    // Capturing starts before the store is made, because the message is logged while the file is
    // being loaded.
    base::LogCapture capture;
    auto& defaults = base::UserDefaults::standard();
    EXPECT_FALSE(defaults.hasKey("isStartedEditing"));
    auto aside = file;
    // Appending with += extends the file name itself; the / operator would name an entry inside
    // it.
    aside += ".corrupt-1";
    EXPECT_TRUE(files.fileExists(aside));
    EXPECT_TRUE(capture.contains("unreadable"));

    // After the bad file has been moved away, new values must be saved and read back as usual.
    defaults.setBool(true, "isStartedEditing");
    base::UserDefaults::resetStandard();
    EXPECT_TRUE(base::UserDefaults::standard().boolForKey("isStartedEditing"));
}

TEST_F(UserDefaultsTest, AFileWhoseRootIsNotADictionaryIsCorruptToo)
{
    auto file = base::UserDefaults::standardFile();
    // This is a well-formed property list, but its root is an array, which has no keys to look
    // settings up by.
    ASSERT_TRUE(base::FileManager::defaultManager()
                    .writeString("<?xml version=\"1.0\"?><plist version=\"1.0\"><array><integer>1</integer></array></plist>", file)
                    .ok());
    // The array has an element at index 0, which must not pass for a setting named "0".
    EXPECT_FALSE(base::UserDefaults::standard().hasKey("0"));
    auto aside = file;
    aside += ".corrupt-1";
    EXPECT_TRUE(base::FileManager::defaultManager().fileExists(aside));
}


// Settings files that would crash, stop or hang a reader: each is set aside
// as Defaults.plist.corrupt-1 and the registered defaults are used.
struct HostileSettingsFile {
    const char* name;
    // Creates the file at the given path. mkfifo and create_symlink fail if something is already
    // there, so the path must be free when this is called.
    std::function<void(const std::filesystem::path&)> make;
};

TEST_F(UserDefaultsTest, HostileFilesAreSetAsideAndDefaultsUsed)
{
    // Each case threatens a reader differently: deep nesting can exhaust the stack of a recursive
    // parser, shared strings can multiply in memory, opening a FIFO can wait for a writer that
    // does not come, and /dev/zero has no end.
    const HostileSettingsFile cases[] = {
        { "XML nested a million deep",
            [](const std::filesystem::path& file) { (void)base::FileManager::defaultManager().writeData(testsupport::deeplyNestedXml(1'000'000), file); } },
        { "binary list sharing one string millions of times",
            [](const std::filesystem::path& file) { (void)base::FileManager::defaultManager().writeData(testsupport::sharedStringBomb(), file); } },
        { "FIFO", [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); } },
        { "link to /dev/zero", [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); } },
    };
    for (auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Every case needs a fresh folder and no live instance; otherwise the copy set aside by
        // the case before would already hold the name ".corrupt-1".
        SetUp();
        auto file = base::UserDefaults::standardFile();
        entry.make(file);

        auto& defaults = base::UserDefaults::standard();
        // A missing bool reads as false, so the true below can come from nowhere but this
        // registration.
        defaults.registerDefaults({ { "isStartedEditing", true } });
        EXPECT_TRUE(defaults.boolForKey("isStartedEditing"));
        EXPECT_FALSE(defaults.hasKey("bomb"));
        auto aside = file;
        aside += ".corrupt-1";
        EXPECT_TRUE(base::FileManager::defaultManager().fileExists(aside));
        // The bad file has been moved, not copied: its old name is free again.
        EXPECT_FALSE(base::FileManager::defaultManager().fileExists(file));
    }
}

// Settings kept through a link (to a file with the user's other dotfiles):
// saving writes the file the link points to, and the link stays a link.
TEST_F(UserDefaultsTest, ASettingsFileThatIsALinkIsWrittenThroughTheLink)
{
    namespace fs = std::filesystem;
    auto file = base::UserDefaults::standardFile();
    auto kept = testsupport::homeDirectory() / "dotfiles" / "ornivel.plist";
    // This folder lies outside the settings folder, so SetUp does not clear it and the test has
    // to.
    fs::remove_all(kept.parent_path());
    fs::create_directories(kept.parent_path());
    fs::create_directories(file.parent_path());
    {
        // No synchronize() is called here: the value must have reached the file by the time the
        // store goes out of scope.
        base::UserDefaults first(kept);
        first.setString("kept", "brushName");
    }
    fs::create_symlink(kept, file);

    auto& defaults = base::UserDefaults::standard();
    EXPECT_EQ(defaults.stringForKey("brushName"), "kept");
    defaults.setInteger(5, "brush");
    EXPECT_TRUE(defaults.synchronize());
    // Writing a temporary file and renaming it over the settings path would replace the link, so
    // saving has to find the link's target first.
    EXPECT_TRUE(fs::is_symlink(file)) << "saving replaced the link with a file";
    // Read by its own path, without the link, to show that the change arrived in the target.
    EXPECT_EQ(base::UserDefaults(kept).integerForKey("brush"), 5) << "the linked file did not get the change";
    base::UserDefaults::resetStandard();
    EXPECT_EQ(base::UserDefaults::standard().integerForKey("brush"), 5);
}

// Settings that cannot be saved (here the settings folder's place is taken
// by a file, as a read-only folder or a full disk refuses the write too) are
// reported once in the log, not at every change, and the program goes on.
TEST_F(UserDefaultsTest, ASaveThatFailsIsLoggedOnceWhileItKeepsFailing)
{
    auto folder = base::UserDefaults::standardFile().parent_path();
    std::filesystem::create_directories(folder.parent_path());
    std::filesystem::remove_all(folder);
    // The stream is a temporary, so the file is written and closed by the end of this statement.
    std::ofstream(folder) << "not a folder";
    ASSERT_TRUE(std::filesystem::is_regular_file(folder));
    base::LogCapture capture;
    auto& defaults = base::UserDefaults::standard();
    // Three changes and one explicit save give several chances to fail, yet one log line is
    // expected in the end.
    defaults.setBool(true, "isStartedEditing");
    defaults.setInteger(3, "brush");
    defaults.setString("x", "name");
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_TRUE(defaults.boolForKey("isStartedEditing")) << "the change is kept for this run";
    auto lines = capture.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& line) { return line.find("can't save the settings") != std::string::npos; }), 1);
    (void)base::FileManager::defaultManager().removeItem(folder);
}

// A settings file only its mode keeps from being read is whole: it is not
// set aside as damaged, and it is not written over with the defaults. Run as
// a user the mode applies to (root reads any file: the check then drops to
// an unprivileged user in a child process).
TEST_F(UserDefaultsTest, AFileUnreadableOnlyByItsModeIsNeitherSetAsideNorWrittenOver)
{
    namespace fs = std::filesystem;
    // Beside the home folder, which an unprivileged user may not enter.
    auto folder = fs::temp_directory_path() / ("ornivel-closed-settings-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Anyone may enter and write here, so moving the file aside would be possible. If it stays,
    // that is the store's decision and not a refusal by the folder.
    fs::permissions(folder, fs::perms::all);
    auto file = folder / "Defaults.plist";
    {
        base::UserDefaults first(file);
        first.setString("theirs", "brushName");
    }
    // The child can't read the file, so its size stands in for its contents; "ours" is two
    // characters shorter than "theirs".
    auto size = fs::file_size(file);
    fs::permissions(file, fs::perms::owner_write);
    // The fast style forks at this point, so the child has this folder and these locals. Running
    // the test anew would give another process number and so another folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    auto asAUserTheModeApplies = [&] {
        // The group is changed first, because a process that has given up root may no longer
        // change it. Exit code 2 means that dropping to the other user failed.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            std::_Exit(2);
        // If the file can still be read, the check would prove nothing, so this ends with a code
        // of its own.
        if (::access(file.c_str(), R_OK) == 0)
            std::_Exit(3);
        base::UserDefaults defaults(file);
        defaults.setString("ours", "brushName");
        std::error_code error;
        bool setAside = fs::exists(folder / "Defaults.plist.corrupt-1", error);
        bool kept = fs::exists(file, error) && fs::file_size(file, error) == size;
        // synchronize() has to report failure. It runs after the size was taken, so a write made
        // by it would show in the parent's read below.
        std::_Exit(!setAside && kept && !defaults.synchronize() ? 0 : 1);
    };
    // The body runs in a child process, so the changed user and the early exit do not affect the
    // test program itself.
    EXPECT_EXIT(asAUserTheModeApplies(), ::testing::ExitedWithCode(0), "");
    // Reading is allowed again, so that the parent can check the contents and not just the size.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(base::UserDefaults(file).stringForKey("brushName"), "theirs");
    fs::remove_all(folder);
}

}
