// Tests of the import browser: file types, formats and icons.
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/TestEnvironment.h"

#include "painting/ui/PXImportController.h"
#include "platform/base/FileManager.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

using namespace px;

namespace {

// Checks how the import browser judges files by their extension and how its controllers behave in
// a navigation stack. One table of extensions goes through the static type checks and the icon
// choice, and a separate test reads the list of image formats. The remaining tests share a fixture
// with a new root browser and a full-screen window. Those about paths, the tool bar or leaving the
// screen wrap that browser in a navigation controller and let the run loop go idle before they
// look, and subfolder controllers are made by the browser itself.
struct TypeCase {
    const char* extension;
    bool pennix;
    bool image;
    bool importable;
    bool font;
    const char* icon;
};

class ImportTypes : public ::testing::TestWithParam<TypeCase> { };

TEST_P(ImportTypes, AreDecidedOnTheExtension)
{
    auto& c = GetParam();
    EXPECT_EQ(PXImportController::isPennixType(c.extension), c.pennix);
    EXPECT_EQ(PXImportController::isImageType(c.extension), c.image);
    EXPECT_EQ(PXImportController::canImportType(c.extension), c.importable);
    EXPECT_EQ(PXImportController::isFontType(c.extension), c.font);
    EXPECT_EQ(PXImportController::iconNameForPathExtension(c.extension), c.icon);
}

// PENNIX and JPG show that the project and image checks ignore case, while the font check takes
// lower case only. Fonts are recognised but cannot be imported, so they get the unsupported icon,
// as does an empty extension.
INSTANTIATE_TEST_SUITE_P(Table, ImportTypes,
    ::testing::Values(TypeCase { "pennix", true, false, true, false, "dropbox_icon_pennix.png" },
        TypeCase { "PENNIX", true, false, true, false, "dropbox_icon_pennix.png" },
        TypeCase { "png", false, true, true, false, "dropbox_icon_generic.png" },
        TypeCase { "JPG", false, true, true, false, "dropbox_icon_generic.png" },
        TypeCase { "jpeg", false, true, true, false, "dropbox_icon_generic.png" },
        TypeCase { "gif", false, false, false, false, "dropbox_icon_unsupported.png" },
        TypeCase { "ttf", false, false, false, true, "dropbox_icon_unsupported.png" },
        TypeCase { "otf", false, false, false, true, "dropbox_icon_unsupported.png" },
        TypeCase { "TTF", false, false, false, false, "dropbox_icon_unsupported.png" },
        TypeCase { "", false, false, false, false, "dropbox_icon_unsupported.png" }));

TEST(ImportFormats, AreReadFromTheBundleInLowerCase)
{
    auto& formats = PXImportController::supportedImageFormats();
    EXPECT_TRUE(formats.contains("png"));
    EXPECT_TRUE(formats.contains("jpg"));
    // An entry with capitals would be missed by a lookup that lowers the extension first.
    for (auto& format : formats)
        EXPECT_EQ(format.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << format;
}

// The browser is created but not shown, so each test decides whether it goes into a navigation
// controller.
class ImportBrowser : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        window->setFrame(ui::Screen::main().bounds());
        browser = PXImportController::create();
    }
    std::shared_ptr<PXImportController> browser;
};

TEST_F(ImportBrowser, StartsWithADisabledImportButtonAndAnIconCacheFolder)
{
    ASSERT_TRUE(browser->importButton);
    EXPECT_FALSE(browser->importButton->isEnabled());
    EXPECT_EQ(browser->importButton->title(), "Import");
    EXPECT_EQ(browser->navigationItem().rightBarButtonItem(), browser->importButton);
    EXPECT_EQ(browser->preferredContentSize(), gfx::Size(320, 480));
    auto caches = base::FileManager::defaultManager().cachesDirectory();
    // The stored folder ends in a slash, and comparing paths takes that into account, so the
    // expected one has it too.
    EXPECT_EQ(browser->imageCacheDirectory, caches / "Dropbox_Icons/");
    // The folder must already exist on disk although nothing has been shown yet: creating the
    // browser is enough to make it.
    EXPECT_TRUE(base::FileManager::defaultManager().isDirectory(caches / "Dropbox_Icons"));
    EXPECT_TRUE(browser->selectedItems.empty());
}

TEST_F(ImportBrowser, EveryKindOfFileHasAnIcon)
{
    // Includes a type that cannot be imported, since such files need a picture in the list as
    // well.
    for (auto extension : { "pennix", "png", "ttf" })
        EXPECT_TRUE(browser->iconForPathExtension(extension)) << extension;
}

TEST_F(ImportBrowser, TheButtonTitleCountsTheChosenFiles)
{
    EXPECT_EQ(browser->importButtonTitle(), "Import");
    // The title is worked out from this list at each call: three paths give "Import 3", and an
    // empty list gives no number rather than 0.
    browser->selectedItems = { "/a.png", "/b.png", "/c.pennix" };
    EXPECT_EQ(browser->importButtonTitle(), "Import 3");
}

TEST_F(ImportBrowser, TheTopControllerShowsTheRootFolderWithAnEmptyListing)
{
    auto navigation = ui::NavigationController::create(browser);
    window->setRootViewController(navigation);
    // The path and the tool bar are read only after the loop has settled with the browser on
    // screen.
    host.runUntilIdle();
    EXPECT_EQ(browser->remotePath, "/");
    EXPECT_TRUE(browser->isRoot);
    // This table merely fills the parameter; the row count comes from the controller's listing.
    auto table = ui::TableView::create();
    EXPECT_EQ(browser->numberOfRows(*table, 0), 0);
    EXPECT_FALSE(navigation->isToolbarHidden());
    // On a phone the tool bar ends with Cancel.
    auto items = browser->installedToolbarItems();
    // Stops the test before the two items are indexed. The flexible space in front pushes Cancel
    // to the right end of the bar.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->systemItem(), ui::BarButtonSystemItem::FlexibleSpace);
    EXPECT_EQ(items[1]->systemItem(), ui::BarButtonSystemItem::Cancel);
    window->layoutIfNeeded();
    host.writeScreen(testsupport::artifactPath("painting-ui-import-browser.png"));
}

TEST_F(ImportBrowser, ASubfolderControllerKeepsItsPathAndIsNotTheTop)
{
    // The controllers' delegate is read back through lock(), so this local pointer is what keeps
    // the object alive during the test.
    auto delegate = std::make_shared<PXImportControllerDelegate>();
    browser->delegate = delegate;
    auto navigation = ui::NavigationController::create(browser);
    window->setRootViewController(navigation);
    host.runUntilIdle();
    auto sub = browser->subdirectoryImportControllerForPath("/Pennix/Sketches");
    // The title is the last part of the path, and the new controller takes over the delegate of
    // the one that made it.
    EXPECT_EQ(sub->title(), "Sketches");
    EXPECT_EQ(sub->delegate.lock(), delegate);
    navigation->pushViewController(sub, false);
    host.runUntilIdle();
    EXPECT_EQ(sub->remotePath, "/Pennix/Sketches");
    EXPECT_FALSE(sub->isRoot);
    EXPECT_EQ(browser->scrivloDirectoryImportController()->remotePath, "/Pennix");
    EXPECT_EQ(browser->scrivloDirectoryImportController()->title(), "Pennix");
}

TEST_F(ImportBrowser, AMissingSubfolderSendsTheTopControllerBackToItsRoot)
{
    auto navigation = ui::NavigationController::create(browser);
    window->setRootViewController(navigation);
    host.runUntilIdle();
    auto sub = browser->subdirectoryImportControllerForPath("/Gone");
    navigation->pushViewController(sub, false);
    host.runUntilIdle();
    // Told to the subfolder's controller, the failure leaves both controllers on the stack; told
    // to the top one below, it pops back to the root.
    sub->failedLoadingMissingSubdirectory();
    // A second is time enough for a pop to finish, so the unchanged count of 2 means that none was
    // started.
    host.advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    browser->failedLoadingMissingSubdirectory();
    host.advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(ImportBrowser, LeavingTheScreenForgetsTheChosenFiles)
{
    auto navigation = ui::NavigationController::create(browser);
    window->setRootViewController(navigation);
    host.runUntilIdle();
    browser->selectedItems = { "/a.png" };
    // Pushing another folder takes the browser off the screen, and that is what empties its
    // selection.
    navigation->pushViewController(browser->subdirectoryImportControllerForPath("/Other"), false);
    host.runUntilIdle();
    EXPECT_TRUE(browser->selectedItems.empty());
}

}
