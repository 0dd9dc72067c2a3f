#pragma once

#include <string>
#include <string_view>

namespace base::keyedarchive {

// The fixed parts of the NSKeyedArchiver structure.
inline constexpr std::string_view kArchiverKey = "$archiver";
inline constexpr std::string_view kArchiverName = "NSKeyedArchiver";
inline constexpr std::string_view kVersionKey = "$version";
inline constexpr int64_t kVersion = 100000;
inline constexpr std::string_view kTopKey = "$top";
inline constexpr std::string_view kObjectsKey = "$objects";
inline constexpr std::string_view kNullObject = "$null";
inline constexpr std::string_view kClassKey = "$class";
inline constexpr std::string_view kClassNameKey = "$classname";
inline constexpr std::string_view kClassesKey = "$classes";

// A member key of an object that starts with "$" gets one more "$", so it
// can't be taken for "$class".
inline std::string escapeKey(std::string_view key)
{
    if (!key.empty() && key.front() == '$')
        return "$" + std::string(key);
    return std::string(key);
}

}
