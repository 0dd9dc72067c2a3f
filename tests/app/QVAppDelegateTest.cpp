// Tests of the app delegate: launch defaults and counters, the rating prompt's count, quick actions.
#include "GalleryFixture.h"

#include "tests/support/AppTestState.h"
#include "tests/support/TestEnvironment.h"

#include "app/KeyWindow.h"
#include "app/QVAppDelegate.h"
#include "editor/QVDrawingViewController.h"
#include "storage/CardProjectPaths.h"
#include "platform/base/UserDefaults.h"
#include "platform/kit/StatusOverlay.h"
#include "platform/sys/Reachability.h"
#include "platform/ui/AlertController.h"

#include <filesystem>
#include <fstream>

#include <sys/mount.h>
#include <unistd.h>

using namespace ornivel;

using testsupport::onlineNetwork;

// Runs the real delegate over the gallery fixture, with a network probe the test controls in place
// of the machine's own connection.
class AppDelegateTest : public GalleryFixture {
protected:
    void SetUp() override
    {
        GalleryFixture::SetUp();
        // Set before any test calls start(), so that launching finds a network and no offline
        // alert covers the screen. The offline test replaces it.
        sys::Reachability::setProbeForTesting(onlineNetwork);
    }
    void TearDown() override
    {
        // The application and the delegate let go of each other and of the window before the base
        // fixture takes the rest down. A test may have dropped the delegate already, hence the
        // check.
        ui::Application::shared().setDelegate(nullptr);
        if (delegate)
            delegate->setWindow(nullptr);
        sys::Reachability::resetForTesting();
        GalleryFixture::TearDown();
    }
    // Starts the app as the program does: the main storyboard's window, then launch.
    void start()
    {
        // The storyboards must be registered before "Main" is looked up by name below.
        registerAppStoryboards();
        window = ui::Window::create();
        window->setRootViewController(ui::Storyboard::named("Main")->instantiateInitialViewController());
        delegate = QVAppDelegate::create();
        delegate->setWindow(window);
        auto& application = ui::Application::shared();
        // The delegate has to be in place before launch(), which calls its launch method. The
        // window is shown only afterwards, so the first screen appears to an app that has finished
        // launching.
        application.setDelegate(delegate);
        application.setShortcutItems(QVAppDelegate::shortcutItems());
        application.launch();
        showAsKeyWindow(window);
        host.advance(0.5);
    }
    std::shared_ptr<QVAppDelegate> delegate;
};

TEST_F(AppDelegateTest, TheFirstLaunchRecordsItsDefaultsAndTheSecondOnlyCounts)
{
    start();
    EXPECT_TRUE(base::UserDefaults::standard().boolForKey("HasLaunchedOnce"));
    // Asks for the key itself, so that a stored 0 is told from a value that was never written.
    EXPECT_TRUE(base::UserDefaults::standard().hasKey("InfoZoomPrikaz"));
    EXPECT_EQ(base::UserDefaults::standard().integerForKey("InfoZoomPrikaz"), 0);
    EXPECT_EQ(base::UserDefaults::standard().integerForKey("rateValueCounter"), 1);
    // A value other than the default shows whether the second launch writes the default again.
    // Calling the delegate's launch method directly stands for that launch: the 3 must survive
    // while the counter goes from 1 to 2.
    base::UserDefaults::standard().setInteger(3, "InfoZoomPrikaz");
    delegate->didFinishLaunching(ui::Application::shared());
    EXPECT_EQ(base::UserDefaults::standard().integerForKey("InfoZoomPrikaz"), 3);
    EXPECT_EQ(base::UserDefaults::standard().integerForKey("rateValueCounter"), 2);
}

TEST_F(AppDelegateTest, AStaleBrushTagIsRemovedAtLaunch)
{
    // A stored tag other than zero is removed, a stored zero is kept, and a missing tag is not
    // created.
    struct Case {
        std::optional<int64_t> stored;
        bool keptAfter;
    } cases[] = { { 3, false }, { 0, true }, { std::nullopt, false } };
    start();
    for (auto& c : cases) {
        // Clears what the previous case left, so that the case without a value really starts
        // without one.
        base::UserDefaults::standard().removeObjectForKey("BrushTagValue");
        if (c.stored)
            base::UserDefaults::standard().setInteger(*c.stored, "BrushTagValue");
        delegate->didFinishLaunching(ui::Application::shared());
        EXPECT_EQ(base::UserDefaults::standard().hasKey("BrushTagValue"), c.keptAfter);
    }
}

TEST_F(AppDelegateTest, ReturningToTheForegroundCountsUntilTheRatingPrompt)
{
    start();
    auto& application = ui::Application::shared();
    // Overrides what start() counted. The first return raises 4 to 5 without a prompt; the second
    // finds 5, sets the counter back to 0 and shows the alert.
    base::UserDefaults::standard().setInteger(4, "rateValueCounter");
    application.enterBackground();
    application.enterForeground();
    EXPECT_EQ(base::UserDefaults::standard().integerForKey("rateValueCounter"), 5);
    EXPECT_FALSE(window->rootViewController()->presentedViewController());
    application.enterBackground();
    application.enterForeground();
    host.advance(0.1);
    EXPECT_EQ(base::UserDefaults::standard().integerForKey("rateValueCounter"), 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::AlertController>(window->rootViewController()->presentedViewController()));
}

TEST_F(AppDelegateTest, TheMoreAppsCounterStopsAtThree)
{
    start();
    auto& application = ui::Application::shared();
    // Five returns are more than the limit, so a counter that did not stop would read above 3.
    for (int i = 0; i < 5; ++i) {
        application.enterBackground();
        application.enterForeground();
    }
    EXPECT_EQ(base::UserDefaults::standard().integerForKey("moreAppsValue"), 3);
}

TEST_F(AppDelegateTest, QuickActionsAnswerByTheirType)
{
    start();
    auto& application = ui::Application::shared();
    std::optional<bool> result;
    EXPECT_TRUE(application.performShortcutItem(QVAppDelegate::quickActionType(QVAppDelegate::flyerPortrait),
        [&](bool handled) { result = handled; }));
    // Nothing is being edited: the answer comes at once.
    ASSERT_TRUE(result);
    EXPECT_TRUE(*result);
    // A type that merely ends in a known action's name is refused, as is a missing item.
    EXPECT_FALSE(delegate->handleShortcutItem(ui::ShortcutItem { "other.FlyerPortrait", "", "", "", {} }));
    EXPECT_FALSE(delegate->handleShortcutItem(std::nullopt));
    // The delegate has to know the gallery, since the quick action's project is opened there.
    EXPECT_EQ(delegate->vcs.lock(), gallery());
}

// The gallery opens the quick action's new project a moment later; a program
// closed meanwhile lets the gallery go at once, and the step does nothing.
TEST_F(AppDelegateTest, AQuickActionDoesNotKeepAGalleryClosedBeforeItsStep)
{
    start();
    ASSERT_TRUE(ui::Application::shared().performShortcutItem(QVAppDelegate::quickActionType(QVAppDelegate::newProjectBox), {}));
    // Held weakly, so that the test itself does not keep alive the gallery whose release it
    // checks.
    std::weak_ptr<QVDrawingsViewController> home = gallery();
    ASSERT_FALSE(home.expired());
    // Drops each owner in turn: the application's hold on the delegate, the delegate's on the
    // window, then the test's own on both. After that only the pending step could still keep the
    // gallery.
    ui::Application::shared().setDelegate(nullptr);
    delegate->setWindow(nullptr);
    window->setHidden(true);
    window.reset();
    delegate.reset();
    host.runUntilIdle();
    EXPECT_TRUE(home.expired()) << "the pending step keeps the gallery";
    // Lets the step's time come with the gallery gone; it must run without touching it.
    host.advance(1);
}

TEST_F(AppDelegateTest, AQuickActionDuringEditingAnswersASecondLater)
{
    start();
    // Set by hand, with no editor open, to reach the delayed branch alone; the last test in the
    // file closes a real editor.
    base::UserDefaults::standard().setBool(true, "isStartedEditing");
    std::optional<bool> result;
    delegate->performActionForShortcutItem(ui::Application::shared(),
        ui::ShortcutItem { QVAppDelegate::quickActionType(QVAppDelegate::newProjectBox), "", "", "", {} },
        [&](bool handled) { result = handled; });
    // The flag is cleared at once although the answer waits: there is none after 0.9 seconds and
    // there is one by 1.1.
    EXPECT_FALSE(base::UserDefaults::standard().boolForKey("isStartedEditing"));
    EXPECT_FALSE(result);
    host.advance(0.9);
    EXPECT_FALSE(result);
    host.advance(0.2);
    ASSERT_TRUE(result);
    EXPECT_TRUE(*result);
}

// Both conditions must hold: the activity is web browsing and its URL has a query that is not
// empty. A bare question mark does not count, nor does a missing URL.
TEST_F(AppDelegateTest, WebPageActivitiesAreAcceptedOnlyWithAQuery)
{
    start();
    struct Case {
        std::string type;
        std::optional<std::string> url;
        bool accepted;
    } cases[] = {
        { UserActivity::browsingWebType, "https://ornivel.app/cards?id=4", true },
        { UserActivity::browsingWebType, "https://ornivel.app/cards", false },
        { UserActivity::browsingWebType, "https://ornivel.app/cards?", false },
        { UserActivity::browsingWebType, std::nullopt, false },
        { "com.example.other", "https://ornivel.app/cards?id=4", false },
    };
    for (auto& c : cases)
        EXPECT_EQ(delegate->continueUserActivity(ui::Application::shared(), { c.type, c.url }), c.accepted)
            << c.url.value_or("(none)");
}

// Settings that cannot be written (here the settings folder's place is taken
// by a file) are said in the window at launch, and the program goes on.
TEST_F(AppDelegateTest, SettingsThatCannotBeSavedAreSaidInTheWindow)
{
    auto folder = base::UserDefaults::standardFile().parent_path();
    // The folder goes first, because a file can only take its name once it is free. The parent is
    // created in case it does not exist yet.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder.parent_path());
    std::ofstream(folder) << "not a folder";
    // Drops the settings object already in memory, so that the next use meets the blocked path.
    base::UserDefaults::resetStandard();
    kit::StatusOverlay::shared().resetForTesting();
    start();
    auto& overlay = kit::StatusOverlay::shared();
    EXPECT_TRUE(overlay.isVisible()) << "nothing said the settings are not saved";
    EXPECT_EQ(overlay.kind(), kit::StatusOverlayKind::Error);
    EXPECT_EQ(overlay.status(), "Settings cannot be saved");
    host.writeScreen(testsupport::artifactPath("settings-not-saved.png"));
    // The blocking file is removed before the second reset, so that settings created afterwards
    // can make their folder again.
    std::filesystem::remove(folder);
    base::UserDefaults::resetStandard();
    overlay.resetForTesting();
}

// The settings folder turns read-only while the program runs (a read-only
// bind mount over it where this process may mount, else its write permission
// taken away). The next change a person makes, sending the home form, is said
// in the window; the change after it is not said again.
TEST_F(AppDelegateTest, SettingsThatStopSavingMidSessionAreSaidOnceInTheWindow)
{
    auto& overlay = kit::StatusOverlay::shared();
    overlay.resetForTesting();
    start();
    // Proves that saving works before the folder is closed, so a message seen later can only come
    // from the change made below.
    ASSERT_TRUE(base::UserDefaults::standard().synchronize()) << "the settings save at launch";
    ASSERT_FALSE(overlay.isVisible());

    auto folder = base::UserDefaults::standardFile().parent_path();
    // A bind mount ignores the read-only flag when it is first made, so the folder is mounted over
    // itself and then remounted read-only. If the second step fails, the mount is detached and the
    // permissions are used instead.
    bool mounted = ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0;
    if (mounted && ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        ::umount2(folder.c_str(), MNT_DETACH);
        mounted = false;
    }
    // Read before they are changed, so that Restore can put them back.
    auto permissions = std::filesystem::status(folder).permissions();
    if (!mounted)
        std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Undoes the change in its destructor, so the folder is writable again however the test ends:
    // a failed ASSERT and the skip below both return early.
    struct Restore {
        std::filesystem::path folder;
        bool mounted;
        std::filesystem::perms permissions;
        ~Restore()
        {
            if (mounted)
                ::umount2(folder.c_str(), MNT_DETACH);
            else
                std::filesystem::permissions(folder, permissions);
        }
    } restore { folder, mounted, permissions };
    // A privileged process may write in spite of missing permissions. If it could not mount
    // either, there is no way to make saving fail here.
    if (::access(folder.c_str(), W_OK) == 0 && !mounted)
        GTEST_SKIP() << "this process writes into a folder without write permission and may not mount";

    // A failed ASSERT inside the lambda leaves only the lambda, not the test; the checks that
    // follow the taps catch a tap that did not happen.
    auto tap = [&](const std::shared_ptr<ui::View>& view, double settle) {
        ASSERT_TRUE(view);
        host.tap(view->convertPoint(view->bounds().center(), nullptr));
        host.advance(settle);
    };
    host.advance(5); // the home screen's intro
    auto& form = gallery()->wizard().form;
    tap(form.nameTextfield, 0.2);
    host.typeText("Grace Hopper");
    host.advance(0.1);
    // Makes sure the typed name reached the field before the form is sent.
    ASSERT_EQ(form.nameTextfield->text(), "Grace Hopper");
    tap(form.submitLogoTextButton.lock(), 0.1);
    EXPECT_TRUE(advanceUntil([&] { return overlay.isVisible(); }, 2)) << "nothing said the form's fields are not kept";
    EXPECT_EQ(overlay.kind(), kit::StatusOverlayKind::Error);
    EXPECT_EQ(overlay.status(), "Settings cannot be saved");
    host.writeScreen(testsupport::artifactPath("settings-not-saved-mid-session.png"));

    // The first message has to be gone before a repeat of it could be noticed.
    ASSERT_TRUE(advanceUntil([&] { return !overlay.isVisible(); }, 10));
    auto& application = ui::Application::shared();
    // Going out and back changes the launch counters, which gives the settings another change that
    // cannot be saved.
    application.enterBackground();
    application.enterForeground();
    host.advance(1);
    // Looks for this text alone, because the overlay may rightly be showing something else.
    EXPECT_FALSE(overlay.isVisible() && overlay.status() == "Settings cannot be saved") << "said a second time";
    overlay.resetForTesting();
}

TEST_F(AppDelegateTest, OfflineLaunchWarnsOnceAfterTheFirstScreenIsUp)
{
    // A default NetworkState counts as no connection. It replaces the probe from SetUp and must be
    // set before start(), as the check belongs to launching.
    sys::Reachability::setProbeForTesting([] { return sys::NetworkState {}; });
    start();
    auto alert = std::dynamic_pointer_cast<ui::AlertController>(window->rootViewController()->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "No Internet Connection");
    EXPECT_EQ(alert->message(), "Please connect to the internet and tap Retry when ready.");
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0]->title(), "Retry");
    host.writeScreen(testsupport::artifactPath("offline-alert.png"));
    alert->performAction(alert->actions()[0]);
    // The probe still reports no network, yet no second alert may appear within the second.
    host.advance(1.0);
    EXPECT_FALSE(window->rootViewController()->presentedViewController());
}

TEST_F(AppDelegateTest, TheMainWindowIsKeyWhenItsFirstScreenAppears)
{
    // A screen that notes the key window as it appears.
    struct Probe : ui::ViewController {
        void viewDidAppear(bool animated) override
        {
            ui::ViewController::viewDidAppear(animated);
            appeared = true;
            keyWindow = ui::Application::shared().keyWindow();
        }
        bool appeared { false };
        // Holds the window, which holds this screen as its root controller. The two would keep
        // each other alive, so the test resets the pointer at its end.
        std::shared_ptr<ui::Window> keyWindow;
    };
    auto probe = std::make_shared<Probe>();
    window = ui::Window::create();
    // The screen is set before the window is shown, so its viewDidAppear runs inside
    // showAsKeyWindow. The window must be key by then, not just afterwards.
    window->setRootViewController(probe);
    showAsKeyWindow(window);
    ASSERT_TRUE(probe->appeared);
    EXPECT_EQ(probe->keyWindow, window);
    probe->keyWindow.reset();
}

TEST_F(AppDelegateTest, LeavingOrEndingWhileEditingWritesTheWholeAutosaveCopyAtOnce)
{
    makeProject("card", 5, "#FFFFFF", true);
    start();
    host.tap(carouselCardCenter(0));
    host.advance(2);
    auto editor = gallery()->wizard().editScreen;
    ASSERT_TRUE(editor) << "the card did not open";
    EXPECT_TRUE(base::UserDefaults::standard().boolForKey("isStartedEditing")) << "the editor was told it appears";
    auto copy = cardpaths::autosaveFolderURL();
    auto& application = ui::Application::shared();

    // One layer-changing action is pending; going to the background writes the
    // copy, layer list included, before it returns: no turn of the loop runs.
    editor->autosave().scheduleAutosave();
    // Removed after the autosave is scheduled and right before the app leaves, so whatever is
    // found afterwards was written by enterBackground itself.
    std::filesystem::remove_all(copy);
    application.enterBackground();
    EXPECT_TRUE(std::filesystem::exists(copy / "layers.txt")) << "the copy has no layer list";
    EXPECT_TRUE(std::filesystem::exists(copy / "flat.png"));
    application.enterForeground();

    // The same again for ending the program: a new pending autosave, no copy on disk, and
    // terminate() must write it before returning.
    editor->autosave().scheduleAutosave();
    std::filesystem::remove_all(copy);
    application.terminate();
    EXPECT_TRUE(std::filesystem::exists(copy / "layers.txt")) << "ending the program left no whole copy";
}

TEST_F(AppDelegateTest, AQuickActionWhileEditingClosesTheRealEditor)
{
    makeProject("card", 5, "#FFFFFF", true);
    start();
    host.tap(carouselCardCenter(0));
    host.advance(2);
    auto editor = gallery()->wizard().editScreen;
    ASSERT_TRUE(editor);
    // Kept separately, so that the view can still be examined once the editor has been closed.
    auto editorView = editor->view();
    ASSERT_TRUE(editorView->superview());
    // Set here by the editor opening, not by the test, so the quick action takes the branch for a
    // card being edited.
    ASSERT_TRUE(base::UserDefaults::standard().boolForKey("isStartedEditing"));
    std::optional<bool> handled;
    ASSERT_TRUE(ui::Application::shared().performShortcutItem(
        QVAppDelegate::quickActionType(QVAppDelegate::newProjectBox), [&](bool ok) { handled = ok; }));
    // Cleared before performShortcutItem returns; closing the editor and giving the answer are
    // checked after 1.5 seconds.
    EXPECT_FALSE(base::UserDefaults::standard().boolForKey("isStartedEditing"));
    host.advance(1.5);
    EXPECT_EQ(handled, std::optional<bool>(true));
    // Counts as closed when the view was removed, hidden or made fully transparent; the check does
    // not depend on which.
    EXPECT_FALSE(editorView->superview() && !editorView->isHidden() && editorView->alpha() > 0)
        << "the editor is still on screen";
}
