#pragma once

#include "platform/gfx/Image.h"
#include "platform/ui/Key.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TouchInput.h"

#include <filesystem>
#include <string>
#include <vector>

namespace ui {

// A host without a display: windows render to images, and touches, keys,
// text, orientation changes and time are injected. Time moves only through
// advance() when the virtual clock is installed, as in tests.
class HeadlessHost {
public:
    HeadlessHost();

    // Touches in screen points. Each call is one event; run-loop work it
    // caused runs before returning.
    TouchInput& touchInput() { return m_touches; }
    void touchDown(int id, gfx::Point, TouchType = TouchType::Direct, double force = 0);
    void touchMove(int id, gfx::Point, double force = 0);
    void touchUp(int id, gfx::Point);
    void touchesDown(const std::vector<TouchInput::Contact>&);
    void touchesMove(const std::vector<TouchInput::Contact>&);
    void touchesUp(const std::vector<TouchInput::Contact>&);
    // A tap: down and up at one place, `taps` times in quick succession.
    void tap(gfx::Point, int taps = 1);
    // A drag in `steps` moves spread over `duration` seconds of clock time.
    void drag(gfx::Point from, gfx::Point to, int steps = 10, double duration = 0.2);

    void pressKey(const Key&);
    void typeText(const std::string&);

    void setOrientation(DeviceOrientation);
    // The window reshaped on the desktop: the device turns as the real
    // window turns it (a tablet made wider than tall goes landscape; a
    // phone's stays upright).
    void resizeWindow(double width, double height);

    // Moves the virtual clock (and runs what falls due).
    void advance(double seconds);
    void runUntilIdle();

    gfx::Image renderScreen(double scale = 0);
    // Each settled step also drawn as a window frame over the one before,
    // repainting only what changed, as a window's are (always with the
    // renderer's damage check on).
    void setDrawsWindowFrames(bool draws) { m_drawsWindowFrames = draws; }
    // The pixels of the last window frame, at a pixel a point; the null
    // image while none was drawn.
    gfx::Image windowFrame() const;
    // Where the last window frame repainted, in its pixels (what a settled
    // step changed on screen, and what the frames before drew roughly).
    const std::vector<gfx::Rect>& lastRepaintedAreas() const { return m_lastRepainted; }
    bool writeScreen(const std::filesystem::path&, double scale = 0);

private:
    void settle();

    TouchInput m_touches;
    bool m_drawsWindowFrames { false };
    std::vector<gfx::Rect> m_lastRepainted;
};

}
