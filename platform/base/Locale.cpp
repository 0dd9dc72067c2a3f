// The user's language and region from the POSIX locale variables.
#include "platform/base/Locale.h"

#include <cstdlib>

namespace base {

// Cuts a locale name at its first '.' or '@', then splits what is left at the first '_' or '-';
// current() passes it the first variable that is set and not empty.
Locale Locale::fromName(std::string_view name)
{
    auto end = name.find_first_of(".@");
    if (end != std::string_view::npos)
        name = name.substr(0, end);
    if (name.empty() || name == "C" || name == "POSIX")
        return { "en", "" };
    auto separator = name.find_first_of("_-");
    if (separator == std::string_view::npos)
        return { std::string(name), "" };
    return { std::string(name.substr(0, separator)), std::string(name.substr(separator + 1)) };
}

Locale Locale::current()
{
    // The order is the precedence: LC_ALL overrides the other two.
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return fromName(value);
    }
    return fromName("C");
}

}
