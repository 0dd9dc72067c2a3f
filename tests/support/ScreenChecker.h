#pragma once

#include "platform/gfx/Image.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class Window;
}

namespace testsupport {

// What a screen shows wrongly: a view that paints outside its window; a text
// whose letters do not all fit the box they are drawn in; a control drawn over
// another control; a control, bar or panel row drawn over the card being
// edited; a text that stands out from what is drawn behind it by less than
// 3:1 (WCAG's contrast ratio).
enum class ScreenFault { OutsideWindow, TextCutOff, ControlCoversControl, CoversCard, LowContrast };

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
//
// Overlaps are judged on what is drawn: a control's drawn part is the union of
// the shown rectangles of it and its subviews that paint (a text without a
// background or border paints only its letters). A control whose
// drawn part overlaps an earlier control's (neither inside the other) covers
// it, unless a view painted between the two hides the earlier one there (an
// opaque view or picture over the whole overlap, or any painting view over the whole
// window: a presented screen or the dimming under an alert). The card, once
// named with `setCard`, is covered by any control, bar (navigation bar,
// toolbar, search bar) or table or collection cell drawn over it after it,
// unless a view over the whole window lies between; what the card holds is its
// own and is not judged.
//
// Contrast is read from the screen as rendered (every window): the pixels
// under a text's letters that differ from the text's colour are the ground it
// stands on, and their most common colour is compared with the text's colour
// at its opacity. Texts the checker cannot see are skipped: hidden under an
// opaque view or a full-window view drawn later, in a window under one that
// paints the whole screen (an alert's dimming), under a passing note (named
// with `setNote`, in any window but a lower one), of an inactive control or
// label (WCAG exempts those), and field placeholders (hints in the
// platform's hint grey).
class ScreenChecker {
public:
    // Names the card being edited (the first visible view that matches).
    void setCard(std::function<bool(const ui::View&)> isCard) { m_isCard = std::move(isCard); }
    // Names the notes shown over the screen for a moment (a toast's bubble):
    // a text a note lies on is read through it, so the note is what is read.
    void setNote(std::function<bool(const ui::View&)> isNote) { m_isNote = std::move(isNote); }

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
    // The screen as the last checkAllWindows() drew it, at a pixel a point.
    const gfx::Image& screenChecked() const { return m_screen; }

    // The allowances that accepted something in the checks so far.
    std::vector<const ScreenAllowance*> usedAllowances() const;
    const std::vector<ScreenAllowance>& allowances() const { return m_allowances; }

    static std::string describe(const std::vector<ScreenFinding>&);

    // A visible view with a size, in paint order.
    struct Drawn {
        const ui::View* view;
        gfx::Rect shown;     // in window points, after the clipping of its ancestors
        size_t subtreeEnd;   // one past the last entry of its subtree
        double opacity;      // its own and its ancestors'
        bool paints;
        bool opaque;         // paints an opaque background over its whole rectangle
    };

private:
    void walk(const ui::View&, ui::Window&, gfx::Rect clip, double opacity, bool outsideAllowed, bool textAllowed,
        std::vector<ScreenFinding>&);
    const ScreenAllowance* allowanceFor(const ui::View&, ScreenFault);
    // An allowance for the view or one of its ancestors; marks it used.
    bool allowedWithAncestors(const ui::View&, ScreenFault);
    void collectNotes(const ui::View&);
    bool insideANote(const ui::View&) const;
    void findOverlaps(ui::Window&, std::vector<ScreenFinding>&);
    void findLowContrast(ui::Window&, const gfx::Image& screen, std::vector<ScreenFinding>&);
    std::vector<ScreenFinding> check(ui::Window&, const gfx::Image& screen);

    std::vector<ScreenAllowance> m_allowances;
    std::vector<bool> m_used;
    std::function<bool(const ui::View&)> m_isCard;
    std::function<bool(const ui::View&)> m_isNote;
    std::vector<Drawn> m_drawn;
    bool m_readContrast { true };
    // The notes shown in the window checked and those above it, in screen points.
    std::vector<gfx::Rect> m_notesOver;
    gfx::Image m_screen;
};

// The fault's name in findings: "low contrast", "over the card", ...
std::string faultName(ScreenFault);

// How a view is named in findings: its class, its text if it has one, and its frame in window points.
std::string describeView(const ui::View&);

}
