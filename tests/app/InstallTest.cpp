// `cmake --install` into a scratch prefix, as a packager or a user does: the
// program, its library, its resources and what desktops look for (the
// desktop entry, the icon in the hicolor sizes, the AppStream file), which
// the desktop's own validators accept; the installed program runs from there.
#include "platform/BuildConfig.h"
#include "platform/gfx/Image.h"
#include "tests/support/ProgramSpawn.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status { -1 };
    std::string output;
};

// Runs a program with its output (both streams) gathered; `environment`
// sets names over the test's own.
RunResult run(const std::vector<std::string>& words, const std::map<std::string, std::string>& environment = {},
    const fs::path& folder = {})
{
    auto outputFile = testsupport::homeDirectory() / "install-run-output.txt";
    RunResult result;
    pid_t pid = testsupport::spawnProgram(words.front(), { words.begin() + 1, words.end() }, environment, outputFile, {}, folder);
    if (pid > 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::ifstream in(outputFile);
    std::stringstream text;
    text << in.rdbuf();
    result.output = text.str();
    return result;
}

bool onPath(const std::string& program)
{
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && access((fs::path(folder) / program).c_str(), X_OK) == 0)
            return true;
    return false;
}

class Install : public ::testing::Test {
protected:
    // Once for all cases: installing copies the whole resource folder.
    static void SetUpTestSuite()
    {
        // A folder name the desktop entry's Exec line must quote.
        prefix = new fs::path(testsupport::homeDirectory() / "scratch prefix $HOME");
        fs::remove_all(*prefix);
        auto build = fs::path(buildconfig::kBuildResourceDir).parent_path();
        installed = new RunResult(run({ ORNIVEL_CMAKE_COMMAND, "--install", build.string(), "--prefix", prefix->string() }));
    }
    static void TearDownTestSuite()
    {
        fs::remove_all(*prefix);
        delete prefix;
        delete installed;
    }
    void SetUp() override { ASSERT_EQ(installed->status, 0) << installed->output; }

    static fs::path* prefix;
    static RunResult* installed;
};

fs::path* Install::prefix = nullptr;
RunResult* Install::installed = nullptr;

TEST_F(Install, PutsTheProgramItsLibraryAndResourcesUnderThePrefix)
{
    EXPECT_TRUE(fs::exists(*prefix / "bin/ornivel"));
    bool library = false;
    for (auto& entry : fs::recursive_directory_iterator(*prefix))
        library = library || entry.path().filename().string().starts_with("libfavrel.so");
    EXPECT_TRUE(library) << "no libfavrel.so under " << *prefix;
    EXPECT_TRUE(fs::exists(*prefix / "share/ornivel/Info.plist"));
    EXPECT_TRUE(fs::exists(*prefix / "share/ornivel/fonts/fontmap.json"));
}

// The installed program finds its library through its own run path (the
// build tree's is not kept) and starts from the prefix.
TEST_F(Install, TheInstalledProgramRunsFromThePrefix)
{
    auto version = run({ (*prefix / "bin/ornivel").string(), "--version" });
    EXPECT_EQ(version.status, 0) << version.output;
    auto shot = testsupport::homeDirectory() / "installed-start.png";
    auto started = run({ (*prefix / "bin/ornivel").string(), "--headless", "--seconds", "0.3", "--screenshot", shot.string() },
        { { "ORNIVEL_HOME", (testsupport::homeDirectory() / "installed-home").string() }, { "ORNIVEL_WEB_ENGINE", "0" } });
    EXPECT_EQ(started.status, 0) << started.output;
    EXPECT_FALSE(gfx::Image::fromFile(shot).isNull()) << started.output;
}

// Files in the folder the program is started from, named as its libraries,
// are never loaded in their place: neither the built nor the installed
// program's run path names the current folder.
TEST_F(Install, NeitherProgramLoadsLibrariesFromTheFolderItStartsIn)
{
    auto folder = testsupport::homeDirectory() / "start folder";
    fs::create_directories(folder);
    for (const char* name : { "libfavrel.so.0", "libplist-2.0.so.3", "libz.so.1", "libSDL2-2.0.so.0" })
        std::ofstream(folder / name) << "not a library";
    auto build = fs::path(buildconfig::kBuildResourceDir).parent_path();
    for (const auto& program : { build / "ornivel", *prefix / "bin/ornivel" }) {
        auto version = run({ program.string(), "--version" }, {}, folder);
        EXPECT_EQ(version.status, 0) << program << ": " << version.output;
    }
}

TEST_F(Install, TheDesktopEntryStartsTheInstalledProgramAndValidates)
{
    auto entry = *prefix / "share/applications/org.ornivel.Ornivel.desktop";
    std::ifstream in(entry);
    std::stringstream text;
    text << in.rdbuf();
    // The folder's '$' written as the Exec rules say: \$ inside the quotes,
    // its backslash doubled by the string escapes.
    std::string quotedFolder = (testsupport::homeDirectory() / "scratch prefix \\\\$HOME").string();
    EXPECT_NE(text.str().find("\nExec=\"" + quotedFolder + "/bin/ornivel\"\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\nIcon=org.ornivel.Ornivel\n"), std::string::npos) << text.str();
    for (auto action : { "FlyerPortrait", "FlyerLandscape", "NewProjectBox" })
        EXPECT_NE(text.str().find(std::string("[Desktop Action ") + action + "]"), std::string::npos) << action;
    if (!onPath("desktop-file-validate"))
        GTEST_SKIP() << "desktop-file-validate is not installed (desktop-file-utils)";
    auto validated = run({ "desktop-file-validate", entry.string() });
    EXPECT_EQ(validated.status, 0) << validated.output;
    EXPECT_EQ(validated.output, "") << "warnings or hints";
}

TEST_F(Install, TheAppStreamFileValidates)
{
    auto metainfo = *prefix / "share/metainfo/org.ornivel.Ornivel.metainfo.xml";
    ASSERT_TRUE(fs::exists(metainfo));
    if (!onPath("appstreamcli"))
        GTEST_SKIP() << "appstreamcli is not installed (appstream)";
    auto validated = run({ "appstreamcli", "validate", "--no-net", "--explain", metainfo.string() });
    EXPECT_EQ(validated.status, 0) << validated.output;
}

TEST_F(Install, TheIconComesInEachHicolorSize)
{
    for (int size : { 16, 24, 32, 48, 64, 128, 256, 512 }) {
        auto file = *prefix / "share/icons/hicolor" / (std::to_string(size) + "x" + std::to_string(size))
            / "apps/org.ornivel.Ornivel.png";
        auto icon = gfx::Image::fromFile(file);
        ASSERT_FALSE(icon.isNull()) << file;
        EXPECT_EQ(icon.pixelWidth(), size);
        EXPECT_EQ(icon.pixelHeight(), size);
        // Drawn, not empty: the middle is opaque.
        EXPECT_EQ(icon.pixelARGB(size / 2, size / 2) >> 24, 0xFFu) << size;
    }
}

}
