// System libraries opened while the program runs, for parts it seldom uses.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// In a record of entry points: one function pointer per call of the X-macro
// list `CALLS`, named and typed as the call, and forEachEntry over them all
// (what RuntimeLibraries::openCalls fills them through).
#define ORNIVEL_RUNTIME_LIBRARY_ENTRIES(CALLS)                                                                \
    CALLS(ORNIVEL_RUNTIME_LIBRARY_ENTRY)                                                                      \
    template<typename Visit>                                                                                  \
    void forEachEntry(Visit&& visit)                                                                          \
    {                                                                                                         \
        CALLS(ORNIVEL_RUNTIME_LIBRARY_VISIT)                                                                  \
    }
#define ORNIVEL_RUNTIME_LIBRARY_ENTRY(name) decltype(&::name) name { nullptr };
#define ORNIVEL_RUNTIME_LIBRARY_VISIT(name) visit(name, #name);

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

    // Opens `names` and fills a record of entry points: `Calls::forEachEntry`
    // hands each of its function pointers with the symbol's name. Nothing when
    // a library or a symbol is missing.
    template<typename Calls>
    static std::optional<Calls> openCalls(std::vector<const char*> names, std::string purpose)
    {
        auto libraries = open(std::move(names), std::move(purpose));
        if (!libraries)
            return std::nullopt;
        Calls calls;
        bool complete = true;
        calls.forEachEntry([&](auto& entry, const char* symbol) {
            entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(libraries->find(symbol));
            complete = complete && entry;
        });
        if (!complete)
            return std::nullopt;
        return calls;
    }

private:
    RuntimeLibraries() = default;

    std::vector<void*> m_handles;
    std::string m_purpose;
};

}
