// Which activated links stay in the web view and which go to the desktop's browser.
#include "platform/kit/WebNavigationPolicy.h"

#include "platform/kit/WebAddress.h"

namespace kit {

NavigationDecision decideNavigation(const NavigationAction& action, const std::string& pageAddress)
{
    if (!action.url)
        return { NavigationPolicy::Cancel, {} };
    if (action.type != NavigationType::LinkActivated)
        return { NavigationPolicy::Allow, {} };
    auto target = WebAddress::parse(*action.url);
    auto page = WebAddress::parse(pageAddress);
    if (target) {
        if (target->scheme == "data" || target->scheme == "blob")
            return { NavigationPolicy::Allow, {} };
        if (page && !target->host.empty() && target->host == page->host)
            return { NavigationPolicy::Allow, {} };
    }
    // A link whose address does not parse also ends here and is handed to the browser.
    return { NavigationPolicy::Cancel, *action.url };
}

}
