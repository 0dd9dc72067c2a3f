// Wheel, Ctrl+wheel and trackpad pinches made into the drags and pinches the screens answer.
#include "platform/ui/DesktopGestures.h"

#include "platform/base/Clock.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace ui {

namespace {

// Contact ids of the two made-up fingers, apart from the mouse and real fingers.
constexpr int firstFinger = 11;
constexpr int secondFinger = 12;
// Half the distance between the fingers when a pinch starts.
constexpr double pinchReach = 60;
// Half the distance between the fingers of a pan: close together, so that
// both land on the same view under the pointer.
constexpr double panReach = 3;

std::vector<TouchInput::Contact> fingers(gfx::Point center, double halfDistance, std::optional<base::TimeInterval> at = std::nullopt)
{
    std::vector<TouchInput::Contact> contacts { { firstFinger, { center.x - halfDistance, center.y } },
        { secondFinger, { center.x + halfDistance, center.y } } };
    for (auto& contact : contacts)
        contact.timestamp = at;
    return contacts;
}

// Offers the zoom to the view under the pointer and the responders above it.
bool magnifyAt(gfx::Point pointer, double factor)
{
    auto window = TouchInput::windowAt(pointer);
    if (!window)
        return false;
    auto local = window->layer()->transformToSuperlayer().inverted().apply(pointer);
    auto view = window->hitTest(local, nullptr);
    return view && view->magnify(factor, local);
}

// Whether what scrolls under the pointer (its innermost scroll view that
// scrolls at all) moves only sideways, as a strip of cards does. A view that
// zooms (the editor's card) is left to the screen's own two-finger pan.
bool scrollsOnlySideways(gfx::Point pointer)
{
    auto window = TouchInput::windowAt(pointer);
    if (!window)
        return false;
    auto local = window->layer()->transformToSuperlayer().inverted().apply(pointer);
    for (auto view = window->hitTest(local, nullptr); view; view = view->superview()) {
        auto* scroll = dynamic_cast<ScrollView*>(view.get());
        if (!scroll || !scroll->isScrollEnabled())
            continue;
        if (scroll->maximumZoomScale() > scroll->minimumZoomScale())
            return false;
        auto least = scroll->minimumContentOffset(), most = scroll->maximumContentOffset();
        bool sideways = most.x - least.x > 0.5, upAndDown = most.y - least.y > 0.5;
        if (sideways || upAndDown)
            return sideways && !upAndDown;
    }
    return false;
}

}

void DesktopGestures::wheel(gfx::Point pointer, double right, double away, bool zoom)
{
    if (zoom) {
        if (away != 0)
            pinch(pointer, std::pow(notchZoom, away));
        return;
    }
    // An upright turn over a strip that scrolls only sideways scrolls it
    // sideways: turning towards the user brings in what lies to the right.
    if (right == 0 && scrollsOnlySideways(pointer))
        std::swap(right, away);
    // Fingers moved the way the wheel turns: turning away brings the content
    // above into sight, as dragging it down does.
    m_pendingPan = { m_pendingPan.x + right * notchDistance, m_pendingPan.y + away * notchDistance };
    if (std::hypot(m_pendingPan.x, m_pendingPan.y) <= PanGestureRecognizer::hysteresis)
        return;
    gfx::Point moved { pointer.x + m_pendingPan.x, pointer.y + m_pendingPan.y };
    m_pendingPan = {};
    // A turn is one moment: its moves carry no speed, so the content moves by
    // the turned distance and no flick carries it on (read afresh, the clock
    // moves a few microseconds between the moves, a flick to the end).
    double now = base::Clock::current().now();
    m_touches.begin(fingers(pointer, panReach, now));
    for (int step = 1; step <= 3; ++step) {
        double t = step / 3.0;
        m_touches.move(fingers({ pointer.x + (moved.x - pointer.x) * t, pointer.y + (moved.y - pointer.y) * t }, panReach, now));
    }
    m_touches.end(fingers(moved, panReach, now));
}

void DesktopGestures::pinch(gfx::Point pointer, double factor)
{
    if (!(factor > 0))
        return;
    if (magnifyAt(pointer, factor)) {
        m_pendingZoom = 1;
        return;
    }
    m_pendingZoom *= factor;
    double start = pinchReach;
    double end = pinchReach * m_pendingZoom;
    // The distance between the fingers must change by more than the pinch's
    // threshold for the screen to see a pinch.
    if (std::fabs(end - start) * 2 <= PinchGestureRecognizer::hysteresis)
        return;
    m_pendingZoom = 1;
    // The first move crosses the threshold at once, so the whole change
    // reaches the screen; the rest follows in steps.
    double first = start + std::copysign(PinchGestureRecognizer::hysteresis, end - start);
    if (std::fabs(end - start) <= PinchGestureRecognizer::hysteresis)
        first = end;
    m_touches.begin(fingers(pointer, start));
    m_touches.move(fingers(pointer, first));
    for (int step = 1; step <= 3; ++step)
        m_touches.move(fingers(pointer, first + (end - first) * step / 3.0));
    m_touches.end(fingers(pointer, end));
}

}
