// Work the program puts off for a moment holds what it will act on weakly: a
// screen (or the app delegate) let go while the work is pending goes at once,
// and the work, when its moment comes, does nothing.
#include "JourneyApp.h"
#include "JourneyProjects.h"

#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class DelayedWork : public ::testing::Test {
protected:
    void SetUp() override { JourneyApp::clearHome(); }
    ui::HeadlessHost host;
    JourneyApp app { host };
};

std::string quickAction(const char* kind)
{
    return QVAppDelegate::quickActionType(kind);
}

// What each case does a moment before the program is closed, and what the
// work it leaves pending would act on.
struct PendingCase {
    const char* name;
    std::function<void(JourneyApp&, ui::HeadlessHost&)> act;
    bool watchHome;
    bool watchDelegate;
};

TEST_F(DelayedWork, ClosingTheProgramWhileWorkIsPendingReleasesWhatItWouldActOn)
{
    const PendingCase cases[] = {
        { "a tap on a gallery card, which opens it half a second later",
            [](JourneyApp& app, ui::HeadlessHost&) { ASSERT_TRUE(app.tapGalleryCard("card")); }, true, false },
        // (The rating prompt's own presentation holds the gallery past its
        // 0.2 s step; the app delegate's step a second later is what is watched.)
        { "the fifth return to the foreground, which asks for a rating and plays the top animation a second later",
            [](JourneyApp&, ui::HeadlessHost&) {
                base::UserDefaults::standard().setInteger(5, "rateValueCounter");
                auto& application = ui::Application::shared();
                application.enterBackground();
                application.enterForeground();
            },
            false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JourneyApp::clearHome();
        journeyprojects::copyFixture("card");
        app.launch("iphone-x", 15);
        c.act(app, host);
        std::weak_ptr<QVDrawingsViewController> home = app.home();
        std::weak_ptr<QVAppDelegate> delegate = app.delegate();
        app.quit();
        host.advance(0.1);
        if (c.watchHome) {
            EXPECT_TRUE(home.expired()) << "the pending work keeps the gallery";
        }
        if (c.watchDelegate) {
            EXPECT_TRUE(delegate.expired()) << "the pending work keeps the app delegate";
        }
        host.advance(3);
    }
}

// A quick action while a card is being edited is answered a second later; a
// program closed meanwhile answers that it was not handled.
TEST_F(DelayedWork, AQuickActionDuringEditingDoesNotKeepTheAppDelegate)
{
    journeyprojects::copyFixture("card");
    app.launch("iphone-x", 15);
    base::UserDefaults::standard().setBool(true, "isStartedEditing");
    std::optional<bool> handled;
    ASSERT_TRUE(ui::Application::shared().performShortcutItem(quickAction(QVAppDelegate::newProjectBox),
        [&](bool answer) { handled = answer; }));
    std::weak_ptr<QVAppDelegate> delegate = app.delegate();
    app.quit();
    EXPECT_TRUE(delegate.expired()) << "the pending answer keeps the app delegate";
    host.advance(2);
    ASSERT_TRUE(handled);
    EXPECT_FALSE(*handled);
}

// A card reopened from the gallery loads its editor behind the mockup; the
// mockup's back button, tapped while it still loads, lets it go at once.
TEST_F(DelayedWork, AnEditorStillLoadingWhenTheMockupClosesIsReleased)
{
    journeyprojects::copyFixture("card");
    app.launch("iphone-x", 15);
    ASSERT_TRUE(app.tapGalleryCard("card"));
    ASSERT_TRUE(app.advanceUntil([&] { return app.mockupStandsReady(); }, 15));
    std::weak_ptr<QVDrawingViewController> editor = app.editor();
    ASSERT_FALSE(editor.expired());
    ASSERT_FALSE(editor.lock()->isFinishedLoading) << "the editor loaded before the mockup stood: the case needs a slower load";
    app.tap(app.home()->wizard().mockup.mockupBackBTN, 0);
    EXPECT_TRUE(editor.expired()) << "the wait for the editor to load keeps it";
    host.advance(3);
    EXPECT_FALSE(app.home()->wizard().editScreen);
}

}
