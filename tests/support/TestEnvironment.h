#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// Makes a temporary folder this process uses as ORNIVEL_HOME (and as every XDG
// folder), inside the home of the test process that started this one if any.
void prepareHome();

// The temporary folder this test process uses as ORNIVEL_HOME (and as every
// XDG folder), removed when the process ends.
const std::filesystem::path& homeDirectory();

// Where a test keeps an image or file for people to look at after the run.
std::filesystem::path artifactPath(const std::string& fileName);

// True when AddressSanitizer checks this build: it writes shadow memory for
// every block allocated and freed, so what a test counts of the process's own
// memory (pages touched) includes the sanitizer's writes.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif

}
