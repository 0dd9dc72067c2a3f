// Damaged things on disk at start: a project whose layer list is garbage, a
// layer picture cut short, a file that is no project and settings that can't
// be read. The app starts, shows every card it can, says what it left out,
// and deletes nothing for being damaged.
#include "JourneyApp.h"
#include "JourneyProjects.h"
#include "editor/EditorCardSide.h"
#include "platform/base/FileManager.h"
#include "platform/base/Log.h"
#include "platform/base/UserDefaults.h"
#include "platform/kit/StyledAlertView.h"
#include "platform/ui/Label.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

namespace {

using journeyprojects::copyFixture;
using journeyprojects::kFixtureProject;
const char* const kVectorLayer = "1B9F8D2E-3C4A-4D6E-9FA0-B1C2D3E4F5A6";

void overwrite(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class BadInputStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        JourneyApp::clearHome();
    }
    ui::HeadlessHost host;
};

TEST_F(BadInputStart, TheAppStartsShowsTheRestAndSaysWhatItLeftOut)
{
    copyFixture("good");
    auto damaged = copyFixture("damagedList");
    overwrite(damaged / "Front" / "layers.txt", "bplist00 this is not a layer list");
    auto truncated = copyFixture("truncatedPicture");
    auto picture = truncated / "Front" / (std::string(kVectorLayer) + ".png");
    fs::resize_file(picture, fs::file_size(picture) / 2);
    overwrite(JourneyApp::drawingsFolder() / "notes.txt", "a file the user left here");
    fs::create_directories(base::UserDefaults::standardFile().parent_path());
    overwrite(base::UserDefaults::standardFile(), "<?xml version=\"1.0\"?><plist><dict><key>broken");

    base::LogCapture log;
    JourneyApp app(host);
    app.launch();
    host.writeScreen(testsupport::artifactPath("journey-bad-input-start.png"));

    auto listed = app.listedProjects();
    std::sort(listed.begin(), listed.end());
    // The card with the damaged list is listed: its layer files rebuild its front.
    EXPECT_EQ(listed, (std::vector<std::string> { "damagedList", "good", "truncatedPicture" }));
    // Its files are as they were.
    EXPECT_TRUE(fs::exists(damaged / "Front" / "layers.txt"));
    EXPECT_TRUE(fs::exists(damaged / "Back" / "layers.txt"));

    auto notice = app.home()->skippedItemsNotice;
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isShowing());
    auto text = notice->textLabel()->text();
    EXPECT_EQ(text.find("damagedList"), std::string::npos) << "a listed card is named as left out: " << text;
    for (const char* item : { "notes.txt", "Defaults.plist.corrupt-1" }) {
        EXPECT_NE(text.find(item), std::string::npos) << item << " is not named in: " << text;
        auto lines = log.lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](auto& line) {
            return line.find("Skipped at start") != std::string::npos && line.find(item) != std::string::npos;
        })) << "no log line names " << item;
    }
    EXPECT_TRUE(fs::exists(base::UserDefaults::standardFile().parent_path() / "Defaults.plist.corrupt-1"));
    host.writeScreen(testsupport::artifactPath("journey-bad-input-notice.png"));
    // The notice is closed with its button before the gallery takes taps again.
    ASSERT_FALSE(notice->buttons().empty());
    app.tap(notice->buttons().back(), 1);
    EXPECT_FALSE(notice->isShowing());

    // The card with the cut picture opens with its other layers; the log names the picture.
    auto editor = app.openFromGallery("truncatedPicture", true);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->layerStack().layers.size(), layerCount(kFixtureProject / "Front"));
    EXPECT_TRUE(log.contains(std::string("Skipped the picture of layer ") + kVectorLayer));
    // The window says so too, naming the picture left out.
    ASSERT_TRUE(app.advanceUntil([&] { return editor->cardSide().recovery().openingNotice() != nullptr; }, 5))
        << "the side opened without its picture and said nothing";
    auto opened = editor->cardSide().recovery().openingNotice();
    EXPECT_NE(opened->textLabel()->text().find(std::string("Skipped the picture of layer ") + kVectorLayer), std::string::npos)
        << opened->textLabel()->text();
    host.writeScreen(testsupport::artifactPath("journey-bad-input-opened.png"));
    app.quit();

    // The next start tells nothing again about what it already told.
    app.launch();
    for (auto& item : app.home()->skippedItems)
        EXPECT_EQ(item.find("Defaults.plist"), std::string::npos) << "reported twice: " << item;
    app.quit();
}

}
