#pragma once

#include <vector>
#include <string>
#include <string_view>

namespace base {

// Writes one console line to stdout. Console lines are part of the program's
// observable behaviour, so tests can capture them with LogCapture.
void log(std::string_view line);

// While alive, every base::log line is appended to `lines()` as well as printed.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(std::string_view text) const;
};

}
