// The walker's screen check: nothing covers a control and every text is readable after each step.
#include "tests/walk/ScreenCheck.h"

#include "platform/base/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/RenderTracker.h"
#include "platform/ui/Window.h"
#include "tests/support/AppScreenAllowances.h"
#include "tests/walk/KnownFaults.h"
#include "tests/walk/WalkApp.h"
#include "tests/walk/WalkFaults.h"

#include <algorithm>

namespace walk {

ScreenCheck::ScreenCheck(WalkApp& walk)
{
    testsupport::allowWhatTheAppMeans(m_checker, [&walk] { return walk.home(); });
    allowKnownFaults(m_checker, walk);
}

void ScreenCheck::check(Faults& faults)
{
    auto findings = m_checker.checkAllWindows();
    m_checked = now();
    if (!findings.empty())
        faults.add("screen: " + testsupport::faultName(findings.front().fault), testsupport::ScreenChecker::describe(findings));
}

ScreenCheck::Moment ScreenCheck::now()
{
    Moment moment { ui::RenderTracker::shared().generation(), base::Clock::current().now(), {} };
    for (auto& window : ui::Application::shared().windows())
        moment.windows.push_back(window);
    return moment;
}

bool ScreenCheck::Moment::operator==(const Moment& other) const
{
    return generation == other.generation && time == other.time
        && std::equal(windows.begin(), windows.end(), other.windows.begin(), other.windows.end(), [](const auto& a, const auto& b) {
               return !a.expired() && !a.owner_before(b) && !b.owner_before(a);
           });
}

gfx::Image ScreenCheck::screenIfUnchanged() const
{
    if (m_checker.screenChecked().isNull() || !(now() == m_checked))
        return {};
    return m_checker.screenChecked();
}

std::vector<std::string> ScreenCheck::knownFaultsSeen() const
{
    std::vector<std::string> seen;
    for (const auto* allowance : m_checker.usedAllowances())
        if (allowance->knownFault)
            seen.push_back(allowance->reason);
    return seen;
}

}
