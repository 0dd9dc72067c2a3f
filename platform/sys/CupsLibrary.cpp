// Opens the CUPS client library and resolves its calls on first use.
#include "platform/sys/CupsLibrary.h"

#include "platform/base/RuntimeLibraries.h"

#include <optional>

namespace sys {

namespace {

std::optional<CupsLibrary> open()
{
    auto libraries = base::RuntimeLibraries::open({ "libcups.so.2" }, "Printing is not available");
    if (!libraries)
        return std::nullopt;
    CupsLibrary library;
    bool complete = true;
#define ORNIVEL_CUPS_RESOLVE(name)                                                                             \
    library.name = reinterpret_cast<decltype(library.name)>(libraries->find(#name));                          \
    complete = complete && library.name;
    ORNIVEL_CUPS_CALLS(ORNIVEL_CUPS_RESOLVE)
#undef ORNIVEL_CUPS_RESOLVE
    if (!complete)
        return std::nullopt;
    return library;
}

}

const CupsLibrary* CupsLibrary::shared()
{
    static const std::optional<CupsLibrary> library = open();
    return library ? &*library : nullptr;
}

}
