// The Xlib error handler that lets a sent event reach a closed window.
#include "platform/ui/XErrorGuard.h"
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>
#include <atomic>
#include <mutex>

namespace ui {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

// Xlib keeps its handler per process, so the one it replaced is too.
std::atomic<ErrorHandler> replacedHandler { nullptr };

int dropSendsToClosedWindows(Display* display, XErrorEvent* error)
{
    // An event sent to a window that no longer exists reaches nobody and
    // changes nothing.
    if (error->error_code == BadWindow && error->request_code == X_SendEvent)
        return 0;
    auto replaced = replacedHandler.load();
    return replaced ? replaced(display, error) : 0;
}

}

void ignoreEventsSentToClosedWindows()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        // SDL loads the same library by the same name, so both share the
        // one handler. The library stays loaded for the process's life.
        void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return;
        auto setErrorHandler = reinterpret_cast<SetErrorHandler>(dlsym(library, "XSetErrorHandler"));
        if (!setErrorHandler)
            return;
        replacedHandler = setErrorHandler(dropSendsToClosedWindows);
    });
}

}
