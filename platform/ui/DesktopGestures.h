#pragma once

#include "platform/gfx/Point.h"
#include "platform/ui/TouchInput.h"

namespace ui {

// The desktop's own pointing gestures, made into what the screens answer: a
// turn of the wheel (a trackpad's two-finger scroll comes as one) is a
// two-finger drag by the turned distance, so the card editor pans. With Ctrl
// held, or as a trackpad's pinch, it is a zoom about the pointer: offered
// first to the responders under the pointer (`Responder::magnify`), so a
// view that zooms by itself takes it whole; untaken, it is a two-finger
// pinch about the pointer. Each gesture starts and ends within one call.
class DesktopGestures {
public:
    explicit DesktopGestures(TouchInput& touches)
        : m_touches(touches)
    {
    }

    // How far one notch of the wheel moves the fingers, in points.
    static constexpr double notchDistance = 30;
    // How much one notch with Ctrl held spreads the fingers apart.
    static constexpr double notchZoom = 1.25;

    // Notches turned at `pointer` (screen points): `right` towards the right,
    // `away` away from the user (up), fractions for precise devices.
    void wheel(gfx::Point pointer, double right, double away, bool zoom);
    // A zoom about `pointer` by `factor` (above 1 zooms in); as a pinch, it
    // multiplies the distance between the fingers by `factor`.
    void pinch(gfx::Point pointer, double factor);

private:
    TouchInput& m_touches;
    // Fractions of notches (precise wheels, trackpads) too small to move a
    // screen's gesture past its threshold yet, gathered until they do.
    gfx::Point m_pendingPan;
    double m_pendingZoom { 1 };
};

}
