#pragma once

#include "platform/gfx/Forward.h"
#include "platform/gfx/Image.h"

namespace ui {

// What every host shows: the visible windows, lowest level first, over
// black, laid out first. The context's space is the screen's, in points.
class ScreenRenderer {
public:
    static void layoutWindows();
    // A frame on screen drawn into pixels that hold the last one drawn there
    // repaints only what changed since (`FrameDamage`).
    static void render(gfx::Context&);
    // The screen as an image at `scale` (0: the screen's own).
    static gfx::Image image(double scale = 0);

private:
    static void renderWindows(gfx::Context&, bool overLastFrame);
};

}
