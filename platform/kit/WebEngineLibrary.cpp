// Opens the web engine's libraries and resolves its calls on first use.
#include "platform/kit/WebEngineLibrary.h"

#if ORNIVEL_HAS_WPE

#include "platform/base/RuntimeLibraries.h"

namespace kit {

const WebEngineLibrary* WebEngineLibrary::shared()
{
    // The engine first: the others are its dependencies, so opening them again only takes a reference.
    static const auto library = base::RuntimeLibraries::openCalls<WebEngineLibrary>(
        { "libWPEWebKit-1.1.so.0", "libwpe-1.0.so.1", "libWPEBackend-fdo-1.0.so.1", "libwayland-server.so.0" },
        "The web engine could not start");
    return library ? &*library : nullptr;
}

}

#endif
