#pragma once

#include "platform/gfx/Forward.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Rect.h"

#include <vector>

namespace ui {

// What every host shows: the visible windows, lowest level first, over
// black, laid out first. The context's space is the screen's, in points.
class ScreenRenderer {
public:
    static void layoutWindows();
    // A frame on screen drawn into pixels that hold the last one drawn there
    // repaints only what changed since (`FrameDamage`), and `alsoRepaint`
    // (target pixels the caller paints beneath each frame): returns the
    // areas repainted, in the target's pixels.
    static std::vector<gfx::Rect> render(gfx::Context&, const std::vector<gfx::Rect>& alsoRepaint = {});
    // The screen as an image at `scale` (0: the screen's own).
    static gfx::Image image(double scale = 0);

private:
    static std::vector<gfx::Rect> renderWindows(
        gfx::Context&, bool overLastFrame, const std::vector<gfx::Rect>& alsoRepaint = {});
};

}
