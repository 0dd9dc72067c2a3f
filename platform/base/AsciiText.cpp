#include "platform/base/AsciiText.h"

namespace base {

namespace {

bool isAsciiAlphanumeric(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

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

}
