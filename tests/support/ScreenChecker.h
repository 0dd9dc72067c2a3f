#pragma once

#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class Window;
}

namespace testsupport {

// What a screen shows wrongly: a view that paints outside its window, or a
// text whose letters do not all fit the box they are drawn in.
enum class ScreenFault { OutsideWindow, TextCutOff };

struct ScreenFinding {
    ScreenFault fault;
    // The view's class, text and frame in window points, for the failure message.
    std::string view;
    std::string detail;
};

// A view the checker accepts (with its subtree) for one kind of fault: a
// panel parked off the window until it slides in, a text meant to truncate.
// Every entry says why; `knownFault` marks a fault left for later.
struct ScreenAllowance {
    ScreenFault fault;
    std::function<bool(const ui::View&)> matches;
    std::string reason;
    bool knownFault { false };
};

// Walks every visible view of a window. A view is visible when neither it nor
// an ancestor is hidden or fully transparent, it has a size, and it paints
// something of its own (a background, a border, an image or drawn content):
// empty containers are walked through, not judged. A visible view whose
// rectangle, after the clipping of its ancestors (views that clip to their
// bounds, and scroll views whatever their flag says), reaches outside the
// window is a finding. A label or
// text field whose text, laid out as it is drawn (same font, width and line
// count), is cut short with an ellipsis or has letters outside its box (or,
// for a button's title, outside the button) is a finding.
class ScreenChecker {
public:
    void allow(ScreenAllowance allowance) { m_allowances.push_back(std::move(allowance)); }
    // Shorthands: this very view, or every view of a class.
    void allowView(ScreenFault, const std::shared_ptr<ui::View>&, std::string reason, bool knownFault = false);
    template<typename T>
    void allowClass(ScreenFault fault, std::string reason, bool knownFault = false)
    {
        allow({ fault, [](const ui::View& view) { return dynamic_cast<const T*>(&view) != nullptr; }, std::move(reason), knownFault });
    }

    std::vector<ScreenFinding> check(ui::Window&);
    // Every window the application has, lowest level first.
    std::vector<ScreenFinding> checkAllWindows();

    // The allowances that accepted something in the checks so far.
    std::vector<const ScreenAllowance*> usedAllowances() const;
    const std::vector<ScreenAllowance>& allowances() const { return m_allowances; }

    static std::string describe(const std::vector<ScreenFinding>&);

private:
    void walk(const ui::View&, ui::Window&, gfx::Rect clip, bool outsideAllowed, bool textAllowed,
        std::vector<ScreenFinding>&);
    const ScreenAllowance* allowanceFor(const ui::View&, ScreenFault);

    std::vector<ScreenAllowance> m_allowances;
    std::vector<bool> m_used;
};

// How a view is named in findings: its class, its text if it has one, and its frame in window points.
std::string describeView(const ui::View&);

}
