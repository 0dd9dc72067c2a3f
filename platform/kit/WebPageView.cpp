// A web page view that decides each navigation and opens refused links in the browser.
#include "platform/kit/WebPageView.h"

#include "platform/kit/DesktopBrowser.h"
#include "platform/kit/WebAddress.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace kit {

void WebNavigationDelegate::decidePolicy(WebPageView& view, const NavigationAction& action,
    const std::function<void(NavigationPolicy)>& decisionHandler)
{
    auto decision = decideNavigation(action, view.homePageAddress());
    // An action without an address is refused with nothing to open, so it ends with the handler's
    // Cancel alone.
    if (decision.openOutside)
        DesktopBrowser::open(*decision.openOutside);
    decisionHandler(decision.policy);
}

std::shared_ptr<WebPageView> WebPageView::create(gfx::Rect frame)
{
    struct Made : WebPageView {
        explicit Made(gfx::Rect f) : WebPageView(f) { }
    };
    auto view = std::make_shared<Made>(frame);
    view->build();
    // The view owns the button, so a strong pointer in the button's call-back would keep both
    // alive.
    std::weak_ptr<WebPageView> weak = view;
    view->m_openButton->addTarget(view, ui::ControlEvent::TouchUpInside, [weak](auto&) {
        if (auto self = weak.lock())
            self->openInBrowser();
    });
    return view;
}

WebPageView::WebPageView(gfx::Rect frame)
    : ui::View(frame)
{
    setBackgroundColor(gfx::Color::white());
}

// Subviews need the view's shared pointer, which exists only after construction.
void WebPageView::build()
{
    m_addressLabel = ui::Label::create();
    m_addressLabel->setTextAlignment(gfx::TextAlignment::Center);
    m_addressLabel->setTextColor(gfx::Color::darkGray());
    m_addressLabel->setNumberOfLines(2);
    m_openButton = ui::Button::create(ui::ButtonType::System);
    m_openButton->setTitle("Open in Browser");
    // Stays off until show() gets an address the browser can open.
    m_openButton->setEnabled(false);
    addSubview(m_addressLabel);
    addSubview(m_openButton);
    layoutSubviews();
}

void WebPageView::layoutSubviews()
{
    // Label and button sit around the middle: with a height of 400 the label spans 150 to 194 and
    // the button 204 to 248. A view narrower than 32 points gets a label of width 0, not a
    // negative one.
    auto area = bounds();
    m_addressLabel->setFrame(gfx::Rect(16, area.midY() - 50, std::max(0.0, area.width() - 32), 44));
    m_openButton->setFrame(gfx::Rect(area.midX() - 90, area.midY() + 4, 180, 44));
}

void WebPageView::load(const std::string& address, double timeout)
{
    m_timeout = timeout;
    auto parsed = WebAddress::parse(address);
    // Refused before any member but the timeout changes, so the page shown and the home address
    // stay as they were.
    if (!parsed || (parsed->scheme != "http" && parsed->scheme != "https") || parsed->host.empty()) {
        if (auto delegate = m_delegate.lock())
            delegate->didFailProvisionalNavigation(*this,
                base::Error::withDescription(errorDomain, unsupportedURLCode, "unsupported URL"));
        return;
    }
    // Set by the first accepted address only; later loads leave it alone, even if that first
    // navigation is then refused.
    if (m_home.empty())
        m_home = address;
    navigate({ address, NavigationType::Other });
}

void WebPageView::activateLink(const std::string& address) { navigate({ address, NavigationType::LinkActivated }); }

void WebPageView::navigate(const NavigationAction& action)
{
    // The handler holds its own copy of the address and only a weak pointer, so a delegate that
    // answers after the view is gone changes nothing.
    std::weak_ptr<WebPageView> weak = std::static_pointer_cast<WebPageView>(sharedView());
    auto handler = [weak, url = action.url](NavigationPolicy policy) {
        auto self = weak.lock();
        if (self && policy == NavigationPolicy::Allow && url)
            self->show(*url);
    };
    if (auto delegate = m_delegate.lock()) {
        delegate->decidePolicy(*this, action, handler);
        return;
    }
    // With no delegate the default rules apply. A local object is enough, because its decidePolicy
    // calls the handler before it returns.
    WebNavigationDelegate fallback;
    fallback.decidePolicy(*this, action, handler);
}

void WebPageView::show(const std::string& address)
{
    m_url = address;
    m_addressLabel->setText(address);
    m_openButton->setEnabled(DesktopBrowser::isOpenable(address));
}

// False before the first allowed navigation, without asking the browser.
bool WebPageView::openInBrowser() const { return !m_url.empty() && DesktopBrowser::open(m_url); }

}
