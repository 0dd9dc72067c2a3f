// A home whose projects folder holds one whole card and many damaged or
// foreign entries (tests/fixtures/damaged-home, written from the card
// format's rules, plus what a repository can't hold: empty folders, FIFOs,
// links out of the app's folders) and settings that name a finished card as
// unfinished. The app starts on it, lists the cards it can, names everything
// else it left out, and changes no file.
#include "JourneyApp.h"
#include "platform/BuildConfig.h"
#include "platform/base/FileManager.h"
#include "platform/base/Log.h"
#include "platform/base/UserDefaults.h"
#include "platform/kit/StyledAlertView.h"
#include "platform/ui/Label.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const fs::path kFixtureHome = fs::path(buildconfig::kSourceResourceDir).parent_path() / "tests" / "fixtures" / "damaged-home";

enum class Outcome {
    Listed,  // in the gallery
    Named,   // left out, named in the start notice and the log
    Silent,  // left out without a word (nothing of the user's is in it)
};

struct DamagedEntry {
    const char* name;
    Outcome outcome;
    const char* damage;
};

// Written by make_damaged_home.py into damaged-home/drawings.
const DamagedEntry kFixtureEntries[] = {
    { "good", Outcome::Listed, "whole; the settings name it as an unfinished wizard card" },
    { "noFrontList", Outcome::Listed, "the front's layers.txt is gone; its layer files rebuild it" },
    { "backOnly", Outcome::Listed, "no front at all, a whole back" },
    { "rebuiltStack", Outcome::Listed, "the front's layers.txt is gone; file-name order would stack it upside down" },
    { "wrongColourType", Outcome::Listed, "the bottom layer's card colour is a number" },
    { "damagedLabel", Outcome::Listed, "a label archive that is no archive" },
    { "noPreview", Outcome::Listed, "neither side has its flat picture" },
    // A damaged list in a side whose layer files rebuild it hides no card.
    { "damagedList", Outcome::Listed, "the front's layers.txt is garbage" },
    { "wrongTypeList", Outcome::Listed, "the front's layers.txt is a keyed archive of a string" },
    { "emptyList", Outcome::Listed, "the front's layers.txt is empty" },
    { "picturesOnly", Outcome::Named, "a front with a flat picture and nothing else" },
    { "notes.txt", Outcome::Named, "a file the user left in the projects folder" },
    { "holiday", Outcome::Named, "a folder of the user's that is no card" },
};

// Written into damaged-home/reader-damage: damage that only readers with
// budgets survive (a cycle, counts in the trillions, a picture of 3.6
// billion pixels). The sides whose lists attack the reader still have their
// layer files, so they are listed and open rebuilt.
const DamagedEntry kReaderEntries[] = {
    { "cycleList", Outcome::Listed, "the layer list's array holds itself; the layer files rebuild it" },
    { "absurdCounts", Outcome::Listed, "a property list claiming 2^62 objects and an array of 2^40; the layer files rebuild it" },
    { "flatBomb", Outcome::Listed, "a flat picture of 60000 x 60000 pixels in a few kilobytes" },
};

// Every entry below `root`, never following links or opening FIFOs: its type,
// and for a file its bytes, for a link its target.
std::map<std::string, std::string> treeState(const fs::path& root)
{
    std::map<std::string, std::string> state;
    std::function<void(const fs::path&)> visit = [&](const fs::path& folder) {
        for (auto& entry : fs::directory_iterator(folder)) {
            auto path = entry.path();
            auto key = fs::relative(path, root).string();
            auto status = fs::symlink_status(path);
            struct stat info {};
            ::lstat(path.c_str(), &info);
            std::string mode = std::to_string(info.st_mode) + " ";
            switch (status.type()) {
            case fs::file_type::directory:
                state[key] = mode + "folder";
                visit(path);
                break;
            case fs::file_type::symlink:
                state[key] = mode + "link to " + fs::read_symlink(path).string();
                break;
            case fs::file_type::regular: {
                std::ifstream file(path, std::ios::binary);
                std::ostringstream bytes;
                bytes << file.rdbuf();
                state[key] = mode + "file " + std::to_string(std::hash<std::string> {}(bytes.str())) + " "
                    + std::to_string(bytes.str().size());
                break;
            }
            default:
                state[key] = mode + "other";
            }
        }
    };
    visit(root);
    return state;
}

void expectSameTree(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after)
{
    for (auto& [path, what] : before) {
        auto found = after.find(path);
        if (found == after.end())
            ADD_FAILURE() << path << " was removed";
        else if (found->second != what)
            ADD_FAILURE() << path << " changed: " << what << " -> " << found->second;
    }
    for (auto& [path, what] : after) {
        if (!before.contains(path))
            ADD_FAILURE() << path << " was added: " << what;
    }
}

class DamagedHomeStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        JourneyApp::clearHome();
        std::error_code ignored;
        fs::remove_all(elsewhere(), ignored);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(elsewhere(), ignored);
    }
    // A folder outside the app's own, where links from the projects folder point.
    static fs::path elsewhere() { return testsupport::homeDirectory() / "elsewhere"; }

    ui::HeadlessHost host;
};

}

TEST_F(DamagedHomeStart, TheAppListsTheGoodCardsNamesTheRestAndChangesNoFile)
{
    auto drawings = JourneyApp::drawingsFolder();
    std::vector<DamagedEntry> entries(std::begin(kFixtureEntries), std::end(kFixtureEntries));
    fs::copy(kFixtureHome / "drawings", drawings, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(kFixtureHome / "reader-damage", drawings, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    entries.insert(entries.end(), std::begin(kReaderEntries), std::end(kReaderEntries));

    // What git can't hold.
    fs::create_directories(drawings / "emptyFolder");
    entries.push_back({ "emptyFolder", Outcome::Silent, "an empty folder, as an interrupted creation leaves" });
    ASSERT_EQ(::mkfifo((drawings / "pipe").c_str(), 0644), 0);
    entries.push_back({ "pipe", Outcome::Named, "a FIFO in the projects folder" });
    fs::create_directories(elsewhere());
    fs::copy(kFixtureHome / "drawings" / "good", elsewhere() / "project", fs::copy_options::recursive);
    fs::create_directory_symlink(elsewhere() / "project", drawings / "linkedProject");
    entries.push_back({ "linkedProject", Outcome::Named, "a link to a whole card outside the app's folders" });
    fs::create_directories(drawings / "linkedFront");
    fs::create_directory_symlink(elsewhere() / "project" / "Front", drawings / "linkedFront" / "Front");
    entries.push_back({ "linkedFront", Outcome::Named, "a card whose front is a link out of the app's folders" });
    fs::create_directories(drawings / "fifoList" / "Front");
    ASSERT_EQ(::mkfifo((drawings / "fifoList" / "Front" / "layers.txt").c_str(), 0644), 0);
    entries.push_back({ "fifoList", Outcome::Named, "the front's layers.txt is a FIFO nobody writes to" });
    fs::create_directories(drawings / "endlessList" / "Front");
    fs::create_symlink("/dev/zero", drawings / "endlessList" / "Front" / "layers.txt");
    entries.push_back({ "endlessList", Outcome::Named, "the front's layers.txt is a link to an endless device" });
    // Settings an older version left: a finished card named as the wizard's unfinished one.
    base::UserDefaults::standard().setString("good", "projectNameString");
    base::UserDefaults::standard().synchronize();

    auto before = treeState(drawings);
    auto outsideBefore = treeState(elsewhere());

    base::LogCapture log;
    JourneyApp app(host);
    app.launch();
    host.writeScreen(testsupport::artifactPath("journey-damaged-home-start.png"));

    auto listed = app.listedProjects();
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> expected;
    for (auto& entry : entries) {
        if (entry.outcome == Outcome::Listed)
            expected.push_back(entry.name);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);

    auto notice = app.home()->skippedItemsNotice;
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isShowing());
    auto text = notice->textLabel()->text();
    auto lines = log.lines();
    for (auto& entry : entries) {
        // Names are matched whole, in the notice's own form: "name (" or "the card name (".
        bool named = text.find(std::string(entry.name) + " (") != std::string::npos;
        bool logged = std::any_of(lines.begin(), lines.end(), [&](auto& line) {
            return line.find("Skipped at start") != std::string::npos && line.find(std::string(entry.name) + " (") != std::string::npos;
        });
        if (entry.outcome == Outcome::Named) {
            EXPECT_TRUE(named) << entry.name << " (" << entry.damage << ") is not named in: " << text;
            EXPECT_TRUE(logged) << "no log line names " << entry.name;
        } else {
            EXPECT_FALSE(named) << entry.name << " (" << entry.damage << ") is named in: " << text;
        }
    }

    expectSameTree(before, treeState(drawings));
    expectSameTree(outsideBefore, treeState(elsewhere()));
    EXPECT_EQ(base::UserDefaults::standard().stringForKey("projectNameString"), std::optional<std::string>(""));

    // The card without its front list opens with the layers its files hold.
    ASSERT_FALSE(notice->buttons().empty());
    app.tap(notice->buttons().back(), 1);
    auto editor = app.openFromGallery("noFrontList", true);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->layerStack().layers.size(), 3u);
    host.writeScreen(testsupport::artifactPath("journey-damaged-home-rebuilt.png"));
    app.quit();
}
