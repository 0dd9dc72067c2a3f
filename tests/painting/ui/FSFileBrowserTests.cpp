// Tests of the file browser: file size texts, file counts and the documents folder listing.
#include "tests/painting/ui/UiTestSupport.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/ScreenChecker.h"
#include "tests/support/TestEnvironment.h"

#include "painting/ui/FSDirectoryViewController.h"
#include "painting/ui/FSFileAdditions.h"
#include "painting/ui/FSFileViewController.h"
#include "platform/base/FileManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableViewCell.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

using namespace px;
namespace fs = std::filesystem;

namespace {

// One row of the table below: a size and the exact text expected for it.
struct SizeCase {
    int64_t bytes;
    const char* text;
};
class FileSizeText : public ::testing::TestWithParam<SizeCase> { };

TEST_P(FileSizeText, ReadsAsPeopleSayIt)
{
    EXPECT_EQ(stringWithFileSize(GetParam().bytes), GetParam().text);
}

// The next unit begins at 1023 of the smaller one, though the division is by 1024. 1022 stays in
// bytes, while 1023 / 1024 = 0.999 reads "1.0 KB". One byte under 1023 KB still reads "1023.0 KB",
// and 1048064, which is 1023.5 KB, is already "1.0 MB". 5.25 MB gives "5.2", not "5.3".
INSTANTIATE_TEST_SUITE_P(Table, FileSizeText,
    ::testing::Values(SizeCase { 0, "0 bytes" }, SizeCase { 1022, "1022 bytes" }, SizeCase { 1023, "1.0 KB" },
        SizeCase { 1536, "1.5 KB" }, SizeCase { 1023 * 1024 - 1, "1023.0 KB" }, SizeCase { 1048064, "1.0 MB" },
        SizeCase { 5 * 1024 * 1024 + 256 * 1024, "5.2 MB" }, SizeCase { int64_t(1023) * 1024 * 1024, "1.0 GB" },
        SizeCase { int64_t(3) * 1024 * 1024 * 1024, "3.0 GB" }));

// Creates missing parent folders, then writes the given number of bytes. The temporary stream
// closes at the end of the statement, so the size on disk is final when this returns.
void writeFile(const fs::path& path, size_t bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
}

// What a folder itself takes up depends on the file system, so tests ask for it instead of writing
// a number. The zeroed struct makes a failed call give 0.
uint64_t reportedSize(const fs::path& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return static_cast<uint64_t>(info.st_size);
}

fs::path freshFolder(const std::string& name)
{
    auto folder = testsupport::homeDirectory() / "browse" / name;
    // Files left by an earlier run would change the counts, so the folder is emptied first. A
    // folder that does not exist yet is no error here.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

TEST(SubFileCount, CountsFilesAtEveryDepthAndAddsFolderSizes)
{
    auto folder = freshFolder("count");
    writeFile(folder / "one.txt", 100);
    writeFile(folder / "two.txt", 100);
    fs::create_directories(folder / "empty");
    // Neither -1 can be a real result, so a call that left its outputs alone would be noticed.
    int64_t count = -1;
    int64_t size = -1;
    subFileCount(count, size, folder);
    EXPECT_EQ(count, 2);
    // The two files give 200 bytes. The empty folder adds its own size but does not count as a
    // file, and the top folder's own size is left out.
    EXPECT_EQ(size, int64_t(200 + reportedSize(folder / "empty")));

    writeFile(folder / "empty" / "deep" / "three.bin", 50);
    // Passes in the earlier results of 2 files and their size. Getting 3, not 5, shows that the
    // function starts from zero on each call.
    subFileCount(count, size, folder);
    EXPECT_EQ(count, 3);
    // 200 + 50 bytes of files plus both folders. The size of "empty" is asked for again because it
    // may have changed with its new entry.
    EXPECT_EQ(size, int64_t(250 + reportedSize(folder / "empty") + reportedSize(folder / "empty" / "deep")));
}

TEST(SubFileCount, AFolderThatCannotBeReadGivesZero)
{
    // Starting from 7 shows that the zeros are written even when there is nothing to read.
    int64_t count = 7;
    int64_t size = 7;
    subFileCount(count, size, testsupport::homeDirectory() / "no such folder");
    EXPECT_EQ(count, 0);
    EXPECT_EQ(size, 0);
}

// Each test browses a small tree built anew: a folder with two files and two files beside it.
// Tests with a root path of their own use it through openBrowser.
class FileBrowser : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The storyboard keeps state across tests, so it is cleared before and after each one.
        ui::Storyboard::resetForTesting();
        window->setFrame(ui::Screen::main().bounds());
        folder = freshFolder("browser");
        // The sizes are picked up again below: Front holds 2048 + 300 = 2348 bytes, notes.txt
        // reads as KB and tiny.json as plain bytes.
        writeFile(folder / "Front" / "flat.png", 2048);
        writeFile(folder / "Front" / "layers.txt", 300);
        writeFile(folder / "notes.txt", 1500);
        writeFile(folder / "tiny.json", 12);
    }
    void TearDown() override
    {
        ui::Storyboard::resetForTesting();
        UiFixture::TearDown();
    }
    // The browser's navigation controller from its storyboard, shown in the window.
    std::shared_ptr<FSDirectoryViewController> openBrowser(const std::string& root, const std::string& title = {})
    {
        navigation = std::dynamic_pointer_cast<ui::NavigationController>(
            FSDirectoryViewController::fileSystemStoryboard()->instantiateInitialViewController());
        auto top = std::dynamic_pointer_cast<FSDirectoryViewController>(navigation->topViewController());
        // Set before the window shows the screen, because the listing and the title are made from
        // them. An empty root leaves the choice of folder to the screen.
        top->rootPath = root;
        top->rootPathTitle = title;
        window->setRootViewController(navigation);
        host.runUntilIdle();
        return top;
    }
    // Finds the row by the name's place in the listing, which is also the row order of the table.
    // A missing name gives the size of the list, one past the last row. The listing must already
    // be loaded, since it is dereferenced.
    int rowNamed(FSDirectoryViewController& screen, const std::string& name)
    {
        auto& names = *screen.directoryContents;
        return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    }

    fs::path folder;
    std::shared_ptr<ui::NavigationController> navigation;
};

TEST_F(FileBrowser, WithoutARootPathItListsTheDocumentsFolderUntitled)
{
    auto documents = base::FileManager::defaultManager().documentsDirectory();
    // Put in the documents folder so that the listing can be recognised, whatever else is there.
    writeFile(documents / "browser-probe.txt", 10);
    auto screen = openBrowser({});
    EXPECT_EQ(screen->rootPath, documents.string());
    EXPECT_EQ(screen->startingPath, documents.string());
    EXPECT_EQ(screen->title(), "");
    ASSERT_TRUE(screen->directoryContents);
    // rowNamed returns the size of the list for a missing name, so a different value means the
    // file is listed.
    EXPECT_NE(rowNamed(*screen, "browser-probe.txt"), int(screen->directoryContents->size()));
}

TEST_F(FileBrowser, ShowsASummaryFolderRowsAndFileRows)
{
    auto screen = openBrowser(folder.string(), "Project");
    EXPECT_EQ(screen->title(), "Project");
    // The screen holds its label weakly, so it is locked and checked before use.
    auto summary = screen->summaryLabel.lock();
    ASSERT_TRUE(summary);
    int64_t count = 0;
    int64_t size = 0;
    // The total includes the size of the folder Front, which varies by file system, so the
    // expected text is computed with the same function. The count is fixed at 4: two files in
    // Front and two beside it.
    subFileCount(count, size, folder);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(summary->text(), "Total: 4 files, " + stringWithFileSize(size));

    auto table = screen->tableView();
    // Cells exist only once the table has been laid out.
    table->layoutIfNeeded();
    auto front = table->cellForRow(ui::IndexPath::forRow(rowNamed(*screen, "Front"), 0));
    ASSERT_TRUE(front);
    EXPECT_EQ(front->textLabel()->text(), "Front");
    // 2048 + 300 bytes. Front has no folders inside it, so no folder size is added and the sum can
    // be written out.
    EXPECT_EQ(front->detailTextLabel()->text(), "2 files, " + stringWithFileSize(2348) + " total");
    auto notes = table->cellForRow(ui::IndexPath::forRow(rowNamed(*screen, "notes.txt"), 0));
    ASSERT_TRUE(notes);
    // 1500 / 1024 = 1.46, shown with one decimal.
    EXPECT_EQ(notes->detailTextLabel()->text(), "1.5 KB");
    EXPECT_TRUE(notes->backgroundView());
    auto tiny = table->cellForRow(ui::IndexPath::forRow(rowNamed(*screen, "tiny.json"), 0));
    EXPECT_EQ(tiny->detailTextLabel()->text(), "12 bytes");
    window->layoutIfNeeded();
    host.writeScreen(testsupport::artifactPath("painting-ui-file-browser.png"));
}

// A file row's background is a light row edge to edge: no dark band or ring
// where the picture is stretched across the row.
TEST_F(FileBrowser, FileRowsAreLightFromEdgeToEdge)
{
    auto screen = openBrowser(folder.string(), "Project");
    auto table = screen->tableView();
    table->layoutIfNeeded();
    auto notes = table->cellForRow(ui::IndexPath::forRow(rowNamed(*screen, "notes.txt"), 0));
    ASSERT_TRUE(notes);
    auto image = pxtest::render(*notes);
    int dark = 0;
    // Counts a pixel as dark when it is more than faintly opaque and its lowest channel is under
    // 200. A strong colour counts as well: 255, 150, 150 is dark by this rule, while a nearly
    // transparent pixel is passed over.
    auto look = [&](int x, int y) {
        auto p = pxtest::pixel(image, x, y);
        if (p.a > 64 && std::min({ p.r, p.g, p.b }) < 200)
            ++dark;
    };
    // The left margin before the texts, and the top and bottom rows up to the accessory.
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = 0; x < 12; ++x)
            look(x, y);
    // Leaves out the last 60 pixels, where the accessory would be counted as dark, and looks at
    // one line near the top and one near the bottom.
    for (int x = 0; x < image.pixelWidth() - 60; ++x) {
        look(x, 1);
        look(x, image.pixelHeight() - 3);
    }
    EXPECT_EQ(dark, 0) << "dark pixels in the row's background";
}

TEST_F(FileBrowser, AFolderRowOpensThatFolderWithASeparatorInThePath)
{
    auto screen = openBrowser(folder.string(), "Project");
    auto row = rowNamed(*screen, "Front");
    auto table = screen->tableView();
    table->layoutIfNeeded();
    auto rect = table->rectForRow(ui::IndexPath::forRow(row, 0));
    // Taps the middle of the row in window coordinates, so the touch takes the whole way through
    // the table.
    host.tap(table->convertPoint(rect.center(), nullptr));
    host.advance(1);
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    auto inner = std::dynamic_pointer_cast<FSDirectoryViewController>(navigation->topViewController());
    ASSERT_TRUE(inner);
    // The new screen starts in the tapped folder but keeps the root path and title of the first,
    // which the button back to the top needs.
    EXPECT_EQ(inner->startingPath, (folder / "Front").string());
    EXPECT_EQ(inner->rootPath, folder.string());
    EXPECT_EQ(inner->rootPathTitle, "Project");
    ASSERT_TRUE(inner->directoryContents);
    EXPECT_EQ(*inner->directoryContents, (std::vector<std::string> { "flat.png", "layers.txt" }));
    // The row must not stay highlighted for when the user comes back.
    EXPECT_FALSE(table->indexPathForSelectedRow());
    window->layoutIfNeeded();
    host.writeScreen(testsupport::artifactPath("painting-ui-file-browser-folder.png"));

    // The top-folder button leads back to the root, titled.
    inner->rootDirectoryTapped();
    host.advance(1);
    // Going to the root adds a third screen on top and does not go back through the stack.
    ASSERT_EQ(navigation->viewControllers().size(), 3u);
    auto top = std::dynamic_pointer_cast<FSDirectoryViewController>(navigation->topViewController());
    EXPECT_EQ(top->startingPath, folder.string());
    EXPECT_EQ(top->title(), "Project");
}

TEST_F(FileBrowser, AFileRowsAccessoryShowsTheFilesNameSizeAndCreationDate)
{
    auto screen = openBrowser(folder.string());
    auto table = screen->tableView();
    table->layoutIfNeeded();
    // Calls the table's callback directly, so the test does not depend on where the accessory is
    // drawn.
    screen->accessoryButtonTapped(*table, ui::IndexPath::forRow(rowNamed(*screen, "notes.txt"), 0));
    host.advance(1);
    auto file = std::dynamic_pointer_cast<FSFileViewController>(navigation->topViewController());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->filePath, (folder / "notes.txt").string());
    // The cells are held weakly by the controller and are locked for the moment of the check.
    EXPECT_EQ(file->nameCell.lock()->detailTextLabel()->text(), "notes.txt");
    EXPECT_EQ(file->sizeCell.lock()->detailTextLabel()->text(), "1.5 KB");
    // The date differs from run to run, so it is only checked to be there.
    EXPECT_FALSE(file->createdCell.lock()->detailTextLabel()->text().empty());
    window->layoutIfNeeded();
    host.writeScreen(testsupport::artifactPath("painting-ui-file-detail.png"));
    // The creation date has the room the short "Created" leaves it.
    auto findings = testsupport::ScreenChecker().check(*window);
    // A failure prints the checker's description of what it found on the screen.
    EXPECT_TRUE(findings.empty()) << testsupport::ScreenChecker::describe(findings);
}

TEST_F(FileBrowser, OffersDoneOnlyWhenPresentedAndDoneClosesIt)
{
    // Here the navigation controller is the window's root and was not presented, so there would be
    // nothing for a Done button to close.
    auto pushed = openBrowser(folder.string());
    EXPECT_FALSE(pushed->navigationItem().rightBarButtonItem());

    auto home = ui::ViewController::create();
    window->setRootViewController(home);
    auto presented = std::dynamic_pointer_cast<ui::NavigationController>(
        FSDirectoryViewController::fileSystemStoryboard()->instantiateInitialViewController());
    auto top = std::dynamic_pointer_cast<FSDirectoryViewController>(presented->topViewController());
    top->rootPath = folder.string();
    home->present(presented, false);
    host.runUntilIdle();
    // Makes sure the view is loaded, so that the navigation item is set up before the button is
    // read.
    top->loadViewIfNeeded();
    ASSERT_TRUE(top->navigationItem().rightBarButtonItem());
    top->navigationItem().rightBarButtonItem()->trigger();
    // Leaves time for the dismissal to finish before the presenter is asked again.
    host.advance(1);
    EXPECT_FALSE(home->presentedViewController());
}

}
