// Tests of the settings screen: its rows in order, the animation band, credits and the problem report.
#include "GalleryFixture.h"

#include "app/AppSettingsViewController.h"
#include "components/Row.h"
#include "components/Section.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Screen.h"
#include "tests/support/TestEnvironment.h"

#include <cstdlib>

using namespace ornivel;

namespace {

// The cast gives null when the window's root is some other controller. Callers use the result at
// once, so this is for a window whose app has been launched.
std::shared_ptr<ui::NavigationController> navigation(const std::shared_ptr<ui::Window>& window)
{
    return std::dynamic_pointer_cast<ui::NavigationController>(window->rootViewController());
}

}

// Tests for the settings screen share two steps: openSettings launches the app and reaches the
// screen by a real tap, and tapRow then works one row of it. Whatever must hold at launch, such as
// the device profile or PATH, has to be set before openSettings is called.
class AppSettingsTest : public GalleryFixture {
protected:
    // Opens the settings from the gallery's button, as a user does.
    std::shared_ptr<AppSettingsViewController> openSettings()
    {
        launch();
        auto button = gallery()->settingsButton;
        // With nullptr as target the centre leaves the button's own coordinates for those of the
        // whole screen, which is where the host taps.
        host.tap(button->convertPoint(button->bounds().center(), nullptr));
        host.advance(1.0);
        // Null when the tap led to another screen, so each test asserts on the result before using
        // it.
        return std::dynamic_pointer_cast<AppSettingsViewController>(navigation(window)->topViewController());
    }
    // Taps the row with this title.
    void tapRow(const std::shared_ptr<AppSettingsViewController>& settings, const std::string& title)
    {
        auto& contents = settings->tableContents();
        for (size_t s = 0; s < contents.size(); ++s) {
            auto rows = contents[s]->rows();
            for (size_t r = 0; r < rows.size(); ++r) {
                if (rows[r]->title() != title)
                    continue;
                ui::IndexPath path { int(s), int(r) };
                // The row is scrolled to the middle without animation first, so that its cell is
                // on screen where the tap can land.
                settings->tableView()->scrollToRow(path, ui::TableViewScrollPosition::Middle, false);
                host.advance(0.1);
                auto cell = settings->tableView()->cellForRow(path);
                // A fatal assertion returns from this helper only, and the calling test runs on.
                // Callers therefore assert for themselves on what the tap should have opened.
                ASSERT_TRUE(cell) << title;
                host.tap(cell->convertPoint(cell->bounds().center(), nullptr));
                host.advance(0.5);
                return;
            }
        }
        FAIL() << "no row " << title;
    }
};

TEST_F(AppSettingsTest, TheSettingsListTheirRowsInOrder)
{
    auto settings = openSettings();
    ASSERT_TRUE(settings);
    auto& contents = settings->tableContents();
    // Fatal, because the checks below index sections 0 and 2.
    ASSERT_EQ(contents.size(), 3u);
    std::vector<std::vector<std::string>> titles;
    for (auto& section : contents) {
        titles.emplace_back();
        for (auto& row : section->rows())
            titles.back().push_back(row->title());
    }
    // Comparing the nested lists whole checks order and grouping together: "Credits" moved to the
    // end of the second section would fail, though the flat order stayed the same.
    EXPECT_EQ(titles, (std::vector<std::vector<std::string>> { { "Rate App", "Send Feedback" },
                          { "More Apps", "Report a Problem" }, { "Credits", "Ornivel v1.47" } }));
    EXPECT_FALSE(contents[0]->title());
    EXPECT_EQ(contents[2]->title(), std::optional<std::string>("ABOUT"));
    EXPECT_TRUE(contents[2]->footer());
    EXPECT_FALSE(contents[2]->rows()[1]->isSelectable());
    EXPECT_FALSE(navigation(window)->isNavigationBarHidden());
    EXPECT_EQ(navigation(window)->navigationBar()->backgroundColor(), gfx::Color::rgb8(0x3C, 0x51, 0x70));
    host.writeScreen(testsupport::artifactPath("settings.png"));
}

TEST_F(AppSettingsTest, TheAnimationBandLeavesTheFirstRowUncovered)
{
    auto settings = openSettings();
    ASSERT_TRUE(settings);
    auto root = settings->view();
    auto first = settings->tableView()->cellForRow({ 0, 0 });
    ASSERT_TRUE(first);
    // Converted to the root's coordinates, the ones in which the frames of the root's subviews are
    // given, so the two can be compared below.
    auto row = first->convertRect(first->bounds(), root.get());
    // Every view above the table (the band's animation) ends above the first row.
    bool aboveTable = false;
    // Subviews run from back to front, so those met after the table are drawn over it. The flag
    // leaves out the views behind the table, which may reach under the rows.
    for (auto& view : root->subviews()) {
        if (view == settings->tableView()) {
            aboveTable = true;
            continue;
        }
        if (aboveTable && !view->isHidden() && view->alpha() > 0) {
            // Half a point is allowed for rounding: with the row starting at 200, a view ending at
            // 200.5 passes and one ending at 201 fails.
            EXPECT_LE(view->frame().maxY(), row.minY() + 0.5) << "a view above the table covers the first row";
        }
    }
}

// What the band's animation draws stays in the band: through its loop no
// shape of its blue reaches the first row (the tablet's wide band scaled the
// square drawing past it).
TEST_F(AppSettingsTest, TheBandsAnimationDrawsNothingOnTheFirstRowOfATablet)
{
    // Chosen before openSettings launches the app, so that the screens are laid out at the
    // tablet's size from the start.
    ui::Screen::main().useProfile(*ui::DeviceProfile::named("ipad-pro-11"));
    auto settings = openSettings();
    ASSERT_TRUE(settings);
    auto first = settings->tableView()->cellForRow({ 0, 0 });
    ASSERT_TRUE(first);
    auto row = first->convertRect(first->bounds(), nullptr);
    // Alpha is ignored. For example 0x2080F0 counts, with blue 240, blue less red 208 and green
    // 128, while white fails because its blue and red are equal.
    auto isAnimationBlue = [](uint32_t argb) {
        int red = argb >> 16 & 0xFF, green = argb >> 8 & 0xFF, blue = argb & 0xFF;
        return blue > 180 && blue - red > 120 && green > 90 && green < 170;
    };
    int onRow = 0;
    // Eight frames a quarter of a second apart cover moments from 0 to 1.75 s. The row's rectangle
    // serves directly as pixel indices, which needs the picture drawn at scale 1.
    for (int moment = 0; moment < 8; ++moment) {
        auto screen = host.renderScreen(1);
        ASSERT_FALSE(screen.isNull());
        for (int y = int(row.minY()); y < int(row.maxY()); y += 2)
            for (int x = int(row.minX()); x < int(row.maxX()); x += 2)
                if (isAnimationBlue(screen.pixelARGB(x, y)))
                    ++onRow;
        host.advance(0.25);
    }
    EXPECT_EQ(onRow, 0) << "the band's animation draws on the first row";
}

TEST_F(AppSettingsTest, CreditsShowInAnAlertWithAClosingButton)
{
    auto settings = openSettings();
    ASSERT_TRUE(settings);
    tapRow(settings, "Credits");
    auto alert = std::dynamic_pointer_cast<ui::AlertController>(navigation(window)->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Credits");
    EXPECT_EQ(alert->message(), AppSettingsViewController::creditsText());
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0]->title(), "Close");
}

TEST_F(AppSettingsTest, ReportAProblemOpensTheFeedbackMail)
{
    auto folder = base::FileManager::defaultManager().temporaryDirectory() / "mail-client-settings";
    std::filesystem::create_directories(folder);
    (void)base::FileManager::defaultManager().writeString("#!/bin/sh\nexit 0\n", folder / "xdg-email");
    std::filesystem::permissions(folder / "xdg-email", std::filesystem::perms::owner_all);
    // Copied into a string before setenv, which may invalidate the pointer getenv returned.
    std::string path = std::getenv("PATH");
    setenv("PATH", (folder.string() + ":" + path).c_str(), 1);
    auto settings = openSettings();
    ASSERT_TRUE(settings);
    tapRow(settings, "Report a Problem");
    // The environment belongs to the whole process, so PATH is put back as soon as the tap is
    // done, ahead of the checks on the composer.
    setenv("PATH", path.c_str(), 1);
    auto composer = std::dynamic_pointer_cast<sys::MailComposeViewController>(navigation(window)->presentedViewController());
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->message().subject, "My feedback for Ornivel");
    composer->cancel();
    host.advance(1.0);
    EXPECT_FALSE(navigation(window)->presentedViewController());
}

TEST_F(AppSettingsTest, LeavingTheSettingsHidesTheBarAgain)
{
    auto settings = openSettings();
    ASSERT_TRUE(settings);
    // The bar's back button returns to the gallery.
    std::shared_ptr<ui::Button> back;
    // Subviews that aren't buttons cast to null and are passed over; without a "Back" button the
    // pointer stays empty and the assertion below stops the test.
    for (auto& view : navigation(window)->navigationBar()->subviews()) {
        if (auto button = std::dynamic_pointer_cast<ui::Button>(view); button && button->currentTitle() == std::optional<std::string>("Back"))
            back = button;
    }
    ASSERT_TRUE(back);
    host.tap(back->convertPoint(back->bounds().center(), nullptr));
    host.advance(1.0);
    EXPECT_TRUE(navigation(window)->isNavigationBarHidden());
    EXPECT_EQ(navigation(window)->topViewController(), gallery());
}

TEST_F(AppSettingsTest, TheBandShowsItsAnimationBelowTheBar)
{
    auto settings = openSettings();
    ASSERT_TRUE(settings);
    auto bar = navigation(window)->navigationBar();
    // The bar and the table are both converted to screen coordinates, so that their edges can be
    // compared with each other and used as pixel rows.
    double top = bar->convertRect(bar->bounds(), nullptr).maxY();
    double bottom = settings->tableView()->convertRect(settings->tableView()->bounds(), nullptr).minY();
    // Guarantees rows to sample: the loop trims 2 points at each end, and an empty range would
    // leave the count at zero whatever was drawn.
    ASSERT_LT(top + 20, bottom);
    // The animation's shapes move through the band: some frame of its loop
    // shows them in the part the bar leaves free, not a white block only.
    int shown = 0;
    for (int moment = 0; moment < 8; ++moment) {
        auto screen = host.renderScreen(1);
        ASSERT_FALSE(screen.isNull());
        for (int y = int(top) + 2; y < int(bottom) - 2; y += 3)
            for (int x = 0; x < screen.pixelWidth(); x += 3)
                if ((screen.pixelARGB(x, y) & 0xFFFFFFu) != 0xFFFFFFu)
                    ++shown;
        host.advance(0.25);
    }
    // The count adds up all eight frames, so one frame with a shape in the band is enough.
    EXPECT_GT(shown, 0) << "the band between the bar and the table stays white";
}

TEST_F(AppSettingsTest, TheRowIconsShowWhole)
{
    auto settings = openSettings();
    ASSERT_TRUE(settings);
    // The icons are drawn at their own size (not scaled) in a clipping view:
    // each must fit the room its row gives it.
    int icons = 0;
    for (int section = 0; section < settings->tableView()->numberOfSections(); ++section)
        for (int row = 0; row < settings->tableView()->numberOfRows(section); ++row) {
            auto cell = settings->tableView()->cellForRow({ section, row });
            if (!cell || cell->imageView()->image().isNull())
                continue;
            ++icons;
            auto image = cell->imageView()->image().size();
            auto room = cell->imageView()->bounds();
            EXPECT_LE(image.width, room.width() + 0.5) << "row " << section << "." << row;
            EXPECT_LE(image.height, room.height() + 0.5) << "row " << section << "." << row;
        }
    // Rows without a cell or an image are skipped above, so this count keeps the test from passing
    // with no icon measured.
    EXPECT_EQ(icons, 2);
}
