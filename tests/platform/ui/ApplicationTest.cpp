// Tests of the application's life cycle, URLs, turns and device profiles.
#include "UiFixture.h"

#include "platform/base/Log.h"

using namespace ui;

namespace {

// Takes the application through launch, background trips, opened URLs, shortcuts and device turns,
// mostly by letting a delegate write down what it is told and comparing that log with the expected
// order. A second helper is a controller whose orientation mask a test can change and which keeps
// the sizes announced to it. Application, screen and device are reached through shared instances,
// so some tests undo their own changes before they end.
class RecordingDelegate : public ApplicationDelegate {
public:
    // push_back returns void, so the comma operator supplies the bool that the method must return.
    bool didFinishLaunching(Application&) override { return log.push_back("launch"), true; }
    void willResignActive(Application&) override { log.push_back("resign"); }
    void didEnterBackground(Application&) override { log.push_back("background"); }
    void willEnterForeground(Application&) override { log.push_back("foreground"); }
    void didBecomeActive(Application&) override { log.push_back("active"); }
    bool openURL(Application&, const std::string& url) override { return log.push_back("open " + url), true; }
    void performActionForShortcutItem(Application&, const ShortcutItem& item, std::function<void(bool)> done) override
    {
        log.push_back("shortcut " + item.type);
        // Reporting success here is what the caller's true for a known shortcut rests on.
        done(true);
    }
    std::vector<std::string> log;
};

// A root controller that tests steer through its mask: it answers with whatever mask holds at the
// time of asking, so a test can forbid an orientation between two turns. Each size it is told of
// is kept, which shows a missed or repeated announcement.
class Turning : public ViewController {
public:
    InterfaceOrientationMask supportedInterfaceOrientations() const override { return mask; }
    void viewWillTransitionToSize(gfx::Size size) override { sizes.push_back(size); }
    InterfaceOrientationMask mask { InterfaceOrientationMask::All };
    std::vector<gfx::Size> sizes;
};

class AppLife : public UiFixture { };

struct ProfileCase {
    const char* name;
    double width, height, scale;
    UserInterfaceIdiom idiom;
};

class Profiles : public ::testing::TestWithParam<ProfileCase> { };

}

TEST_F(AppLife, StatesMoveThroughTheLifeCycleOnce)
{
    auto delegate = std::make_shared<RecordingDelegate>();
    auto& app = Application::shared();
    app.setDelegate(delegate);
    app.launch();
    EXPECT_EQ(app.applicationState(), ApplicationState::Active);
    app.enterBackground();
    // A second call while already in the background must tell the delegate nothing; otherwise the
    // log below would hold another pair of resign and background.
    app.enterBackground();
    EXPECT_EQ(app.applicationState(), ApplicationState::Background);
    app.becomeActive();
    EXPECT_EQ(delegate->log, (std::vector<std::string> { "launch", "active", "resign", "background", "foreground", "active" }));
}

TEST_F(AppLife, OwnUrlsGoToTheDelegateOthersToTheOpener)
{
    auto delegate = std::make_shared<RecordingDelegate>();
    auto& app = Application::shared();
    app.setDelegate(delegate);
    std::vector<std::string> opened;
    // The opener's return value becomes the result given to the completion, hence true for the web
    // address.
    app.setURLOpener([&](const std::string& url) { return opened.push_back(url), true; });
    std::vector<bool> results;
    app.openURL("ornivel://card/1", [&](bool ok) { results.push_back(ok); });
    app.openURL("https://example.org", [&](bool ok) { results.push_back(ok); });
    // Text without a scheme reaches neither the delegate nor the opener, and its completion gets
    // false.
    app.openURL("no scheme", [&](bool ok) { results.push_back(ok); });
    host.runUntilIdle();
    EXPECT_EQ(delegate->log, std::vector<std::string> { "open ornivel://card/1" });
    EXPECT_EQ(opened, std::vector<std::string> { "https://example.org" });
    EXPECT_EQ(results, (std::vector<bool> { true, true, false }));

    app.setShortcutItems({ { "new-card", "New Card" } });
    EXPECT_TRUE(app.performShortcutItem("new-card"));
    EXPECT_FALSE(app.performShortcutItem("unknown"));
    // The unknown type never reached the delegate, so the last entry is still that of the known
    // one.
    EXPECT_EQ(delegate->log.back(), "shortcut new-card");
}

TEST_F(AppLife, TurningTheDeviceTurnsTheInterfaceWhenTheTopControllerAllowsIt)
{
    auto root = std::make_shared<Turning>();
    auto full = Window::create();
    full->setRootViewController(root);
    full->makeKeyAndVisible();
    int notes = 0;
    std::vector<gfx::Rect> windowWhenTold;
    // The observer captures locals by reference, so it has to be removed before the test returns,
    // as is done below.
    auto id = base::NotificationCenter::defaultCenter().addObserver(std::string(Device::orientationDidChangeNotification),
        nullptr, [&](const base::Notification&) {
            ++notes;
            windowWhenTold.push_back(full->frame());
        });

    // Device and interface landscape names are opposites: when the device turns left, the
    // interface turns right to stay upright.
    host.setOrientation(DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::main().interfaceOrientation(), InterfaceOrientation::LandscapeRight);
    // Observers lay out for the turned screen: the window has turned when they are told.
    EXPECT_EQ(windowWhenTold, std::vector<gfx::Rect> { gfx::Rect(0, 0, 896, 414) });
    EXPECT_EQ(Screen::main().bounds(), gfx::Rect(0, 0, 896, 414));
    EXPECT_EQ(full->frame(), Screen::main().bounds());
    EXPECT_EQ(root->view()->frame(), full->bounds());
    EXPECT_EQ(root->sizes, std::vector<gfx::Size> { gfx::Size(896, 414) });

    // The new mask is consulted at the next turn. Portrait lies outside it, so the interface keeps
    // its landscape orientation although the device has moved.
    root->mask = InterfaceOrientationMask::Landscape;
    host.setOrientation(DeviceOrientation::Portrait);
    EXPECT_EQ(Screen::main().interfaceOrientation(), InterfaceOrientation::LandscapeRight) << "portrait refused";
    host.setOrientation(DeviceOrientation::FaceUp);
    EXPECT_EQ(Device::current().orientation(), DeviceOrientation::FaceUp);
    // One notification for each of the three device turns, including the refused portrait and the
    // face-up position: it follows the device, not the interface.
    EXPECT_EQ(notes, 3);
    base::NotificationCenter::defaultCenter().removeObserver(id);
    full->setHidden(true);
}

// This suite does not build on the UI fixture, so the test puts the shared screen back itself. The
// checks after useProfile are EXPECTs, because a failed ASSERT would return before the reset and
// leave the profile set for later tests.
TEST_P(Profiles, NamedDevicesGiveTheirScreen)
{
    auto& c = GetParam();
    auto profile = DeviceProfile::named(c.name);
    ASSERT_TRUE(profile);
    Screen::main().useProfile(*profile);
    EXPECT_EQ(Screen::main().bounds(), gfx::Rect(0, 0, c.width, c.height));
    EXPECT_EQ(Screen::main().scale(), c.scale);
    EXPECT_EQ(Device::current().userInterfaceIdiom(), c.idiom);
    Screen::main().resetForTesting();
}

// The upper-case row shows that names are matched without regard to case. Sizes are in points, so
// the 375 x 812 screen at scale 3 is 1125 x 2436 pixels.
INSTANTIATE_TEST_SUITE_P(Table, Profiles, ::testing::Values(
    ProfileCase { "iphone-se", 320, 568, 2, UserInterfaceIdiom::Phone },
    ProfileCase { "IPHONE-X", 375, 812, 3, UserInterfaceIdiom::Phone },
    ProfileCase { "iphone-xs-max", 414, 896, 3, UserInterfaceIdiom::Phone },
    ProfileCase { "ipad-pro-12.9", 1024, 1366, 2, UserInterfaceIdiom::Pad }));

TEST(DeviceChoice, UnknownNamesFallBackToTheDefaultWithAConsoleLine)
{
    // The capture must exist before the lookup, or the line would be logged with nothing to
    // collect it.
    base::LogCapture capture;
    auto profile = Screen::profileFromEnvironment("pocket-calculator");
    EXPECT_EQ(profile.name, DeviceProfile::defaultProfile().name);
    EXPECT_TRUE(capture.contains("Unknown device \"pocket-calculator\""));
    EXPECT_EQ(Screen::profileFromEnvironment("ipad").name, "ipad");
}

// Setting the observer reports the current value at once, which gives the first false. Of the
// three calls that follow, the repeated true changes nothing and stays silent, so three values are
// heard, not four.
TEST_F(UiFixture, TheIdleTimerObserverHearsTheSettingAndEachChange)
{
    std::vector<bool> heard;
    Application::shared().setIdleTimerObserver([&](bool disabled) { heard.push_back(disabled); });
    Application::shared().setIdleTimerDisabled(true);
    Application::shared().setIdleTimerDisabled(true);
    Application::shared().setIdleTimerDisabled(false);
    EXPECT_EQ(heard, (std::vector<bool> { false, true, false }));
}
