// Tests of the home screen's web page: built hidden, links leaving its host, a page that fails to load.
#include "GalleryFixture.h"

#include "platform/base/Log.h"
#include "tests/platform/ui/DesktopHandlerFolders.h"

namespace {

// One navigation and what should become of it. An absent url stands for an action that carries no
// address. The policy and the hand-over are separate fields because a cancelled link may either go
// to the browser or be dropped.
struct PolicyCase {
    std::optional<std::string> url;
    kit::NavigationType type;
    kit::NavigationPolicy policy;
    bool handedToBrowser;
};

}

TEST_F(GalleryFixture, TheWebPageIsBuiltHiddenWithItsBackButtonAndNoZoomScript)
{
    // The address has to be stored before launch, since the web view already holds it when launch
    // returns.
    base::UserDefaults::standard().setString("https://cards.example.test/home", "homePageAddress");
    launch();
    auto home = gallery();
    ASSERT_TRUE(home->webView);
    EXPECT_TRUE(home->webView->isHidden());
    EXPECT_TRUE(home->webView->isJavaScriptEnabled());
    EXPECT_EQ(home->webView->url(), "https://cards.example.test/home");
    // The count is asserted, not just expected, because the next line indexes the first script.
    ASSERT_EQ(home->webView->userScripts().size(), 1u);
    EXPECT_NE(home->webView->userScripts()[0].find("user-scalable=no"), std::string::npos);
    ASSERT_TRUE(home->webbackButton);
    EXPECT_TRUE(home->webbackButton->isHidden());
    EXPECT_EQ(home->webbackButton->frame(), gfx::Rect(10, 20, 100, 44));
    EXPECT_EQ(home->webbackButton->currentTitle(), std::optional<std::string>("Back"));
}

TEST_F(GalleryFixture, LinksLeavingThePageHostGoToTheDesktopBrowser)
{
    base::UserDefaults::standard().setString("https://cards.example.test/home", "homePageAddress");
    std::vector<std::string> opened;
    // The opener records the address instead of starting a program, and returns true to report it
    // as opened.
    ui::Application::shared().setURLOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    launch();
    using T = kit::NavigationType;
    using P = kit::NavigationPolicy;
    // The same foreign address is allowed as a form, a reload or a history step and cancelled as a
    // tapped link, so the host matters for link taps alone. Schemes are matched by case: "data" is
    // allowed, while "DATA" is treated as a link leaving the host.
    PolicyCase cases[] = {
        { std::nullopt, T::LinkActivated, P::Cancel, false },
        { "https://elsewhere.test/", T::FormSubmitted, P::Allow, false },
        { "https://elsewhere.test/", T::Reload, P::Allow, false },
        { "https://elsewhere.test/", T::BackForward, P::Allow, false },
        { "https://cards.example.test/other", T::LinkActivated, P::Allow, false },
        { "data:text/plain,hi", T::LinkActivated, P::Allow, false },
        { "blob:https://cards.example.test/1", T::LinkActivated, P::Allow, false },
        // Not taken for "data"; the desktop opens only web, mail and file addresses, so it goes nowhere.
        { "DATA:text/plain,hi", T::LinkActivated, P::Cancel, false },
        { "mailto:hello@elsewhere.test", T::LinkActivated, P::Cancel, true },
        { "https://elsewhere.test/page", T::LinkActivated, P::Cancel, true },
        // Local files and other programs' schemes stay closed, even where the
        // desktop has a program for them.
        { "file:///etc/passwd", T::LinkActivated, P::Cancel, false },
        { "cardsapp://open?file=x", T::LinkActivated, P::Cancel, false },
    };
    DesktopHandlerFolders registry;
    // Registers a program for the cardsapp scheme, and the assertion below proves the desktop
    // would open it. Without that, the cardsapp row could pass merely because no handler existed.
    DesktopHandlerFolders::write(DesktopHandlerFolders::userApplications() / "cards.desktop",
        DesktopHandlerFolders::entry("x-scheme-handler/cardsapp"));
    ASSERT_TRUE(ui::Application::shared().canOpenURL("cardsapp://open?file=x"));
    auto home = gallery();
    for (auto& c : cases) {
        // Cleared for each row, so that an address opened by an earlier row is not counted for
        // this one.
        opened.clear();
        // Starts empty so that a decision handler which was never called fails differently from
        // one given the wrong policy. It is checked straight after the call, so the decision must
        // be made before decidePolicy returns.
        std::optional<P> decided;
        home->decidePolicy(*home->webView, { c.url, c.type }, [&](P policy) { decided = policy; });
        ASSERT_TRUE(decided) << c.url.value_or("(none)");
        EXPECT_EQ(*decided, c.policy) << c.url.value_or("(none)");
        EXPECT_EQ(!opened.empty(), c.handedToBrowser) << c.url.value_or("(none)");
    }
}

TEST_F(GalleryFixture, APageThatFailsToStartLoadingIsLogged)
{
    launch();
    // Capture starts after launch, which keeps launch messages out of the exact count of four
    // lines below.
    base::LogCapture log;
    auto home = gallery();
    // The delegate method is called directly with a made-up error, so the test needs no network
    // and knows the exact text, code and domain to expect.
    home->didFailProvisionalNavigation(*home->webView,
        base::Error::withDescription("NSURLErrorDomain", -1003, "A server with the specified hostname could not be found."));
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Failed provisional navigation:");
    EXPECT_EQ(lines[1], "Error: A server with the specified hostname could not be found.");
    EXPECT_EQ(lines[2], "Error Code: -1003");
    EXPECT_EQ(lines[3], "Error Domain: NSURLErrorDomain");
}

TEST_F(GalleryFixture, TheWebButtonShowsThePageAndTheDigitalCardButtonShowsTheCardsCode)
{
    base::UserDefaults::standard().setString("https://cards.example.test/home", "homePageAddress");
    launch();
    // Lets the home intro play out before the buttons are looked up and tapped.
    host.advance(5);
    auto home = gallery();
    ASSERT_TRUE(home->webPageButton());
    ASSERT_TRUE(home->qrButtonHome);
    EXPECT_NE(home->qrButtonHome, home->webPageButton()) << "the card form's own button replaces the outlet";
    EXPECT_EQ(home->qrButtonHome->currentTitle(), std::optional<std::string>("Digital Card"));
    // Taps are given in window coordinates, so the view's centre is converted from its own bounds.
    auto centerOf = [&](const std::shared_ptr<ui::View>& view) {
        return view->convertPoint(view->bounds().center(), window.get());
    };

    host.tap(centerOf(home->webPageButton()));
    host.advance(0.5);
    EXPECT_FALSE(home->webView->isHidden());
    EXPECT_FALSE(home->webbackButton->isHidden());
    EXPECT_TRUE(home->qrButtonHome->isHidden());
    EXPECT_TRUE(home->wizard().lastVCardText.empty()) << "the web button made a digital card";

    host.tap(centerOf(home->webbackButton));
    host.advance(0.5);
    EXPECT_TRUE(home->webView->isHidden());
    EXPECT_TRUE(home->webbackButton->isHidden());
    EXPECT_FALSE(home->qrButtonHome->isHidden());

    host.tap(centerOf(home->qrButtonHome));
    host.advance(0.5);
    EXPECT_TRUE(home->webView->isHidden()) << "the digital card button showed the web page";
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the text begins with the card header.
    EXPECT_EQ(home->wizard().lastVCardText.rfind("BEGIN:VCARD", 0), 0u) << "no digital card was made";
}
