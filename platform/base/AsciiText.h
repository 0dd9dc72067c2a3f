#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace base {

// Text taken byte by byte as ASCII, the same under every locale: URL
// schemes, header names, device names. Other bytes pass unchanged.
std::string asciiLowercase(std::string_view);

// Percent-encodes every byte but the unreserved characters (ASCII letters,
// digits, "-", ".", "_", "~") and those in `alsoKept`: text that must stay
// one value of an address, so it can never add parameters or change the path.
std::string percentEncode(std::string_view text, std::string_view alsoKept = {});

// Whether `scheme` is a URL scheme: a letter, then letters, digits, "+",
// "-" or ".".
bool isURLScheme(std::string_view scheme);

// The pieces of a list between `separator`s, empty ones left out
// ("a::b:" gives "a" and "b"): search paths, desktop-entry lists. They
// point into `list`.
std::vector<std::string_view> nonEmptyPieces(std::string_view list, char separator);

}
