// ASCII text the same under every locale: lowercase, letters, URL schemes, percent-encoding, separated lists.
#include "platform/base/AsciiText.h"

#include <algorithm>

namespace base {

namespace {

// Takes an unsigned char so that bytes from 0x80 up compare above 'z' and are refused, whatever
// the sign of plain char.
bool isAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool isAsciiAlphanumeric(unsigned char c) { return isAsciiLetter(c) || (c >= '0' && c <= '9'); }

}

std::string asciiLowercase(std::string_view text)
{
    std::string result(text);
    for (auto& c : result)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return result;
}

std::string percentEncode(std::string_view text, std::string_view alsoKept)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    static constexpr std::string_view unreserved = "-._~";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so the shift below gives an index from 0 to 15. A space (0x20) becomes "%20", and
    // a two-byte UTF-8 character becomes two such groups.
    for (unsigned char c : text) {
        if (isAsciiAlphanumeric(c) || unreserved.find(char(c)) != std::string_view::npos
            || alsoKept.find(char(c)) != std::string_view::npos) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool isURLScheme(std::string_view scheme)
{
    // The first character has the stricter rule: "a1" passes, "1a" doesn't.
    if (scheme.empty() || !isAsciiLetter(static_cast<unsigned char>(scheme[0])))
        return false;
    for (unsigned char c : scheme)
        if (!isAsciiAlphanumeric(c) && c != '+' && c != '-' && c != '.')
            return false;
    return true;
}

std::vector<std::string_view> nonEmptyPieces(std::string_view list, char separator)
{
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start <= list.size()) {
        // Without a further separator, find() gives npos and the piece ends with the list. For
        // "a::b:" start goes 0, 2, 3, 5 and then 6, past the size of 5, which ends the loop.
        size_t end = std::min(list.find(separator, start), list.size());
        if (end > start)
            pieces.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

}
