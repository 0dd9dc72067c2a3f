// The walker's screen check: nothing covers a control and every text is readable after each step.
#include "tests/walk/ScreenCheck.h"

#include "tests/support/AppScreenAllowances.h"
#include "tests/walk/KnownFaults.h"
#include "tests/walk/WalkApp.h"
#include "tests/walk/WalkFaults.h"

namespace walk {

ScreenCheck::ScreenCheck(WalkApp& walk)
{
    testsupport::allowWhatTheAppMeans(m_checker, [&walk] { return walk.home(); });
    allowKnownFaults(m_checker, walk);
}

void ScreenCheck::check(Faults& faults)
{
    auto findings = m_checker.checkAllWindows();
    if (!findings.empty())
        faults.add("screen: " + testsupport::faultName(findings.front().fault), testsupport::ScreenChecker::describe(findings));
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
