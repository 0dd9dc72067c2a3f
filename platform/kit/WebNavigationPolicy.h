#pragma once

#include <optional>
#include <string>

namespace kit {

enum class NavigationType { LinkActivated, FormSubmitted, BackForward, Reload, FormResubmitted, Other };
enum class NavigationPolicy { Cancel, Allow };

struct NavigationAction {
    std::optional<std::string> url; // absent: the request carries no address
    NavigationType type { NavigationType::Other };
};

struct NavigationDecision {
    NavigationPolicy policy { NavigationPolicy::Cancel };
    // Set when the link should open in the desktop's browser instead.
    std::optional<std::string> openOutside;
};

// Keeps a page's links inside the view when they stay on the page's own host
// (or are "data:" or "blob:" content); other activated links go to the
// desktop's browser. Navigations that are not link taps are allowed.
NavigationDecision decideNavigation(const NavigationAction&, const std::string& pageAddress);

}
