// Finds what a person can touch on the screen shown: visible, enabled controls inside the window.
#include "tests/walk/Touchables.h"

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenChecker.h"

#include <optional>

namespace walk {

namespace {

// Goes down the view tree of each window, front-most window first, and lists the views a touch can
// act on, each with a screen point that really lands on it. While collect recurses it narrows a
// clip rectangle in window coordinates; kindOf sorts each view, and reachablePoint tries points
// until touchReaches confirms one through the window lookup and hit test that viewTappedAt uses
// too. Nothing is kept between calls, so a list describes the screen only as it was when asked
// for.
std::optional<TouchableKind> kindOf(const ui::View& view)
{
    // Controls are sorted before anything else, so a disabled one gives no kind even when it has
    // enabled gesture recognizers or scrolls.
    if (auto control = dynamic_cast<const ui::Control*>(&view)) {
        if (!control->isEnabled())
            return std::nullopt;
        if (dynamic_cast<const ui::Slider*>(&view))
            return TouchableKind::Slider;
        if (dynamic_cast<const ui::TextField*>(&view))
            return TouchableKind::TextInput;
        return TouchableKind::Button;
    }
    // Asked before ScrollView, so that a text view that is also a scroll view counts as text
    // input.
    if (dynamic_cast<const ui::TextView*>(&view))
        return TouchableKind::TextInput;
    if (dynamic_cast<const ui::CollectionViewCell*>(&view) || dynamic_cast<const ui::TableViewCell*>(&view))
        return TouchableKind::Cell;
    if (dynamic_cast<const ui::ScrollView*>(&view))
        return TouchableKind::Scroll;
    for (auto& recognizer : view.gestureRecognizers())
        if (recognizer->isEnabled())
            return TouchableKind::Gestures;
    return std::nullopt;
}

// Where a touch at a screen point ends up: the top-most window that takes it, then its hit test.
bool touchReaches(const std::shared_ptr<ui::View>& view, gfx::Point point)
{
    auto window = ui::TouchInput::windowAt(point);
    if (!window)
        return false;
    auto local = window->convertPointFrom(point, nullptr);
    // The climb through the superviews lets a hit on a part count for its owner: a touch on a
    // label inside a cell reaches the cell.
    for (auto hit = window->hitTest(local, nullptr); hit; hit = hit->superview())
        if (hit == view)
            return true;
    return false;
}

std::optional<gfx::Point> reachablePoint(const std::shared_ptr<ui::View>& view, const gfx::Rect& shown)
{
    // The middle comes first, then points a quarter and four tenths of the size away, dx changing
    // fastest. For a part 100 by 40 at the origin that is (50, 20), (75, 20), (25, 20), (90, 20),
    // (10, 20), then the same columns at y 30. A view bare only within a tenth of its edges is not
    // found.
    for (double dy : { 0.0, 0.25, -0.25, 0.4, -0.4 })
        for (double dx : { 0.0, 0.25, -0.25, 0.4, -0.4 }) {
            gfx::Point point { shown.midX() + dx * shown.width(), shown.midY() + dy * shown.height() };
            if (touchReaches(view, point))
                return point;
        }
    return std::nullopt;
}

void collect(const std::shared_ptr<ui::View>& view, const ui::Window& window, gfx::Rect clip, std::vector<Touchable>& found)
{
    // Returning here drops the whole subtree, not just this view.
    if (view->isHidden() || view->alpha() < 0.02 || !view->isUserInteractionEnabled())
        return;
    auto frame = view->convertRect(view->bounds(), nullptr);
    auto shown = frame.intersection(clip);
    // Only a clipping view narrows the clip for its subviews; parts that stick out of other views
    // stay in play. The clip is passed by value, so siblings are not affected.
    if (view->clipsToBounds() || dynamic_cast<const ui::ScrollView*>(view.get()))
        clip = shown;
    if (auto kind = kindOf(*view); kind && !shown.isNull() && shown.width() >= 4 && shown.height() >= 4) {
        auto screenShown = window.convertRect(shown, nullptr);
        if (auto point = reachablePoint(view, screenShown))
            found.push_back({ view, *kind, *point, screenShown });
    }
    // A control's own parts are the control's (a button's label, a slider's thumb).
    if (dynamic_cast<const ui::Control*>(view.get()) && !dynamic_cast<const ui::TextField*>(view.get()))
        return;
    for (auto& subview : view->subviews())
        collect(subview, window, clip, found);
}

}

std::vector<Touchable> findTouchables()
{
    std::vector<Touchable> found;
    auto windows = ui::Application::shared().windows();
    // The list runs from back to front, so it is read in reverse to give the front-most window
    // first.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if ((*window)->isHidden() || !(*window)->isUserInteractionEnabled())
            continue;
        collect(*window, **window, (*window)->bounds(), found);
    }
    return found;
}

std::shared_ptr<ui::View> viewTappedAt(double x, double y)
{
    auto window = ui::TouchInput::windowAt({ x, y });
    return window ? window->hitTest(window->convertPointFrom({ x, y }, nullptr), nullptr) : nullptr;
}

std::string nameOf(const ui::View& view)
{
    return testsupport::describeView(view);
}

}
