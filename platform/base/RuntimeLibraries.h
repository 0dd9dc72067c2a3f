// System libraries opened while the program runs, for parts it seldom uses.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// Libraries the program does not link but opens when a part first needs them
// (the web engine, printing), so that a session which never uses that part
// neither maps nor relocates them. Once opened they stay for the process.
class RuntimeLibraries {
public:
    // Opens each library by its run-time name (soname); nothing, and the
    // reason logged as what `purpose` cannot do, when one does not open.
    static std::optional<RuntimeLibraries> open(std::vector<const char*> names, std::string purpose);

    // The address of `symbol` in the first library that has it; null, and
    // logged, when none has it.
    void* find(const char* symbol) const;

private:
    RuntimeLibraries() = default;

    std::vector<void*> m_handles;
    std::string m_purpose;
};

}
