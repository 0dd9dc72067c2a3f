// An event sent to a window another connection has just destroyed must not
// end the program (SDL's cross-thread wake-up does this as a window closes),
// while every other X error still reaches Xlib's own handler.
#include "platform/ui/XErrorGuard.h"
#include "tests/support/VirtualDisplay.h"
#include <gtest/gtest.h>
// After GoogleTest: Xlib defines macros that clash with its names.
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <cstdlib>
#include <cstring>

namespace {

// The few Xlib calls the test makes, loaded at run time as the program does.
struct Xlib {
    void* library { dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL) };
    template <typename F> F get(const char* name) { return reinterpret_cast<F>(dlsym(library, name)); }
    Display* (*openDisplay)(const char*) { get<Display* (*)(const char*)>("XOpenDisplay") };
    Window (*defaultRootWindow)(Display*) { get<Window (*)(Display*)>("XDefaultRootWindow") };
    Window (*createSimpleWindow)(Display*, Window, int, int, unsigned, unsigned, unsigned, unsigned long,
        unsigned long) { get<decltype(createSimpleWindow)>("XCreateSimpleWindow") };
    int (*destroyWindow)(Display*, Window) { get<int (*)(Display*, Window)>("XDestroyWindow") };
    int (*mapWindow)(Display*, Window) { get<int (*)(Display*, Window)>("XMapWindow") };
    Status (*sendEvent)(Display*, Window, Bool, long, XEvent*) { get<decltype(sendEvent)>("XSendEvent") };
    int (*sync)(Display*, Bool) { get<int (*)(Display*, Bool)>("XSync") };
};

enum class Request { SendEvent, MapWindow };

// Destroys a window on one connection, then makes a request about it on a
// second one, as SDL's wake-up does; returns only if the error was dropped.
[[noreturn]] void requestAboutAClosedWindow(const std::string& displayName, bool guarded, Request request)
{
    if (guarded)
        ui::ignoreEventsSentToClosedWindows();
    Xlib x;
    Display* owner = x.openDisplay(displayName.c_str());
    Display* waker = x.openDisplay(displayName.c_str());
    if (!owner || !waker)
        std::_Exit(3);
    Window window = x.createSimpleWindow(owner, x.defaultRootWindow(owner), 0, 0, 10, 10, 0, 0, 0);
    x.sync(owner, False);
    x.destroyWindow(owner, window);
    x.sync(owner, False);
    if (request == Request::SendEvent) {
        XEvent wake;
        std::memset(&wake, 0, sizeof wake);
        wake.xclient.type = ClientMessage;
        wake.xclient.window = window;
        wake.xclient.format = 32;
        x.sendEvent(waker, window, False, NoEventMask, &wake);
    } else {
        x.mapWindow(waker, window);
    }
    // The error comes back here, and Xlib's default handler exits with 1.
    x.sync(waker, False);
    std::exit(0);
}

struct Case {
    const char* what;
    bool guarded;
    Request request;
    int exitCode;
};

TEST(XErrorGuard, DropsOnlyTheErrorOfAnEventSentToAClosedWindow)
{
    testsupport::VirtualDisplay display;
    if (display.name().empty())
        GTEST_SKIP() << "Xvfb cannot be started";
    // Forked, not re-run: a re-run would start a second Xvfb that keeps the
    // death test's pipe open.
    GTEST_FLAG_SET(death_test_style, "fast");
    const Case cases[] = {
        { "a wake-up sent to a closed window, guarded", true, Request::SendEvent, 0 },
        { "the same without the guard ends the program", false, Request::SendEvent, 1 },
        { "another request about a closed window still ends it", true, Request::MapWindow, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(requestAboutAClosedWindow(display.name(), c.guarded, c.request),
            ::testing::ExitedWithCode(c.exitCode), "");
    }
}

}
