#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

// One line of resources/manifest.txt: what kind of picture a resource file is
// and the pixel size the screens use it at.
struct ResourceEntry {
    std::string kind;
    std::string file;  // relative to the resource folder; may hold spaces
    int width { 0 };
    int height { 0 };
};

// Reads "<kind> <file> <width> <height>" lines, skipping blanks and '#'
// comments. Throws std::runtime_error naming the line when one is malformed.
std::vector<ResourceEntry> readResourceManifest(const std::filesystem::path&);

}
