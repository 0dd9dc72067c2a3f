#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// The temporary folder this test process uses as ORNIVEL_HOME (and as every
// XDG folder), removed when the process ends.
const std::filesystem::path& homeDirectory();

// Where a test keeps an image or file for people to look at after the run.
std::filesystem::path artifactPath(const std::string& fileName);

}
