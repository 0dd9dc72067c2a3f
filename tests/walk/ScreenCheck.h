#pragma once

// The screen checker run over every window after a step: no control over
// another or over the card, no text cut off or too faint, nothing outside
// the window, with the allowances for what the screens mean to draw.

#include "tests/support/ScreenChecker.h"

#include <string>
#include <vector>

namespace walk {

class Faults;
class WalkApp;

class ScreenCheck {
public:
    explicit ScreenCheck(WalkApp&);
    void check(Faults&);
    // The known faults the walk met (accepted by the checker, told at the end).
    std::vector<std::string> knownFaultsSeen() const;

private:
    testsupport::ScreenChecker m_checker;
};

}
