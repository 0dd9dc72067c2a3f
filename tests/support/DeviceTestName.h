#pragma once

#include <cctype>
#include <string>

namespace testsupport {

// A device profile's name as a test name takes it ("ipad-pro-12.9" gives
// "ipad_pro_12_9"): GoogleTest allows letters, digits and underscores only.
inline std::string deviceTestName(std::string profile)
{
    for (auto& c : profile)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return profile;
}

}
