#pragma once

// The screen checker run over every window after a step: no control over
// another or over the card, no text cut off or too faint, nothing outside
// the window, with the allowances for what the screens mean to draw.

#include "tests/support/ScreenChecker.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class Window;
}

namespace walk {

class Faults;
class WalkApp;

class ScreenCheck {
public:
    explicit ScreenCheck(WalkApp&);
    void check(Faults&);
    // The screen the last check read, while nothing on it can have changed
    // since (no layer, no window, no moment of an animation); else the null image.
    gfx::Image screenIfUnchanged() const;
    // The known faults the walk met (accepted by the checker, told at the end).
    std::vector<std::string> knownFaultsSeen() const;

private:
    testsupport::ScreenChecker m_checker;
    struct Moment {
        std::uint64_t generation { 0 };
        double time { 0 };
        std::vector<std::weak_ptr<ui::Window>> windows;
        bool operator==(const Moment&) const;
    };
    static Moment now();
    Moment m_checked;
};

}
