// Tests of the home screen's web page in the real engine: started when first shown, links to other hosts sent to the browser.
#include "GalleryFixture.h"

#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/kit/WebEngineView.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/MappedLibraries.h"
#include "tests/support/TestEnvironment.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace {

// The home page the engine loads from the loopback server: two links, a text
// field and enough height to scroll.
std::string homePage(int port)
{
    return "<!doctype html><html><head><title>Cards</title></head>"
           "<body style=\"margin:0;background:#1e90ff\">"
           "<a id=\"same\" href=\"/second\" style=\"display:block;height:120px;background:#2e8b57\">Same host</a>"
           "<a id=\"away\" href=\"http://localhost:"
        + std::to_string(port)
        + "/away\" style=\"display:block;height:120px;background:#ff8c00\">Another host</a>"
          "<input id=\"field\" style=\"display:block;width:300px;height:60px;font-size:30px\">"
          "<div style=\"height:3000px\"></div></body></html>";
}

class EmbeddedWebEngine : public GalleryFixture {
protected:
    void SetUp() override
    {
        GalleryFixture::SetUp();
        kit::WebEngine::setEnabled(true);
        base::UserDefaults::standard().setString(address("/home"), "homePageAddress");
        ui::Application::shared().setURLOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }

    void TearDown() override
    {
        GalleryFixture::TearDown();
        kit::WebEngine::setEnabled(false);
    }

    // Serves the main run loop, while the engine works in real time, until
    // `done` holds; false when it does not within `seconds`.
    bool waitFor(const std::function<bool()>& done, double seconds = 30)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            host.runUntilIdle();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    std::optional<std::string> evaluate(const std::string& script)
    {
        bool answered = false;
        std::optional<std::string> result;
        engineView()->engine()->evaluateJavaScript(script, [&](std::optional<std::string> value) {
            result = std::move(value);
            answered = true;
        });
        if (!waitFor([&] { return answered; }))
            return std::nullopt;
        return result;
    }

    std::shared_ptr<kit::WebEngineView> engineView() const { return gallery()->webPage().webPageEngineView(); }

    // Launches, shows the page as the home screen's web button does, and waits for it to be drawn.
    void showLoadedPage()
    {
        launch();
        ASSERT_TRUE(engineView()) << "the web engine did not start";
        gallery()->intro().qrButtonAction();
        host.renderScreen(1); // as a window does once the page is shown
        ASSERT_TRUE(waitFor([&] {
            return engineView()->hasShownFrame() && engineView()->engine()
                && engineView()->engine()->url() == address("/home");
        })) << "the home page was not shown";
        // The injected script has run once the viewport it adds is there.
        ASSERT_TRUE(waitFor([&] {
            return evaluate("document.querySelector('meta[name=viewport]') !== null") == std::optional<std::string>("true");
        }));
    }

    double pageWidth() const { return gallery()->view()->bounds().width(); }

    std::string address(const std::string& path) const { return server.baseURL() + path; }
    size_t requestsFor(const std::string& path) const
    {
        auto requests = server.requests();
        return std::count_if(requests.begin(), requests.end(), [&](auto& r) { return r.target == path; });
    }

    // The home page and a second page on the same host.
    testsupport::LoopbackHttpServer server { [this](const testsupport::LoopbackHttpServer::Request& request) {
        testsupport::LoopbackHttpServer::Response response;
        response.contentType = "text/html; charset=utf-8";
        if (request.target == "/home")
            response.body = homePage(server.port());
        else if (request.target == "/second")
            response.body = "<!doctype html><html><head></head><body>Second</body></html>";
        else
            response.status = 404;
        return response;
    } };
    std::vector<std::string> opened;
};

}

TEST_F(EmbeddedWebEngine, TheEngineStartsAndThePageLoadsOnlyWhenThePageIsFirstShown)
{
    launch();
    ASSERT_TRUE(engineView());
    // The home screen with its intro played, drawn frame after frame: the
    // page stays hidden, so neither the engine nor the page's server is reached.
    host.advance(5);
    for (int i = 0; i < 20; ++i) {
        host.runUntilIdle();
        host.renderScreen(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(engineView()->engine());
    EXPECT_EQ(requestsFor("/home"), 0u);
    // Its libraries are not even loaded: they weigh megabytes that a gallery
    // which never shows the page does not need.
    EXPECT_FALSE(testsupport::libraryMapped("libWPEWebKit"));

    gallery()->intro().qrButtonAction();
    host.renderScreen(1);
    ASSERT_TRUE(waitFor([&] { return engineView()->engine() && engineView()->hasShownFrame(); }))
        << "showing the page did not start the engine";
    EXPECT_TRUE(testsupport::libraryMapped("libWPEWebKit"));
    ASSERT_TRUE(waitFor([&] { return requestsFor("/home") == 1; }));
    // The engine reports the page's address once it has committed the load,
    // which may come after the server has answered.
    waitFor([&] { return engineView()->engine()->url() == address("/home"); });
    EXPECT_EQ(engineView()->engine()->url(), address("/home"));

    // Put away and shown again, the same page stays: nothing starts or loads twice.
    auto engine = engineView()->engine();
    gallery()->intro().backButtonTapped();
    host.runUntilIdle();
    host.renderScreen(1);
    gallery()->intro().qrButtonAction();
    host.renderScreen(1);
    host.runUntilIdle();
    EXPECT_EQ(engineView()->engine(), engine);
    EXPECT_EQ(requestsFor("/home"), 1u);
}

TEST_F(EmbeddedWebEngine, TheHomePageIsDrawnByTheEngineWithTheNoZoomScriptInjected)
{
    showLoadedPage();
    EXPECT_EQ(evaluate("document.querySelector('meta[name=viewport]').content"),
        std::optional<std::string>("width=device-width, initial-scale=1.0, maximum-scale=1.0, user-scalable=no"));
    EXPECT_EQ(evaluate("document.querySelectorAll('meta[name=viewport]').length"), std::optional<std::string>("1"));
    EXPECT_EQ(evaluate("typeof document.body"), std::optional<std::string>("object"));

    // The page's own colours fill the web view on screen.
    ASSERT_TRUE(waitFor([&] {
        auto screen = host.renderScreen(1);
        return !screen.isNull() && (screen.pixelARGB(int(pageWidth() / 2), 500) & 0xFFFFFF) == 0x1E90FFu;
    })) << "the page's background is not in the window";
    auto shot = testsupport::artifactPath("web-page-engine.png");
    ASSERT_TRUE(host.writeScreen(shot));
    auto screen = host.renderScreen(1);
    EXPECT_EQ(screen.pixelARGB(int(pageWidth() / 2), 60) & 0xFFFFFF, 0x2E8B57u) << "the first link's band";
    EXPECT_EQ(screen.pixelARGB(int(pageWidth() / 2), 180) & 0xFFFFFF, 0xFF8C00u) << "the second link's band";
    // The back button stays above the page.
    EXPECT_FALSE(gallery()->webbackButton->isHidden());
    EXPECT_EQ(gallery()->view()->subviews().back(), gallery()->webbackButton);
}

TEST_F(EmbeddedWebEngine, ALinkToAnotherHostGoesToTheDesktopBrowserAndOneToThePageHostIsFollowed)
{
    showLoadedPage();
    host.tap({ pageWidth() / 2, 180 });
    ASSERT_TRUE(waitFor([&] { return !opened.empty(); })) << "the other host's link was not handed out";
    EXPECT_EQ(opened, std::vector<std::string>({ "http://localhost:" + std::to_string(server.port()) + "/away" }));
    // A moment for a wrongly followed link to arrive: the page stays.
    host.runUntilIdle();
    EXPECT_EQ(engineView()->engine()->url(), address("/home"));

    host.advance(1);
    host.tap({ pageWidth() / 2, 60 });
    ASSERT_TRUE(waitFor([&] { return engineView()->engine()->url() == address("/second"); }))
        << "the page host's link was not followed";
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(requestsFor("/away"), 0u) << "the refused page was fetched";
    EXPECT_EQ(requestsFor("/second"), 1u);
}

TEST_F(EmbeddedWebEngine, TypingReachesTheFocusedFieldAndADragScrollsThePage)
{
    showLoadedPage();
    host.tap({ pageWidth() / 2, 270 });
    ASSERT_TRUE(waitFor([&] { return evaluate("document.activeElement.id") == std::optional<std::string>("field"); }))
        << "a tap did not focus the field";
    host.typeText("Hi 5");
    ASSERT_TRUE(waitFor([&] {
        return evaluate("document.getElementById('field').value") == std::optional<std::string>("Hi 5");
    })) << "typed text did not reach the field: " << evaluate("document.getElementById('field').value").value_or("?");
    EXPECT_TRUE(engineView()->isFirstResponder());

    // A finger drag, its moves spread over real time as a hand's are.
    double x = pageWidth() / 2;
    host.touchDown(1, { x, 700 });
    for (int step = 1; step <= 10; ++step) {
        host.advance(0.03);
        host.touchMove(1, { x, 700 - 40.0 * step });
        waitFor([] { return false; }, 0.03);
    }
    host.touchUp(1, { x, 300 });
    EXPECT_TRUE(waitFor([&] {
        auto y = evaluate("String(window.scrollY)");
        return y && std::atof(y->c_str()) > 100;
    })) << "the page did not scroll: " << evaluate("String(window.scrollY)").value_or("?");

    // Putting the page away gives the keys and the carousel back to the home screen.
    auto back = gallery()->webbackButton;
    host.tap(back->convertPoint(back->bounds().center(), window.get()));
    host.advance(0.5);
    EXPECT_TRUE(gallery()->webView->isHidden());
    EXPECT_FALSE(engineView()->isFirstResponder());
    EXPECT_TRUE(gallery()->carouselView->isUserInteractionEnabled());
}

TEST_F(EmbeddedWebEngine, APageThatCannotBeReachedIsLoggedAsAFailedProvisionalNavigation)
{
    // A port nobody listens on: the load fails before any content arrives.
    int port = 0;
    {
        testsupport::LoopbackHttpServer gone([](auto&) { return testsupport::LoopbackHttpServer::Response {}; });
        port = gone.port();
    }
    base::UserDefaults::standard().setString("http://127.0.0.1:" + std::to_string(port) + "/home", "homePageAddress");
    base::LogCapture log;
    launch();
    ASSERT_TRUE(engineView());
    gallery()->intro().qrButtonAction();
    host.renderScreen(1);
    ASSERT_TRUE(waitFor([&] {
        auto lines = log.lines();
        return std::find(lines.begin(), lines.end(), "Failed provisional navigation:") != lines.end();
    })) << "no failure was logged";
    auto lines = log.lines();
    auto first = std::find(lines.begin(), lines.end(), "Failed provisional navigation:");
    ASSERT_GE(lines.end() - first, 4);
    EXPECT_EQ(first[1].rfind("Error: ", 0), 0u);
    EXPECT_EQ(first[2].rfind("Error Code: ", 0), 0u);
    EXPECT_EQ(first[3].rfind("Error Domain: ", 0), 0u);
}

TEST_F(EmbeddedWebEngine, TheInjectedScriptTurnsAQuickSecondTapIntoAClickAndRefusesPinches)
{
    showLoadedPage();
    // Touches made in the page, spaced by its own timers: a quick second touch
    // is cancelled and clicks instead; a slow one, or any touch while a field
    // has focus, keeps its default; a pinch gesture is cancelled.
    evaluate(R"js(
        window.steps = [];
        window.clicks = 0;
        document.body.addEventListener('click', function () { window.clicks++; });
        // A touch start of one finger as the page sees it (the engine builds
        // no touch points from script, and an empty list is not two fingers).
        function touchStart() {
            var event = new TouchEvent('touchstart', { cancelable: true, bubbles: true });
            document.body.dispatchEvent(event);
            return event.defaultPrevented;
        }
        function note(name, value) { window.steps.push(name + '=' + value); }
        var field = document.getElementById('field');
        note('first', touchStart());
        setTimeout(function () {
            note('quickSecond', touchStart());
            note('clicks', window.clicks);
            setTimeout(function () {
                setTimeout(function () {
                    note('slow', touchStart());
                    field.focus();
                    setTimeout(function () {
                        note('whileFocused', touchStart());
                        field.blur();
                        setTimeout(function () {
                            note('afterBlur', touchStart());
                            var pinch = new Event('gesturestart', { cancelable: true, bubbles: true });
                            document.body.dispatchEvent(pinch);
                            note('pinch', pinch.defaultPrevented);
                            window.done = true;
                        }, 50);
                    }, 50);
                }, 700);
            }, 50);
        }, 50);
        1
    )js");
    ASSERT_TRUE(waitFor([&] { return evaluate("window.done === true") == std::optional<std::string>("true"); }))
        << evaluate("String(window.steps)").value_or("?");
    EXPECT_EQ(evaluate("window.steps.join(' ')"),
        std::optional<std::string>("first=false quickSecond=true clicks=1 slow=false whileFocused=false "
                                   "afterBlur=true pinch=true"));
}
