#pragma once

#if defined(FAVREL_BUILDING)
#define FAVREL_EXPORT __attribute__((visibility("default")))
#else
#define FAVREL_EXPORT
#endif

namespace favrel {

// The library's version, also a cheap symbol that proves the program loaded it.
FAVREL_EXPORT const char* version();

}
