#pragma once

#include "platform/gfx/Image.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace testsupport {

// What a user and a window manager do to another program's window, on an X
// display: find the window a process opened, click in it (through the XTest
// extension, so the program sees real device input), close it the way a
// window manager's close button does, take focus from it, hide or minimise
// it, and read back what it shows. libX11 and libXtst are loaded at run
// time, so test programs do not link them.
class XDisplayClient {
public:
    using WindowId = unsigned long;

    // Null when the libraries cannot be loaded, the display cannot be
    // opened or it has no XTest extension.
    static std::unique_ptr<XDisplayClient> connect(const std::string& displayName);
    ~XDisplayClient();
    XDisplayClient(const XDisplayClient&) = delete;
    XDisplayClient& operator=(const XDisplayClient&) = delete;

    // The mapped top-level window of process `pid`, waited for up to
    // `seconds` (a real program takes its time to start).
    std::optional<WindowId> waitForWindow(pid_t pid, double seconds);

    struct Geometry {
        int x { 0 }, y { 0 }, width { 0 }, height { 0 };
    };
    Geometry geometry(WindowId);

    // A left click at a point in window pixels.
    void click(WindowId, int x, int y);
    // A left-button drag between two points in window pixels, in `steps` moves.
    void drag(WindowId, int fromX, int fromY, int toX, int toY, int steps = 10);
    // Turns of the wheel at a point in window pixels (up and left negative),
    // with Ctrl held down through them when `control` is set.
    void scroll(WindowId, int x, int y, int stepsDown, int stepsRight = 0, bool control = false);
    // Types `text` (UTF-8) key by key, as a keyboard would: characters the
    // keyboard map lacks are given a spare key code first.
    void type(const std::string& text);
    // Presses and releases one key, named as X names keysyms ("Return",
    // "BackSpace", "Tab").
    void pressKey(const std::string& keysymName);
    // Asks for a new size of the window, as dragging its corner does; the
    // size it has once the program took it is waited for up to `seconds`.
    bool resize(WindowId, int width, int height, double seconds = 10);
    // The window manager's close request (WM_DELETE_WINDOW).
    void requestClose(WindowId);
    // Keyboard focus to the window, or away from every window.
    void focus(WindowId);
    void takeFocusAway();
    // Unmaps the window, as a window manager does when it minimises it
    // (`minimise` also marks it hidden in _NET_WM_STATE); map() shows it again.
    void hide(WindowId, bool minimise);
    void map(WindowId);

    // What the window shows now (null when it cannot be read).
    gfx::Image capture(WindowId);

    // A property of the window: the bytes of an 8-bit one (WM_CLASS), the
    // items of a 32-bit one (_NET_WM_ICON); empty when it is not set.
    std::string textProperty(WindowId, const std::string& name);
    std::vector<unsigned long> numberProperty(WindowId, const std::string& name);

    // A left-button press, move with the button held, or release at a point in
    // window pixels, stamped with `serverTime` (the X server's milliseconds) as
    // if the server had seen it then, and queued for the window without the
    // program being given a turn.
    enum class Pointer { Press, Move, Release };
    void sendPointer(WindowId, Pointer, int x, int y, unsigned long serverTime);

private:
    struct Library;
    explicit XDisplayClient(std::unique_ptr<Library>);
    void flush();

    std::unique_ptr<Library> m_x;
};

}
