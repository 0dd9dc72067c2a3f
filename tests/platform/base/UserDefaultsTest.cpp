#include "platform/base/FileManager.h"
#include "platform/base/Log.h"
#include "platform/base/UserDefaults.h"
#include "tests/support/PlistAssembler.h"
#include "tests/support/TestEnvironment.h"

#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base::UserDefaults::resetStandard();
        auto& files = base::FileManager::defaultManager();
        auto folder = base::UserDefaults::standardFile().parent_path();
        if (files.fileExists(folder))
            (void)files.removeItem(folder);
    }
    void TearDown() override { base::UserDefaults::resetStandard(); }
};

TEST_F(UserDefaultsTest, LivesInTheConfigFolder)
{
    auto expected = testsupport::homeDirectory() / "config" / "ornivel";
    EXPECT_EQ(base::UserDefaults::standardFile().parent_path(), expected);
}

TEST_F(UserDefaultsTest, ValuesSurviveARestart)
{
    {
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
    base::UserDefaults::resetStandard();

    auto& restarted = base::UserDefaults::standard();
    EXPECT_TRUE(restarted.boolForKey("isStartedEditing"));
    EXPECT_EQ(restarted.stringForKey("autosaveNameString"), "7D0C1B2A-0000-4000-8000-000000000001");
    EXPECT_EQ(restarted.integerForKey("brush"), 3);
    EXPECT_EQ(restarted.floatForKey("brushSize"), 0.3f);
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
    defaults.setObject(base::Value(), "eraser");
    EXPECT_FALSE(defaults.hasKey("projectNameString"));
    EXPECT_FALSE(defaults.stringForKey("projectNameString").has_value());
    EXPECT_FALSE(defaults.hasKey("eraser"));

    base::UserDefaults::resetStandard();
    EXPECT_FALSE(base::UserDefaults::standard().hasKey("projectNameString"));
}

TEST_F(UserDefaultsTest, MissingKeysGiveRegisteredDefaultsElseZero)
{
    auto& defaults = base::UserDefaults::standard();
    EXPECT_FALSE(defaults.boolForKey("isStartedEditing"));
    EXPECT_EQ(defaults.integerForKey("brush"), 0);
    EXPECT_EQ(defaults.floatForKey("size"), 0.0f);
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
    defaults.setDouble(2.75, "value");
    EXPECT_EQ(defaults.integerForKey("value"), 2);
    EXPECT_TRUE(defaults.boolForKey("value"));
    defaults.setString("YES", "flag");
    EXPECT_TRUE(defaults.boolForKey("flag"));
    defaults.setInteger(12, "number");
    EXPECT_EQ(defaults.stringForKey("number"), "12");
}

TEST_F(UserDefaultsTest, CorruptFileIsSetAsideAndDefaultsStartEmpty)
{
    auto file = base::UserDefaults::standardFile();
    auto& files = base::FileManager::defaultManager();
    ASSERT_TRUE(files.writeString("bplist00 this is not a property list", file).ok());

    base::LogCapture capture;
    auto& defaults = base::UserDefaults::standard();
    EXPECT_FALSE(defaults.hasKey("isStartedEditing"));
    auto aside = file;
    aside += ".corrupt-1";
    EXPECT_TRUE(files.fileExists(aside));
    EXPECT_TRUE(capture.contains("unreadable"));

    defaults.setBool(true, "isStartedEditing");
    base::UserDefaults::resetStandard();
    EXPECT_TRUE(base::UserDefaults::standard().boolForKey("isStartedEditing"));
}

TEST_F(UserDefaultsTest, AFileWhoseRootIsNotADictionaryIsCorruptToo)
{
    auto file = base::UserDefaults::standardFile();
    ASSERT_TRUE(base::FileManager::defaultManager()
                    .writeString("<?xml version=\"1.0\"?><plist version=\"1.0\"><array><integer>1</integer></array></plist>", file)
                    .ok());
    EXPECT_FALSE(base::UserDefaults::standard().hasKey("0"));
    auto aside = file;
    aside += ".corrupt-1";
    EXPECT_TRUE(base::FileManager::defaultManager().fileExists(aside));
}


// Settings files that would crash, stop or hang a reader: each is set aside
// as Defaults.plist.corrupt-1 and the registered defaults are used.
struct HostileSettingsFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

TEST_F(UserDefaultsTest, HostileFilesAreSetAsideAndDefaultsUsed)
{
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
        SetUp();
        auto file = base::UserDefaults::standardFile();
        entry.make(file);

        auto& defaults = base::UserDefaults::standard();
        defaults.registerDefaults({ { "isStartedEditing", true } });
        EXPECT_TRUE(defaults.boolForKey("isStartedEditing"));
        EXPECT_FALSE(defaults.hasKey("bomb"));
        auto aside = file;
        aside += ".corrupt-1";
        EXPECT_TRUE(base::FileManager::defaultManager().fileExists(aside));
        EXPECT_FALSE(base::FileManager::defaultManager().fileExists(file));
    }
}

}
