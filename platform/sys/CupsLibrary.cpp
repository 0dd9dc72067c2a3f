// Opens the CUPS client library and resolves its calls on first use.
#include "platform/sys/CupsLibrary.h"

#include "platform/base/RuntimeLibraries.h"

namespace sys {

const CupsLibrary* CupsLibrary::shared()
{
    static const auto library
        = base::RuntimeLibraries::openCalls<CupsLibrary>({ "libcups.so.2" }, "Printing is not available");
    return library ? &*library : nullptr;
}

}
