// Fails the build when a file the resource manifest names is missing from
// the resource folder: resource_check <manifest> <resource folder>.
#include "tools/ResourceCheck.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: resource_check <manifest> <resource folder>\n";
        return 2;
    }
    try {
        const auto missing = tools::missingResources(tools::readResourceManifest(argv[1]), argv[2]);
        if (missing.empty())
            return 0;
        std::cerr << "resources named by the program but missing:\n";
        for (const auto& file : missing)
            std::cerr << "  " << file << "\n";
    } catch (const std::exception& error) {
        std::cerr << "resource_check: " << error.what() << "\n";
    }
    return 1;
}
