// Tests of how finished cards leave the app: printing, mail and the photo library.
#include "wizard/CardSharing.h"
#include "wizard/CardPrintSheet.h"
#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/sys/ActivityViewController.h"
#include "platform/sys/MailComposeViewController.h"
#include "platform/sys/PhotoLibrary.h"
#include "platform/sys/PrintDestination.h"
#include "platform/sys/PrintPanelViewController.h"
#include "platform/sys/StoreReviewController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"
#include "tests/wizard/MailParsing.h"
#include "tests/wizard/WizardTestImages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>

using namespace ornivel;

using namespace wizardtest;

namespace {

// Drives printing, mail, photo saving, share sheets and the review request through a headless
// window, as a user would. A test calls one sharing function, advances the host so that panels and
// callbacks can run, taps a button where one is needed, and then looks at the callback's value or
// the file produced. The application, print controller and screen are shared by the whole process,
// so the fixture resets them around the tests.
class CardSharing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The shared objects are reset before the window is made, so nothing from an earlier test
        // reaches the new one.
        ui::Application::shared().resetForTesting();
        sys::PrintInteractionController::shared().resetForTesting();
        window = ui::Window::create(ui::Screen::main().bounds());
        home = ui::ViewController::create();
        window->setRootViewController(home);
        window->makeKeyAndVisible();
        host.runUntilIdle();
    }
    void TearDown() override
    {
        window->setHidden(true);
        sys::PrintInteractionController::shared().resetForTesting();
        ui::Application::shared().resetForTesting();
        // The pad test switches the shared screen to another profile; without this reset later
        // tests would lay out on it.
        ui::Screen::main().resetForTesting();
    }
    void tap(const std::shared_ptr<ui::Button>& button)
    {
        // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
        // line.
        ASSERT_TRUE(button);
        // The centre is converted out of the button's own coordinates because the host is given a
        // point for the window, not for the view.
        host.tap(button->convertPoint(button->bounds().center(), nullptr));
        host.advance(1);
        host.runUntilIdle();
    }

    // Declared first and so destroyed last, after the window and controller references have been
    // released.
    ui::HeadlessHost host;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> home;
    gfx::Image front = solidImage(1050, 600, gfx::Color::rgb(1, 0, 0));
    gfx::Image back = solidImage(1050, 600, gfx::Color::rgb(0, 0, 1));
};

// Reads in binary mode so that the bytes arrive unchanged. A file that cannot be opened gives an
// empty string, which the callers' checks then reject.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

size_t a4PageCount(const std::string& pdf)
{
    // The sheet's pixels at 300 dpi give the page in points: 2480 × 72 / 300 = 595.2 and 3508 × 72
    // / 300 = 841.92. A box of 841.89 would not match, and the page entries must be uncompressed
    // text to be found.
    static const std::regex box(R"(/MediaBox\s*\[\s*0\s+0\s+595\.2\d*\s+841\.9\d*\s*\])");
    return static_cast<size_t>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), box), std::sregex_iterator()));
}

TEST_F(CardSharing, PrintsBothSidesAsA4SheetsOfTenCards)
{
    auto output = testsupport::homeDirectory() / "card-sheets.pdf";
    sys::PrintInteractionController::shared().setDestination(std::make_shared<sys::PdfFileDestination>(output));
    std::vector<bool> results;
    ASSERT_TRUE(printCardSheets(front, back, [&](auto&, bool completed, auto) { results.push_back(completed); }));
    auto& printer = sys::PrintInteractionController::shared();
    EXPECT_EQ(printer.printInfo.jobName, "Business Card Print");
    ASSERT_EQ(printer.printingItems().size(), 2u);
    EXPECT_EQ(printer.printingItems()[0].image.pixelWidth(), 2480);
    EXPECT_EQ(printer.printingItems()[1].image.pixelHeight(), 3508);
    // The point (600, 1754) lies inside the left card of the third row, so blue proves that the
    // second item is the back.
    EXPECT_EQ(rgbAt(printer.printingItems()[1].image, 600, 1754), 0x0000ffu);

    // The panel is looked up only after time has advanced, and the print button must be tapped
    // before any result or file can be expected.
    host.advance(1);
    ASSERT_TRUE(printer.panel());
    tap(printer.panel()->printButton());
    host.advance(2);
    host.runUntilIdle();
    // Comparing the whole list also proves that the completion ran exactly once.
    EXPECT_EQ(results, std::vector<bool> { true });
    EXPECT_EQ(a4PageCount(readFile(output)), 2u);
}

TEST_F(CardSharing, NothingToPrintWithoutAPicture)
{
    sys::PrintInteractionController::shared().setDestination(
        std::make_shared<sys::PdfFileDestination>(testsupport::homeDirectory() / "none.pdf"));
    // The back is a valid picture, so a missing front alone is enough to refuse the job.
    EXPECT_FALSE(printCardSheets({}, back, {}));
}

TEST_F(CardSharing, MailWithoutAClientIsSavedWithBothSidesAttached)
{
    std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    auto bin = testsupport::homeDirectory() / "empty-bin";
    std::filesystem::create_directories(bin);
    // An empty folder as the search path keeps a mail program installed on the machine from being
    // found, which forces the saved message.
    setenv("PATH", bin.c_str(), 1);
    auto frontPNG = front.pngData(), backPNG = back.pngData();
    auto composer = presentCardMail(*home, frontPNG, backPNG, {});
    host.advance(1);
    tap(composer->sendButton());
    // Restored before the first ASSERT of this body, since one that fails returns at once and
    // would leave the changed path to later tests.
    setenv("PATH", savedPath.c_str(), 1);

    ASSERT_FALSE(composer->savedMessagePath().empty());
    auto text = readFile(composer->savedMessagePath());
    auto parsed = parseMail(std::vector<uint8_t>(text.begin(), text.end()));
    ASSERT_TRUE(parsed.valid);
    EXPECT_EQ(parsed.subject, "My Business Card");
    ASSERT_EQ(parsed.parts.size(), 3u);
    EXPECT_EQ(parsed.parts[1].fileName, "businessCardFront.png");
    EXPECT_EQ(parsed.parts[1].bytes, frontPNG);
    EXPECT_EQ(parsed.parts[2].fileName, "businessCardBack.png");
    EXPECT_EQ(parsed.parts[2].bytes, backPNG);
}

TEST_F(CardSharing, BothSidesReachThePhotoLibrary)
{
    // Counted beforehand because the shared library may already hold pictures; the check is on the
    // increase of two.
    auto before = sys::PhotoLibrary::shared().fetchAssets().size();
    // An empty optional means the callback has not run yet, which a plain bool could not tell from
    // a reported failure.
    std::optional<bool> saved;
    saveImagesToPhotos({ front.jpegData(1), back.jpegData(1) }, [&](bool ok) { saved = ok; });
    // Waits at most 20 steps of 0.1, about two seconds of host time, so a callback that never
    // comes fails the test instead of hanging it.
    for (int i = 0; i < 20 && !saved; ++i)
        host.advance(0.1);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(*saved);
    auto assets = sys::PhotoLibrary::shared().fetchAssets();
    ASSERT_EQ(assets.size(), before + 2);
    EXPECT_EQ(assets.back().mimeType, "image/jpeg");
}

TEST_F(CardSharing, AFailedSaveIsReportedAndLogged)
{
    base::LogCapture log;
    std::optional<bool> saved;
    // Two letters are no image data, so the save must fail through the callback and leave a log
    // line.
    saveImagesToPhotos({ base::Data { 'n', 'o' } }, [&](bool ok) { saved = ok; });
    for (int i = 0; i < 20 && !saved; ++i)
        host.advance(0.1);
    ASSERT_TRUE(saved);
    EXPECT_FALSE(*saved);
    EXPECT_TRUE(log.contains("Error saving image to photo library: "));
}

TEST_F(CardSharing, OneSideSheetLeavesOutTheFifteenActivities)
{
    auto sheet = presentShareSheet(*home, { { front }, singleImageShareExclusions(), home->view(), std::nullopt, {} });
    EXPECT_EQ(singleImageShareExclusions().size(), 15u);
    for (const auto& activity : sheet->availableActivities())
        EXPECT_NE(activity, sys::Activity::saveToCameraRoll);
}

TEST_F(CardSharing, OnAPadTheTwoSideSheetPointsUpAtTheAnchor)
{
    // The profile has to be set before the sheet is presented, so that the sheet is laid out for a
    // pad.
    ui::Screen::main().useProfile(*ui::DeviceProfile::named("ipad"));
    std::optional<bool> completed;
    auto sheet = presentShareSheet(*home, { { front, back }, {}, home->view(), 300.0, [&](bool done) { completed = done; } });
    auto& popover = sheet->popoverPresentation();
    EXPECT_EQ(popover.permittedArrowDirections, ui::PopoverArrowDirection::Up);
    // The anchor is a 1 × 1 rectangle at half the view's width, with the passed 300 as its y.
    EXPECT_EQ(popover.sourceRect, gfx::Rect(home->view()->frame().width() / 2, 300, 1, 1));
    host.advance(1);
    tap(sheet->cancelButton());
    // Cancelling still calls the completion, with false, so callers hear about both endings.
    ASSERT_TRUE(completed);
    EXPECT_FALSE(*completed);
}

TEST_F(CardSharing, TheReviewIsRequestedOnlyOnce)
{
    auto& defaults = base::UserDefaults::standard();
    // Stored defaults can outlive a test, so the flag is cleared to make the first request count.
    defaults.setBool(false, "reviewRequested");
    requestReviewOnce(home);
    EXPECT_TRUE(defaults.boolForKey("reviewRequested"));
    // Clears the first request's prompt; one present after the second call could then only come
    // from that call.
    sys::StoreReviewController::shared().resetForTesting();
    requestReviewOnce(home);
    EXPECT_FALSE(sys::StoreReviewController::shared().prompt());
}

}
