#pragma once
#include "tools/ResourceManifest.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace tools {

// The manifest's files that the resource folder does not hold, in manifest order.
std::vector<std::string> missingResources(const std::vector<ResourceEntry>&, const std::filesystem::path& folder);

// A resource name written as a literal in a lookup call of the program's
// code: pathForResource("Shaders", "json"), imageNamed("trash.png")...
struct ResourceReference {
    std::filesystem::path file;
    int line { 0 };
    std::string name;  // with ".<type>" appended when the call gives a type
};

// Every literal resource name that the lookup calls in the .cpp and .h files
// under `folders` use. Names built at run time ("front" + number) are not
// literals and are left to the manifest.
std::vector<ResourceReference> resourceReferences(const std::vector<std::filesystem::path>& folders);

// The names a lookup can find: every manifest file and every file kept in
// the source resource folder, each by its relative path, its file name and
// its file name without the extension (lookups may leave the type off).
std::set<std::string> knownResourceNames(const std::vector<ResourceEntry>&, const std::filesystem::path& sourceFolder);

// The references whose name no known resource answers.
std::vector<ResourceReference> unresolvedReferences(const std::vector<ResourceReference>&, const std::set<std::string>& known);

}
