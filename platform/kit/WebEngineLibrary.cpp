// Opens the web engine's libraries and resolves its calls on first use.
#include "platform/kit/WebEngineLibrary.h"

#if ORNIVEL_HAS_WPE

#include "platform/base/Log.h"

#include <array>
#include <optional>

#include <dlfcn.h>

namespace kit {

namespace {

// The libraries by their run-time names, the engine first: the others are its
// dependencies, so opening them again only takes a reference.
constexpr std::array libraryNames { "libWPEWebKit-1.1.so.0", "libwpe-1.0.so.1", "libWPEBackend-fdo-1.0.so.1",
    "libwayland-server.so.0" };

std::optional<WebEngineLibrary> open()
{
    std::array<void*, libraryNames.size()> handles {};
    for (size_t i = 0; i < libraryNames.size(); ++i) {
        handles[i] = dlopen(libraryNames[i], RTLD_NOW | RTLD_LOCAL);
        if (!handles[i]) {
            const char* reason = dlerror();
            base::log("The web engine could not start: " + std::string(reason ? reason : libraryNames[i]));
            return std::nullopt;
        }
    }
    // The libraries stay open for the rest of the process: the engine's thread never ends.
    auto resolve = [&](const char* name) -> void* {
        for (void* handle : handles)
            if (void* address = dlsym(handle, name))
                return address;
        return nullptr;
    };
    WebEngineLibrary library;
    bool complete = true;
#define ORNIVEL_WEB_ENGINE_RESOLVE(name)                                                                       \
    library.name = reinterpret_cast<decltype(library.name)>(resolve(#name));                                   \
    if (!library.name) {                                                                                       \
        base::log("The web engine could not start: its libraries lack " #name);                               \
        complete = false;                                                                                      \
    }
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
