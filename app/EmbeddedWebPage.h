#pragma once
// The home screen's embedded web page: a WebEngineView over webView, started
// when the page is first drawn on screen; the address when the engine cannot
// start; only http, https and mailto links handed to the desktop.

#include "app/HomePart.h"
#include "platform/kit/WebEngineView.h"
#include "platform/kit/WebPageView.h"

#include <functional>
#include <memory>

namespace ornivel {

class EmbeddedWebPage : public HomePart {
public:
    using HomePart::HomePart;

    void decidePolicy(kit::WebPageView&, const kit::NavigationAction&,
        const std::function<void(kit::NavigationPolicy)>& decisionHandler);
    void didFailProvisionalNavigation(kit::WebPageView&, const base::Error&);
    void setupWebPage();
    // The browser engine's view of the page inside webView; null when the
    // engine is off or could not start (webView then shows the address).
    const std::shared_ptr<kit::WebEngineView>& webPageEngineView() const { return m_webEngineView; }

private:
    std::shared_ptr<kit::WebEngineView> makeWebEngineView();

    std::shared_ptr<kit::WebEngineView> m_webEngineView;
};

} // namespace ornivel
