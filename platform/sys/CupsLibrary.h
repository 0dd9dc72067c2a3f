// The printing system's client library, opened when the app first prints.
#pragma once

#include "platform/base/RuntimeLibraries.h"

#include <cups/cups.h>

namespace sys {

// Every CUPS call printing makes.
#define ORNIVEL_CUPS_CALLS(call)                                                                                 \
    call(cupsGetDests2) call(cupsGetDest) call(cupsFreeDests) call(cupsAddOption) call(cupsFreeOptions)          \
    call(cupsCreateJob) call(cupsStartDocument) call(cupsWriteRequestData) call(cupsFinishDocument)              \
    call(cupsCancelJob2) call(cupsLastErrorString)

// CUPS's entry points, resolved on first use: the client library brings TLS,
// Kerberos and service discovery with it, a dozen libraries that a session
// which never prints would otherwise map and relocate at start.
struct CupsLibrary {
    ORNIVEL_RUNTIME_LIBRARY_ENTRIES(ORNIVEL_CUPS_CALLS)

    // The loaded library, opened on the first call; null, logged once, when
    // it or one of its calls is missing.
    static const CupsLibrary* shared();
};

}
