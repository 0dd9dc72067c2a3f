// Tests of handing the newest photo-library picture to Instagram, with and without Instagram.
#include "GalleryFixture.h"

#include "platform/base/Log.h"
#include "platform/gfx/ImageContext.h"
#include "platform/kit/AnimationView.h"
#include "platform/kit/StatusOverlay.h"
#include "platform/sys/PhotoLibrary.h"
#include "platform/ui/AlertController.h"
#include "tests/platform/ui/DesktopHandlerFolders.h"
#include "tests/support/TestEnvironment.h"
#include "wizard/InstagramHandOff.h"

#include <fstream>
#include <sys/stat.h>
#include <utime.h>

using namespace ornivel;

namespace fs = std::filesystem;

namespace {

// An identifier from the photo library and the whole address expected for it.
struct URLCase {
    const char* identifier;
    const char* url;
};
class InstagramLibraryURL : public ::testing::TestWithParam<URLCase> { };

TEST_P(InstagramLibraryURL, IdentifierFollowsTheEqualsSignAsOneValue)
{
    EXPECT_EQ(instagramLibraryURL(GetParam().identifier), GetParam().url);
}

// Characters that would end or split the value are percent-encoded: '&' becomes %26, '=' %3D, a
// space %20, '#' %23 and '+' %2B. Slashes and hyphens stay as they are. Text is encoded by its
// UTF-8 bytes, so the one letter ë gives %C3%AB. An empty identifier still yields the address,
// ending at the equals sign.
INSTANTIATE_TEST_SUITE_P(Table, InstagramLibraryURL,
    ::testing::Values(URLCase { "IMG_00012.png", "instagram://library?LocalIdentifier=IMG_00012.png" },
        URLCase { "3A1F-77/L0/001", "instagram://library?LocalIdentifier=3A1F-77/L0/001" },
        URLCase { "card&x=1 #2+.png", "instagram://library?LocalIdentifier=card%26x%3D1%20%232%2B.png" },
        URLCase { "Zoë\n.jpg", "instagram://library?LocalIdentifier=Zo%C3%AB%0A.jpg" },
        URLCase { "", "instagram://library?LocalIdentifier=" }));

// The gallery over a photo library the test fills, with the desktop's program
// registry under the test's control and URLs opened into a list.
class InstagramHandOff : public GalleryFixture {
protected:
    // The status overlay and the photo library are shared by the whole process, so both are
    // emptied before the gallery starts. Removing the folder may fail without harm, hence the
    // ignored error code.
    void SetUp() override
    {
        GalleryFixture::SetUp();
        kit::StatusOverlay::shared().resetForTesting();
        std::error_code ignored;
        fs::remove_all(library().folder(), ignored);
        launch();
        host.advance(5);
        ASSERT_TRUE(gallery());
        // The comma expression records the address and then answers true, so the caller sees an
        // opened URL while no program is started.
        ui::Application::shared().setURLOpener([this](const std::string& url) { return opened.push_back(url), true; });
    }
    void TearDown() override
    {
        kit::StatusOverlay::shared().resetForTesting();
        GalleryFixture::TearDown();
    }

    static sys::PhotoLibrary& library() { return sys::PhotoLibrary::shared(); }
    // A 40 by 30 picture filled with a single colour; the tests need a valid image, not particular
    // contents.
    static gfx::Image picture(gfx::Color color)
    {
        gfx::ImageContext context({ 40, 30 }, true, 1);
        context.context().setFillColor(color);
        context.context().fillRect({ 0, 0, 40, 30 });
        return context.image();
    }
    // A picture saved to the library, dated `secondsFromNow` away.
    sys::PhotoAsset savePicture(double secondsFromNow = 0)
    {
        auto asset = library().saveImage(picture(gfx::Color::rgb(0.2, 0.4, 0.8)));
        EXPECT_TRUE(asset);
        // With zero the file keeps the time it got when it was saved.
        if (secondsFromNow != 0)
            setModified(asset.value().path, secondsFromNow);
        return asset.value();
    }
    // Moves the modification time relative to the one the file already has, which for a picture
    // just saved is about now. The access time is written back unchanged, and fractions of a
    // second are dropped by the cast.
    static void setModified(const fs::path& path, double secondsFromNow)
    {
        struct stat info {};
        ::stat(path.c_str(), &info);
        struct utimbuf times { info.st_atime, info.st_mtime + static_cast<time_t>(secondsFromNow) };
        ::utime(path.c_str(), &times);
    }
    // Registers a desktop entry that claims the instagram scheme; tests that leave this call out
    // run as a desktop without Instagram.
    static void installInstagram()
    {
        DesktopHandlerFolders::write(DesktopHandlerFolders::userApplications() / "instagram.desktop",
            DesktopHandlerFolders::entry("x-scheme-handler/instagram"));
    }

    // An alert may be presented by the gallery or by the window's root controller, so both are
    // asked in that order. Anything presented that is not an alert gives null.
    std::shared_ptr<ui::AlertController> shownAlert() const
    {
        auto shown = gallery()->presentedViewController();
        if (!shown)
            shown = window->rootViewController()->presentedViewController();
        return std::dynamic_pointer_cast<ui::AlertController>(shown);
    }
    // Counts the animation views lying directly in the gallery's view that are not fully
    // transparent. Tests compare the number before and after a save, so animations already on
    // screen do not matter.
    size_t confirmationCount() const
    {
        size_t count = 0;
        for (auto& subview : gallery()->view()->subviews())
            if (std::dynamic_pointer_cast<kit::AnimationView>(subview) && subview->alpha() > 0)
                ++count;
        return count;
    }

    DesktopHandlerFolders handlers;
    // Each address handed to the URL opener, in order; it stays empty when nothing was opened.
    std::vector<std::string> opened;
};

TEST_F(InstagramHandOff, WithInstagramInstalledTheNewestPictureOpens)
{
    // Dated by creation, not by name: the first picture saved is the newest.
    auto newest = savePicture(600);
    // With the first picture dated ten minutes ahead, this one stays at its saving time and the
    // next goes ten minutes back, so saving order and date order are opposite.
    savePicture();
    savePicture(-600);
    installInstagram();

    gallery()->wizard().exportActions().shareToInstagram();
    host.advance(1);
    EXPECT_EQ(opened, std::vector<std::string> { "instagram://library?LocalIdentifier=" + newest.localIdentifier });
    EXPECT_FALSE(shownAlert());
}

TEST_F(InstagramHandOff, AnUnusualFileNameStaysOneValueOfTheAddress)
{
    savePicture();
    fs::create_directories(library().folder());
    // Written straight into the library's folder, not through saveImage, so that the file keeps
    // this exact name.
    auto odd = library().folder() / "card&x=1 #2.png";
    auto png = picture(gfx::Color::white()).pngData();
    // The temporary stream is closed at the end of this statement. That has to happen before the
    // date is set, since a later flush would change the modification time again.
    std::ofstream(odd, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Ten minutes ahead makes this file newer than the picture saved above, which would otherwise
    // compete to be handed over.
    setModified(odd, 600);
    installInstagram();

    gallery()->wizard().exportActions().shareToInstagram();
    host.advance(1);
    EXPECT_EQ(opened, std::vector<std::string> { "instagram://library?LocalIdentifier=card%26x%3D1%20%232.png" });
}

// The library holds a picture here, so the missing program is the only reason for the alert.
TEST_F(InstagramHandOff, WithoutInstagramTheUserIsToldAndOkayOnlyCloses)
{
    savePicture();
    gallery()->wizard().exportActions().shareToInstagram();
    host.advance(1);
    EXPECT_TRUE(opened.empty());
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Error!!");
    EXPECT_EQ(alert->message(), "No Instagram Application Found!");
    EXPECT_EQ(alert->preferredStyle(), ui::AlertControllerStyle::Alert);
    // Must stop the test on failure, because the lines below index the first action.
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0]->title(), "Okay");
    EXPECT_EQ(alert->actions()[0]->style(), ui::AlertActionStyle::Default);
    host.writeScreen(testsupport::artifactPath("instagram-missing-alert.png"));

    alert->performAction(alert->actions()[0]);
    host.advance(1);
    EXPECT_FALSE(shownAlert());
    EXPECT_TRUE(opened.empty());
}

// Instagram is installed, so the silence comes from the library being empty: SetUp cleared it and
// no picture is saved.
TEST_F(InstagramHandOff, AnEmptyLibraryOpensNothingAndSaysNothing)
{
    installInstagram();
    gallery()->wizard().exportActions().shareToInstagram();
    host.advance(1);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(shownAlert());
}

TEST_F(InstagramHandOff, ASaveMeantForInstagramHandsTheNewestPictureOnOnce)
{
    auto asset = savePicture();
    installInstagram();
    auto home = gallery();
    // This flag sends the next finished save to Instagram instead of through the ordinary
    // counting. The counter is set to 2 so that a wrongly counted save would show as 1.
    home->wizard().instagramExport = true;
    home->wizard().newCard.exportAllCounter = 2;
    base::LogCapture log;
    home->wizard().exportActions().imageDidFinishSavingWithError(picture(gfx::Color::white()), std::nullopt, nullptr);
    host.advance(1);
    EXPECT_EQ(opened, std::vector<std::string> { "instagram://library?LocalIdentifier=" + asset.localIdentifier });
    // The flag is used up by one save. The untouched counter and the empty log show that the
    // ordinary path, which logs the counter, did not run.
    EXPECT_FALSE(home->wizard().instagramExport);
    EXPECT_EQ(home->wizard().newCard.exportAllCounter, 2);
    EXPECT_TRUE(log.lines().empty());

    // The next save is an ordinary one.
    home->wizard().exportActions().imageDidFinishSavingWithError(picture(gfx::Color::white()), std::nullopt, nullptr);
    host.advance(1);
    // Still the one address from before, while the counter now goes from 2 to 1.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(home->wizard().newCard.exportAllCounter, 1);
}

TEST_F(InstagramHandOff, AFailedSaveShowsHowToAllowAccess)
{
    auto home = gallery();
    // Any value above zero serves: a failed save must leave the counter at 3, since nothing was
    // finished.
    home->wizard().newCard.exportAllCounter = 3;
    base::LogCapture log;
    size_t confirmations = confirmationCount();
    home->wizard().exportActions().imageDidFinishSavingWithError(picture(gfx::Color::white()),
        base::Error::withDescription(sys::kPhotosErrorDomain, sys::PhotosAccessDenied, "denied"), nullptr);
    host.advance(0.5);

    EXPECT_EQ(log.lines(), std::vector<std::string> { "Image Can not be saved" });
    auto& overlay = kit::StatusOverlay::shared();
    EXPECT_TRUE(overlay.isVisible());
    EXPECT_EQ(overlay.kind(), kit::StatusOverlayKind::Error);
    EXPECT_EQ(overlay.status(), "Image cannot be saved. \n Go to Settings and allow access to Photos");
    EXPECT_EQ(overlay.defaultStyle(), kit::StatusOverlayStyle::Dark);
    EXPECT_EQ(overlay.backgroundColor(), gfx::Color::clear());
    // The message sits below the middle of the screen by a third of the view's centre height: a
    // centre at y 300 would give an offset of 100.
    EXPECT_EQ(overlay.offsetFromCenter(), gfx::Point(0, home->view()->center().y / 3));
    EXPECT_EQ(home->wizard().newCard.exportAllCounter, 3);
    EXPECT_EQ(confirmationCount(), confirmations);
    host.writeScreen(testsupport::artifactPath("instagram-save-error-overlay.png"));

    // The overlay works out its display time from the text, so the wait is asked of it, with a
    // second added for it to disappear.
    host.advance(overlay.displayDuration(overlay.status()) + 1);
    EXPECT_FALSE(overlay.isVisible());
}

// The export counter before and after one successful save, and whether that save shows the
// confirmation animation.
struct CounterCase {
    int64_t before;
    int64_t after;
    bool celebrates;
};
// Reuses the hand-off fixture but leaves instagramExport alone, so each save takes the ordinary
// path.
class SavedPictureCounter : public InstagramHandOff, public ::testing::WithParamInterface<CounterCase> { };

TEST_P(SavedPictureCounter, OnlyTheLastSaveOfABatchIsCelebrated)
{
    auto [before, after, celebrates] = GetParam();
    auto home = gallery();
    home->wizard().newCard.exportAllCounter = before;
    size_t confirmations = confirmationCount();
    base::LogCapture log;
    home->wizard().exportActions().imageDidFinishSavingWithError(picture(gfx::Color::white()), std::nullopt, nullptr);
    host.advance(0.5);

    // The counter is logged before it is lowered, so the line carries the old value. The success
    // line follows only for the save that ends the batch.
    std::vector<std::string> expected { "KKKKKKKKKKKKKKKK " + std::to_string(before) };
    if (celebrates)
        expected.push_back("Successfully saved Image");
    EXPECT_EQ(log.lines(), expected);
    EXPECT_EQ(home->wizard().newCard.exportAllCounter, after);
    EXPECT_EQ(confirmationCount(), confirmations + (celebrates ? 1 : 0));
    EXPECT_FALSE(kit::StatusOverlay::shared().isVisible());
    EXPECT_TRUE(opened.empty());
}

// Above one, a save just takes one off: 2 becomes 1 and 5 becomes 4, with no celebration. At one
// or below, the batch is over, so 1, 0 and even -3 all end at 0 and celebrate.
INSTANTIATE_TEST_SUITE_P(Table, SavedPictureCounter,
    ::testing::Values(CounterCase { 0, 0, true }, CounterCase { 1, 0, true }, CounterCase { 2, 1, false },
        CounterCase { 5, 4, false }, CounterCase { -3, 0, true }));

}
