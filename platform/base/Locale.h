#pragma once

#include <string>
#include <string_view>

namespace base {

// The user's language and region, from the POSIX locale variables
// (LC_ALL, LC_MESSAGES, LANG: "en_US.UTF-8" gives "en" and "US").
// A missing part is empty; "C" and "POSIX" count as English without a region.
struct Locale {
    std::string languageCode;
    std::string regionCode;

    static Locale current();
    // Parses one locale name such as "sr_RS@latin" or "de_DE.UTF-8".
    static Locale fromName(std::string_view);
};

}
