// Opens the web engine's libraries and resolves its calls on first use.
#include "platform/kit/WebEngineLibrary.h"

#if ORNIVEL_HAS_WPE

#include "platform/base/RuntimeLibraries.h"

namespace kit {

namespace {

std::optional<WebEngineLibrary> open()
{
    // The engine first: the others are its dependencies, so opening them again only takes a reference.
    auto libraries = base::RuntimeLibraries::open(
        { "libWPEWebKit-1.1.so.0", "libwpe-1.0.so.1", "libWPEBackend-fdo-1.0.so.1", "libwayland-server.so.0" },
        "The web engine could not start");
    if (!libraries)
        return std::nullopt;
    WebEngineLibrary library;
    bool complete = true;
#define ORNIVEL_WEB_ENGINE_RESOLVE(name)                                                                       \
    library.name = reinterpret_cast<decltype(library.name)>(libraries->find(#name));                          \
    complete = complete && library.name;
    ORNIVEL_WEB_ENGINE_CALLS(ORNIVEL_WEB_ENGINE_RESOLVE)
#undef ORNIVEL_WEB_ENGINE_RESOLVE
    if (!complete)
        return std::nullopt;
    return library;
}

}

const WebEngineLibrary* WebEngineLibrary::shared()
{
    static const std::optional<WebEngineLibrary> library = open();
    return library ? &*library : nullptr;
}

}

#endif
