// The home screen's embedded web page: made when first shown, links handed to the desktop, the address shown on failure.
#include "app/EmbeddedWebPage.h"

#include "app/QVDrawingsViewController.h"

#include "app/AppAddresses.h"
#include "platform/base/AsciiText.h"
#include "platform/base/Log.h"
#include "platform/kit/WebAddress.h"
#include "platform/kit/WebEngineView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

namespace ornivel {
namespace {

// Keeps the page from zooming: a quick second tap becomes a click instead of
// a zoom (except while a text field has focus), pinches are refused, and the
// viewport is fixed at the device width.
constexpr const char* kNoZoomScript = R"js((function () {
  var lastTouch = 0;
  function onTouchStart(event) {
    var now = event.timeStamp;
    var gap = lastTouch === 0 ? 0 : now - lastTouch;
    lastTouch = now;
    if (gap === 0 || gap > 500 || event.touches.length > 1) return;
    event.preventDefault();
    if (event.target && event.target.click) event.target.click();
  }
  document.addEventListener('touchstart', onTouchStart, { passive: false });
  document.addEventListener('focusin', function (event) {
    var tag = event.target && event.target.tagName;
    if (tag === 'INPUT' || tag === 'TEXTAREA')
      document.removeEventListener('touchstart', onTouchStart, { passive: false });
  });
  document.addEventListener('focusout', function (event) {
    var tag = event.target && event.target.tagName;
    if (tag === 'INPUT' || tag === 'TEXTAREA')
      document.addEventListener('touchstart', onTouchStart, { passive: false });
  });
  document.addEventListener('gesturestart', function (event) { event.preventDefault(); });
  var meta = document.createElement('meta');
  meta.name = 'viewport';
  meta.content = 'width=device-width, initial-scale=1.0, maximum-scale=1.0, user-scalable=no';
  var head = document.getElementsByTagName('head')[0];
  if (head) head.appendChild(meta);
})();)js";

}

void EmbeddedWebPage::setupWebPage()
{
    auto root = view();
    webView = kit::WebPageView::create(root->bounds());
    webView->setJavaScriptEnabled(true);
    webView->setNavigationDelegate(std::static_pointer_cast<kit::WebNavigationDelegate>(self()));
    webView->addUserScript(kNoZoomScript);
    webView->setHidden(true);
    root->addSubview(webView);
    auto address = appaddresses::homePageAddress();
    bool loadable = kit::WebAddress::parse(address).has_value();
    if (loadable)
        webView->load(address, 60);
    // The page itself, drawn by the browser engine over the address view when
    // the engine can start; its navigations ask the same policy. The engine
    // and its processes start, and the page loads, when the page is first
    // shown: a home screen that never shows it does not pay for them.
    m_webEngineView = makeWebEngineView();
    if (m_webEngineView) {
        webView->addSubview(m_webEngineView);
        if (loadable)
            m_webEngineView->load(address, 60);
    }

    webbackButton = ui::Button::create(ui::ButtonType::System, { 10, 20, 100, 44 });
    webbackButton->setTitle("Back");
    // It floats over a page it does not control: a light plate keeps its
    // blue title readable whatever the page draws there.
    webbackButton->setBackgroundColor(gfx::Color::white().withAlpha(0.92));
    webbackButton->layer()->setCornerRadius(22);
    webbackButton->addTarget(&m_home, ui::ControlEvent::TouchUpInside, [weak = m_home.weak_from_this()](auto&&...) {
        auto self = std::static_pointer_cast<QVDrawingsViewController>(weak.lock());
        if (!self)
            return;
        // Typing goes back to the home screen's own fields once the page is put away.
        if (self->webPage().m_webEngineView && self->webPage().m_webEngineView->isFirstResponder())
            self->webPage().m_webEngineView->resignFirstResponder();
        self->intro().backButtonTapped();
    });
    webbackButton->setHidden(true);
    root->addSubview(webbackButton);
}

std::shared_ptr<kit::WebEngineView> EmbeddedWebPage::makeWebEngineView()
{
    kit::WebEngine::Settings settings;
    settings.scale = ui::Screen::main().scale();
    settings.javaScriptEnabled = webView->isJavaScriptEnabled();
    settings.userScripts = webView->userScripts();
    kit::WebEngine::Client client;
    std::weak_ptr<QVDrawingsViewController> weak = self();
    client.decidePolicy = [weak](const kit::NavigationAction& action,
                              const std::function<void(kit::NavigationPolicy)>& decisionHandler) {
        auto self = weak.lock();
        if (!self || !self->webView) {
            decisionHandler(kit::NavigationPolicy::Cancel);
            return;
        }
        self->decidePolicy(*self->webView, action, decisionHandler);
    };
    client.didFailProvisionalNavigation = [weak](const base::Error& error) {
        if (auto self = weak.lock(); self && self->webView)
            self->didFailProvisionalNavigation(*self->webView, error);
    };
    auto view = kit::WebEngineView::createStartingWhenShown(webView->bounds(), std::move(settings), std::move(client));
    if (view)
        view->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    return view;
}

namespace {

// A page from the internet hands the desktop only what a browser or a mail
// program opens: not local files, nor other programs' schemes, which a link
// on a page should not be able to start.
bool opensInBrowserOrMail(const std::string& url)
{
    auto address = kit::WebAddress::parse(url);
    if (!address)
        return false;
    auto scheme = base::asciiLowercase(address->scheme);
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

}

void EmbeddedWebPage::decidePolicy(kit::WebPageView&, const kit::NavigationAction& action,
    const std::function<void(kit::NavigationPolicy)>& decisionHandler)
{
    auto decision = kit::decideNavigation(action, appaddresses::homePageAddress());
    if (decision.openOutside && opensInBrowserOrMail(*decision.openOutside))
        ui::Application::shared().openURL(*decision.openOutside);
    decisionHandler(decision.policy);
}

void EmbeddedWebPage::didFailProvisionalNavigation(kit::WebPageView&, const base::Error& error)
{
    base::log("Failed provisional navigation:");
    base::log("Error: " + error.localizedDescription());
    base::log("Error Code: " + std::to_string(error.code()));
    base::log("Error Domain: " + error.domain());
}

} // namespace ornivel
