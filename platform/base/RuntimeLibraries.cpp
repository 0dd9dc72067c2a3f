// Opens system libraries at run time and finds their calls.
#include "platform/base/RuntimeLibraries.h"

#include "platform/base/Log.h"

#include <dlfcn.h>

namespace base {

// Loads a set of shared libraries, all or none, and keeps their handles in the order of the names.
// find() searches in that order, so an earlier library wins when two have the same symbol.
std::optional<RuntimeLibraries> RuntimeLibraries::open(std::vector<const char*> names, std::string purpose)
{
    RuntimeLibraries libraries;
    libraries.m_purpose = std::move(purpose);
    for (const char* name : names) {
        void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            // dlerror() forgets its message once it has returned it, so one call is kept and
            // tested.
            const char* reason = dlerror();
            log(libraries.m_purpose + ": " + (reason ? reason : std::string(name) + " did not load"));
            return std::nullopt;
        }
        libraries.m_handles.push_back(handle);
    }
    return libraries;
}

void* RuntimeLibraries::find(const char* symbol) const
{
    for (void* handle : m_handles)
        if (void* address = dlsym(handle, symbol))
            return address;
    log(m_purpose + ": its libraries lack " + symbol);
    return nullptr;
}

}
