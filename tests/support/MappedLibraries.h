#pragma once

// Whether a library is mapped into this test process, for tests of parts
// that open their libraries only when first used. Header only.

#include <fstream>
#include <string>
#include <string_view>

namespace testsupport {

// True when a mapping's file name contains `name` (e.g. "libcups.so").
inline bool libraryMapped(std::string_view name)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(name) != std::string::npos)
            return true;
    return false;
}

}
