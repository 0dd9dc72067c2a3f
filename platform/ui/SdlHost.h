#pragma once

#include "platform/base/RunLoop.h"
#include "platform/gfx/Image.h"
#include "platform/ui/DesktopGestures.h"
#include "platform/ui/InputTimeline.h"
#include "platform/ui/SdlHostDamage.h"
#include "platform/ui/TouchInput.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

typedef struct _cairo_surface cairo_surface_t;

namespace ui {

// A desktop window showing the device screen. Mouse, touch-screen and pen
// contacts become touches (with force where the hardware gives pressure);
// dragging with Ctrl held makes a two-finger pinch and rotation about the
// window centre; the wheel and a trackpad's two-finger scroll pan with two
// fingers, Ctrl with the wheel and a trackpad's pinch zoom about the pointer
// (DesktopGestures); keys and text go to the first responder, and no
// on-screen keyboard covers the window. The window's shape is the device's
// orientation: wider than tall turns it to landscape, and the screen is
// fitted into the window keeping its aspect.
// It repaints only after something changed or while an animation moves
// something in sight, and otherwise sleeps in the run loop, so an idle app
// uses no CPU. Frames are drawn at the window's own pixel size, straight
// into the window's surface; a frame that only animations changed repaints
// just the pixels they moved over, and only once they moved visibly. A
// hidden, minimised or unfocused window draws nothing (its animations keep
// their time and show where they are once it is seen).
class SdlHost : public base::RunLoopEventSource, public std::enable_shared_from_this<SdlHost> {
public:
    struct Options {
        std::string title { "Ornivel" };
        // Writes the first frame shown to this PNG file.
        std::optional<std::filesystem::path> screenshot;
        // Stops the run loop once that screenshot is written.
        bool quitAfterScreenshot { false };
        // The class the window carries (X's WM_CLASS, Wayland's app id), so
        // that desktops match it to the program's launcher; SDL's own when empty.
        std::string windowClass;
        // The window's icon.
        gfx::Image icon;
    };

    // Null (with a console line saying why) when no window can be opened.
    static std::shared_ptr<SdlHost> create(const Options&);
    ~SdlHost() override;

    // Runs the main run loop until the window closes; returns the exit code.
    int run();

    void waitAndDispatch(base::TimeInterval timeout) override;
    void dispatchPendingInput() override;
    void wake() override;

    // The SDL window itself.
    SDL_Window* sdlWindow() const { return m_window; }
    // Brings the window forward (restored when minimised), as a second start asks.
    void raise();
    // What the window shows now, in window pixels.
    gfx::Image capture() const;
    // Frames drawn so far, whole or in part.
    std::uint64_t framesDrawn() const { return m_framesDrawn; }
    // The window pixels the last frame repainted.
    const std::vector<gfx::Rect>& lastDrawnAreas() const { return m_lastDrawnAreas; }

    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

private:
    explicit SdlHost(const Options&);
    bool open();
    void handle(const SDL_Event&);
    void renderIfNeeded();
    // Repaints `areas` of the window, or when empty what changed since the
    // frame kept in its pixels; `showAll` repaints and shows all of it (a
    // new surface, an expose, focus back).
    bool draw(const std::vector<gfx::Rect>& areas, bool showAll = false);
    // Shown, not minimised and focused: the window's animations are drawn.
    bool isSeen() const;
    // Screen points to window surface pixels.
    gfx::AffineTransform screenToWindow(int surfaceWidth, int surfaceHeight) const;
    void writeScreenshot();
    // Stops wakes from other threads, waiting for one under way.
    void closeWakes();
    // Window pixels to screen points, through the letterboxed viewport.
    gfx::Point toScreen(double windowX, double windowY) const;
    void pointerDown(gfx::Point, bool pinch, base::TimeInterval);
    void pointerMove(gfx::Point, base::TimeInterval);
    void pointerUp(gfx::Point, base::TimeInterval);
    // Turns the device to the window's shape.
    void followWindowShape(int width, int height);
    // Where the pointer is, in screen points.
    gfx::Point pointerLocation() const;
    // When an input event happened, on the program's clock: the X server's
    // stamp of the pointer event it came from where there is one, else SDL's.
    base::TimeInterval inputTime(std::uint32_t sdlTicks);

    Options m_options;
    SDL_Window* m_window { nullptr };
    // Where frames are drawn when the window's pixels are not in Cairo's
    // format; blitted into the window surface.
    SDL_Surface* m_staging { nullptr };
    // The window surface the last frame went to (a new one after a resize).
    SDL_Surface* m_drawnSurface { nullptr };
    // The pixels frames are drawn into, as Cairo's, kept while they stay
    // put so that a frame repaints only what changed since the last.
    cairo_surface_t* pixelsFor(SDL_Surface* target);
    cairo_surface_t* m_keptPixels { nullptr };
    std::uint32_t m_wakeEvent { 0 };
    // Other threads wake the loop through the window's event queue; once the
    // loop has ended they must not, since the window is about to go.
    std::mutex m_wakeMutex;
    bool m_wakesClosed { false };
    std::uint64_t m_drawnGeneration { ~std::uint64_t(0) };
    std::uint64_t m_framesDrawn { 0 };
    std::vector<gfx::Rect> m_lastDrawnAreas;
    // How the animations looked on the frame last drawn.
    SdlHostDamage m_drawnLooks;
    bool m_animating { false };
    bool m_viewportChanged { true };
    bool m_mouseDown { false };
    bool m_pinching { false };
    bool m_screenshotTaken { false };
    // A window starts shown; without a window manager it may never be told
    // it has focus, so it counts as focused until told otherwise.
    bool m_shown { true };
    bool m_minimised { false };
    bool m_focused { true };
    TouchInput m_touches;
    // The X server's stamp of the pointer event SDL is about to deliver.
    std::optional<std::uint32_t> m_serverTime;
    InputTimeline m_serverTimeline;
    DesktopGestures m_gestures { m_touches };
};

}
