#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace base {

// UTF-8 to UTF-16; malformed sequences become U+FFFD.
std::u16string utf8ToUtf16(std::string_view);
// UTF-16 to UTF-8; none when a surrogate is unpaired.
std::optional<std::string> utf16ToUtf8(std::u16string_view);
bool isValidUtf8(std::string_view);

}
