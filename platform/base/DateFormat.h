#pragma once

#include "platform/base/Date.h"

#include <optional>
#include <string>

namespace base {

enum class DateStyle {
    None,
    Short,
    Medium,
    Long,
};

// A date as an English (United States) date formatter writes it:
// Short "12/14/26" / "9:05 AM", Medium "Dec 14, 2026" / "9:05:12 AM",
// Long "December 14, 2026" / "9:05:12 AM GMT+1"; date and time joined by " at ".
// The local time zone is used unless an offset from UTC is given.
std::string formatDate(Date, DateStyle dateStyle, DateStyle timeStyle, std::optional<int> utcOffsetSeconds = std::nullopt);

}
