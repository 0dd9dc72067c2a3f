#pragma once

#include "platform/base/Error.h"
#include "platform/kit/WebNavigationPolicy.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {

class WebPageView;

// Decides each navigation and hears of pages that fail to start loading.
// The default decision follows decideNavigation() for the view's home page
// and opens refused links in the desktop's browser.
class WebNavigationDelegate {
public:
    virtual ~WebNavigationDelegate() = default;
    // Must call `decisionHandler` exactly once.
    virtual void decidePolicy(WebPageView&, const NavigationAction&,
        const std::function<void(NavigationPolicy)>& decisionHandler);
    virtual void didFailProvisionalNavigation(WebPageView&, const base::Error&) { }
};

// The app's embedded web page. Pages are not drawn in the app: the view shows
// the page's address and a button that opens it in the desktop's browser,
// and link navigation goes through the same policy a browser view would ask.
class WebPageView : public ui::View {
public:
    static std::shared_ptr<WebPageView> create(gfx::Rect frame = {});

    std::shared_ptr<WebNavigationDelegate> navigationDelegate() const { return m_delegate.lock(); }
    void setNavigationDelegate(std::weak_ptr<WebNavigationDelegate> delegate) { m_delegate = std::move(delegate); }

    bool isJavaScriptEnabled() const { return m_javaScriptEnabled; }
    void setJavaScriptEnabled(bool enabled) { m_javaScriptEnabled = enabled; }
    // Scripts a page runs when its document has loaded (kept for a browser that shows the page).
    void addUserScript(std::string source) { m_userScripts.push_back(std::move(source)); }
    const std::vector<std::string>& userScripts() const { return m_userScripts; }

    // Starts showing `address`; an address that is not an http or https
    // address loads nothing and is reported to the delegate as a failure.
    void load(const std::string& address, double timeout = 60);
    // The page shown; empty before a load.
    const std::string& url() const { return m_url; }
    // The first page loaded: the host whose links stay in the view.
    const std::string& homePageAddress() const { return m_home; }
    double timeout() const { return m_timeout; }

    // A link tapped on the page.
    void activateLink(const std::string& address);
    // Hands the page shown to the desktop's browser (the view's button).
    bool openInBrowser() const;

    void layoutSubviews() override;

    static constexpr const char* errorDomain = "NSURLErrorDomain";
    static constexpr int unsupportedURLCode = -1002;

protected:
    explicit WebPageView(gfx::Rect frame);

private:
    void build();
    void navigate(const NavigationAction&);
    void show(const std::string& address);

    std::weak_ptr<WebNavigationDelegate> m_delegate;
    bool m_javaScriptEnabled { true };
    std::vector<std::string> m_userScripts;
    std::string m_url;
    std::string m_home;
    double m_timeout { 60 };
    std::shared_ptr<ui::Label> m_addressLabel;
    std::shared_ptr<ui::Button> m_openButton;
};

}
