// The parts of an absolute web address that navigation decisions look at.
#include "platform/kit/WebAddress.h"

#include "platform/base/AsciiText.h"

namespace kit {

std::optional<WebAddress> WebAddress::parse(std::string_view text)
{
    // Bytes are read as unsigned so that non-ASCII ones, 0x80 and up, pass instead of comparing as
    // negative.
    for (unsigned char c : text)
        if (c <= ' ' || c == 0x7f)
            return std::nullopt;
    auto colon = text.find(':');
    if (colon == std::string_view::npos || !base::isURLScheme(text.substr(0, colon)))
        return std::nullopt;
    WebAddress address { std::string(text), std::string(text.substr(0, colon)), {} };
    std::string_view rest = text.substr(colon + 1);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        auto end = rest.find_first_of("/?#");
        std::string_view authority = rest.substr(0, end);
        if (auto at = authority.rfind('@'); at != std::string_view::npos)
            authority.remove_prefix(at + 1);
        // Colons inside brackets belong to an IPv6 host and mark no port: "[::1]:8080" gives
        // "[::1]".
        if (authority.starts_with('[')) {
            auto close = authority.find(']');
            authority = close == std::string_view::npos ? authority : authority.substr(0, close + 1);
        } else if (auto port = authority.find(':'); port != std::string_view::npos) {
            authority = authority.substr(0, port);
        }
        address.host = std::string(authority);
    }
    return address;
}

}
