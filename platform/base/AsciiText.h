#pragma once

#include <string>
#include <string_view>

namespace base {

// Text taken byte by byte as ASCII, the same under every locale: URL
// schemes, header names, device names. Other bytes pass unchanged.
std::string asciiLowercase(std::string_view);

// Percent-encodes every byte but the unreserved characters (ASCII letters,
// digits, "-", ".", "_", "~") and those in `alsoKept`: text that must stay
// one value of an address, so it can never add parameters or change the path.
std::string percentEncode(std::string_view text, std::string_view alsoKept = {});

}
