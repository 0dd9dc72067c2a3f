// Tests of the resource bundle: look-up order, info values and localized texts.
#include "platform/BuildConfig.h"
#include "platform/base/Bundle.h"
#include "platform/base/FileManager.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

// Points ORNIVEL_RESOURCE_DIR at a folder of the test's own, which is searched first.
class BundleTest : public ::testing::Test {
protected:
    // The variable is set before resetMain, so the bundle's next look-up works from the new folder
    // instead of what it found earlier.
    void SetUp() override
    {
        m_resources = testsupport::homeDirectory() / "resources-override";
        ASSERT_TRUE(files.createDirectory(m_resources / "en.lproj").ok());
        setenv("ORNIVEL_RESOURCE_DIR", m_resources.c_str(), 1);
        base::Bundle::resetMain();
    }
    // Undoes the set-up in the same order, variable first and reset last, so later tests do not
    // search a deleted folder.
    void TearDown() override
    {
        unsetenv("ORNIVEL_RESOURCE_DIR");
        (void)files.removeItem(m_resources);
        base::Bundle::resetMain();
    }

    // Creates the folders in between first, so a test can name a nested path. A failed assertion
    // in here ends only this helper, not the test that called it.
    void write(const fs::path& relative, std::string_view text)
    {
        ASSERT_TRUE(files.createDirectory((m_resources / relative).parent_path()).ok());
        ASSERT_TRUE(files.writeString(text, m_resources / relative).ok());
    }

    base::FileManager& files { base::FileManager::defaultManager() };
    fs::path m_resources;
};

// The type may be given apart, with or without its dot, or as part of the name.
TEST_F(BundleTest, FindsResourcesByNameTypeAndSubdirectory)
{
    write("front12.jpg", "jpeg");
    write("shaders/Shaders.json", "{}");
    auto& bundle = base::Bundle::main();
    EXPECT_EQ(bundle.pathForResource("front12", "jpg"), m_resources / "front12.jpg");
    EXPECT_EQ(bundle.pathForResource("front12.jpg"), m_resources / "front12.jpg");
    EXPECT_EQ(bundle.pathForResource("front12", ".jpg"), m_resources / "front12.jpg");
    EXPECT_EQ(bundle.pathForResource("Shaders", "json", "shaders"), m_resources / "shaders" / "Shaders.json");
    // Look-up does not descend into subfolders: the file in "shaders" is found only when that
    // folder is named.
    EXPECT_FALSE(bundle.pathForResource("Shaders", "json"));
    EXPECT_FALSE(bundle.pathForResource("missing", "png"));
    EXPECT_EQ(bundle.dataForResource("front12", "jpg"), (base::Data { 'j', 'p', 'e', 'g' }));
}

TEST_F(BundleTest, SearchesTheOverrideThenTheBuildThenTheSourceFolders)
{
    auto directories = base::Bundle::main().resourceDirectories();
    ASSERT_FALSE(directories.empty());
    EXPECT_EQ(directories.front(), m_resources);
    // A path that is not in the list gets the list's size, which places it after every real entry.
    auto position = [&](const fs::path& path) { return std::find(directories.begin(), directories.end(), path) - directories.begin(); };
    // The order of these two is compared only where both folders exist on the machine running the
    // test.
    if (fs::is_directory(buildconfig::kBuildResourceDir) && fs::is_directory(buildconfig::kSourceResourceDir)) {
        EXPECT_LT(position(buildconfig::kBuildResourceDir), position(buildconfig::kSourceResourceDir));
    }
}

TEST_F(BundleTest, InfoValuesHaveBuiltInsAndInfoPlistEntries)
{
    auto& bundle = base::Bundle::main();
    EXPECT_EQ(bundle.version(), buildconfig::kVersion);
    EXPECT_FALSE(bundle.bundleIdentifier().empty());
    // A key found nowhere gives a null value rather than an error.
    EXPECT_TRUE(bundle.objectForInfoDictionaryKey("UILaunchStoryboardName").isNull());

    write("Info.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>UIRequiresFullScreen</key><true/><key>CFBundleDisplayName</key><string>Ornivel Cards</string></dict></plist>)");
    // Needed because the bundle has already answered info requests before the file was written.
    // The reference taken above is used again afterwards, so the reset must keep it valid.
    base::Bundle::resetMain();
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("UIRequiresFullScreen"), base::Value(true));
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleDisplayName").stringValue(), "Ornivel Cards");
}

TEST_F(BundleTest, LocalizedTextComesFromTheStringsTableElseTheKey)
{
    // Once C++ has read the escapes, the file holds both kinds of comment and a value with escaped
    // quotes, which the parser turns into plain ones.
    write("en.lproj/Localizable.strings", "/* layer actions */\n\"Brushes\" = \"Brush sets\";\n// one more\n\"Import %lu\" = \"Import \\\"%lu\\\"\";\n");
    EXPECT_EQ(base::localized("Brushes"), "Brush sets");
    EXPECT_EQ(base::localized("Import %lu"), "Import \"%lu\"");
    // Keys match as a whole: "Brush" does not pick up the entry for "Brushes".
    EXPECT_EQ(base::localized("Brush"), "Brush");
    EXPECT_EQ(base::localized("Brush", "Missing"), "Brush");
}

// The first pair is readable but lacks its semicolon. The table is then dropped as a whole, so the
// key itself comes back.
TEST_F(BundleTest, AMalformedStringsTableIsIgnored)
{
    write("en.lproj/Localizable.strings", "\"Brushes\" = \"Brush sets\"\n\"unterminated");
    EXPECT_EQ(base::localized("Brushes"), "Brushes");
}

}
