#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kit {

// The parts of an absolute address that navigation decisions look at. Text
// is kept exactly as written (no case folding).
struct WebAddress {
    std::string text;
    std::string scheme;
    std::string host; // empty for addresses without an authority ("data:…", "mailto:…")

    // Null unless the text starts with a scheme ("letter, then letters,
    // digits, + - .", then ":") and holds no space or control character.
    static std::optional<WebAddress> parse(std::string_view);
};

}
