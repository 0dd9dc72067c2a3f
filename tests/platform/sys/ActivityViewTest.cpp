// Tests of the share sheet's activities.
#include "platform/sys/ActivityViewController.h"
#include "platform/sys/Pasteboard.h"
#include "platform/sys/PhotoLibrary.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"
#include "SysTestImages.h"

#include <gtest/gtest.h>

using namespace sys;

namespace {

struct Outcome {
    std::optional<ActivityType> type;
    bool completed { false };
    std::optional<base::Error> error;
};

class ShareSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::Application::shared().resetForTesting();
        Pasteboard::general().resetForTesting();
        window = ui::Window::create(ui::Screen::main().bounds());
        home = ui::ViewController::create();
        window->setRootViewController(home);
        window->makeKeyAndVisible();
        host.runUntilIdle();
    }
    void TearDown() override
    {
        window->setHidden(true);
        ui::Application::shared().resetForTesting();
    }
    std::shared_ptr<ActivityViewController> present(std::vector<ActivityItem> items)
    {
        auto sheet = ActivityViewController::create(std::move(items));
        sheet->completionWithItemsHandler = [this](auto type, bool completed, auto error) {
            outcomes.push_back({ type, completed, error });
        };
        home->present(sheet, true);
        host.advance(1);
        return sheet;
    }
    void tap(const std::shared_ptr<ui::Button>& button)
    {
        ASSERT_TRUE(button);
        host.tap(button->convertPoint(button->bounds().center(), nullptr));
        host.advance(1);
    }

    ui::HeadlessHost host;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> home;
    std::vector<Outcome> outcomes;
};

}

TEST_F(ShareSheet, ExcludedTypesAreNotOffered)
{
    auto card = ActivityItem::withImage(solidImage(10, 6, gfx::Color::red()));
    auto sheet = ActivityViewController::create({ card });
    EXPECT_EQ(sheet->availableActivities(), (std::vector<ActivityType> { Activity::saveToCameraRoll,
        Activity::saveToFolder, Activity::openInDefaultApplication, Activity::copyToPasteboard }));

    sheet->excludedActivityTypes = { Activity::postToTwitter, Activity::message, Activity::mail, Activity::print,
        Activity::copyToPasteboard, Activity::assignToContact, Activity::saveToCameraRoll, Activity::addToReadingList,
        Activity::postToFlickr, Activity::postToVimeo, Activity::postToWeibo, Activity::postToTencentWeibo,
        Activity::airDrop, Activity::openInIBooks, Activity::markupAsPDF };
    EXPECT_EQ(sheet->availableActivities(),
        (std::vector<ActivityType> { Activity::saveToFolder, Activity::openInDefaultApplication }));
    sheet->loadViewIfNeeded();
    EXPECT_FALSE(sheet->buttonForActivity(Activity::saveToCameraRoll));
    EXPECT_TRUE(sheet->buttonForActivity(Activity::saveToFolder));
    EXPECT_FALSE(sheet->run(Activity::copyToPasteboard));
    EXPECT_EQ(Pasteboard::general().changeCount(), 0);

    auto text = ActivityViewController::create({ ActivityItem::withText("hello") });
    EXPECT_EQ(text->availableActivities().front(), Activity::saveToFolder);
}

TEST_F(ShareSheet, SavingToAFolderWritesBothPicturesThenReportsCompleted)
{
    auto folder = testsupport::homeDirectory() / "Shared cards";
    auto sheet = present({ ActivityItem::withImage(solidImage(10, 6, gfx::Color::red())),
        ActivityItem::withImage(solidImage(6, 10, gfx::Color::blue())) });
    sheet->setSaveFolder(folder);
    tap(sheet->buttonForActivity(Activity::saveToFolder));

    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].type, Activity::saveToFolder);
    EXPECT_TRUE(outcomes[0].completed);
    EXPECT_FALSE(home->presentedViewController());
    EXPECT_EQ(gfx::Image::fromFile(folder / "Image.png").pixelWidth(), 10);
    EXPECT_EQ(gfx::Image::fromFile(folder / "Image 2.png").pixelWidth(), 6);
}

TEST_F(ShareSheet, CancelCompletesNothing)
{
    auto sheet = present({ ActivityItem::withImage(solidImage(4, 4, gfx::Color::red())) });
    tap(sheet->cancelButton());
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].type);
    EXPECT_FALSE(outcomes[0].completed);
    EXPECT_FALSE(home->presentedViewController());
}

TEST_F(ShareSheet, CopyOpenAndSaveImageReachTheirServices)
{
    std::vector<std::string> opened;
    ui::Application::shared().setURLOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto before = PhotoLibrary::shared().fetchAssets().size();
    auto sheet = ActivityViewController::create({ ActivityItem::withImage(solidImage(4, 4, gfx::Color::red())),
        ActivityItem::withText("My card") });
    ASSERT_TRUE(sheet->run(Activity::copyToPasteboard));
    EXPECT_EQ(Pasteboard::general().image().pixelWidth(), 4);
    EXPECT_EQ(Pasteboard::general().string(), "My card");
    ASSERT_TRUE(sheet->run(Activity::openInDefaultApplication));
    host.runUntilIdle();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(opened[0].starts_with("file:///"));
    EXPECT_TRUE(opened[0].ends_with("/Image.png"));
    ASSERT_TRUE(sheet->run(Activity::saveToCameraRoll));
    EXPECT_EQ(PhotoLibrary::shared().fetchAssets().size(), before + 1);
}

// The window turned while the sheet is open: the dimmed cover fills the
// turned window and the sheet's panel stays inside it, along its bottom.
TEST_F(ShareSheet, TheSheetFollowsTheWindowWhenItTurns)
{
    auto sheet = present({ ActivityItem::withImage(solidImage(4, 4, gfx::Color::red())) });
    host.setOrientation(ui::DeviceOrientation::LandscapeLeft);
    host.advance(1);
    auto turned = window->bounds();
    ASSERT_GT(turned.width(), turned.height()) << "the window did not turn";
    auto cover = sheet->view()->convertRect(sheet->view()->bounds(), nullptr);
    EXPECT_EQ(cover, turned) << "the dimmed cover keeps the old shape";
    ASSERT_FALSE(sheet->view()->subviews().empty());
    auto panel = sheet->view()->subviews().front();
    auto frame = panel->convertRect(panel->bounds(), nullptr);
    EXPECT_TRUE(turned.contains(frame)) << "the panel stands outside the turned window";
    EXPECT_NEAR(frame.midX(), turned.midX(), 1) << "the panel is not in the middle";
    EXPECT_GT(frame.maxY(), turned.maxY() - 60) << "the panel left the bottom edge";
}
