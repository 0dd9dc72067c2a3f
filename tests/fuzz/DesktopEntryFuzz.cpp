// Feeds arbitrary text to the reader of desktop entries and mimeapps.list,
// and reads the lists of ids and types out of it as the URL handler lookup does.
#include "platform/base/AsciiText.h"
#include "platform/base/IniFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    auto groups = base::parseIniText(text);
    size_t pieces = 0;
    for (auto& [name, group] : groups) {
        if (name.empty())
            std::abort();
        for (auto& [key, value] : group) {
            (void)base::asciiLowercase(key);
            for (auto piece : base::nonEmptyPieces(value, ';'))
                pieces += piece.empty() ? 0 : 1;
        }
    }
    if (pieces > size)
        std::abort();
    return 0;
}
