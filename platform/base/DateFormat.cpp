// Dates written as an English (United States) date formatter writes them.
#include "platform/base/DateFormat.h"

#include "platform/base/NumberFormat.h"

#include <cmath>
#include <ctime>

namespace base {

namespace {

// Indexed by tm_mon, which runs from 0 to 11.
constexpr const char* kMonths[] = { "January", "February", "March", "April", "May", "June", "July", "August", "September",
    "October", "November", "December" };

std::string offsetText(long seconds)
{
    if (seconds == 0)
        return "GMT";
    // The sign is written separately, so the division works on the magnitude: -12600 is 210
    // minutes and gives "GMT-3:30", while 3600 gives just "GMT+1".
    long minutes = std::labs(seconds) / 60;
    std::string text = format("GMT%c%ld", seconds < 0 ? '-' : '+', minutes / 60);
    if (minutes % 60)
        text += format(":%02ld", minutes % 60);
    return text;
}

}

std::string formatDate(Date date, DateStyle dateStyle, DateStyle timeStyle, std::optional<int> utcOffsetSeconds)
{
    // A plain cast rounds towards zero, so half a second before 1970 would become 0; floor gives
    // -1, the second it lies in.
    auto seconds = static_cast<std::time_t>(std::floor(date.timeIntervalSince1970()));
    std::tm fields {};
    long offset = 0;
    if (utcOffsetSeconds) {
        // Shifting the time and reading it as UTC yields the local fields for that offset without
        // touching the process's time zone.
        std::time_t shifted = seconds + *utcOffsetSeconds;
        gmtime_r(&shifted, &fields);
        offset = *utcOffsetSeconds;
    } else {
        localtime_r(&seconds, &fields);
        // Taken from the converted date, so it includes daylight saving when that applied on the
        // day.
        offset = fields.tm_gmtoff;
    }

    std::string datePart;
    switch (dateStyle) {
    case DateStyle::None:
        break;
    case DateStyle::Short:
        // tm_year counts from 1900: 2005 is 105, and the remainder prints as "05".
        datePart = format("%d/%d/%02d", fields.tm_mon + 1, fields.tm_mday, fields.tm_year % 100);
        break;
    case DateStyle::Medium:
        // The precision cuts the name to three letters, "September" to "Sep".
        datePart = format("%.3s %d, %d", kMonths[fields.tm_mon], fields.tm_mday, fields.tm_year + 1900);
        break;
    case DateStyle::Long:
        datePart = format("%s %d, %d", kMonths[fields.tm_mon], fields.tm_mday, fields.tm_year + 1900);
        break;
    }

    std::string timePart;
    // Hours 0 and 12 both show as 12, so midnight is 12 AM, noon 12 PM and hour 13 is 1 PM.
    int hour = fields.tm_hour % 12 == 0 ? 12 : fields.tm_hour % 12;
    const char* half = fields.tm_hour < 12 ? "AM" : "PM";
    switch (timeStyle) {
    case DateStyle::None:
        break;
    case DateStyle::Short:
        timePart = format("%d:%02d %s", hour, fields.tm_min, half);
        break;
    case DateStyle::Medium:
        timePart = format("%d:%02d:%02d %s", hour, fields.tm_min, fields.tm_sec, half);
        break;
    case DateStyle::Long:
        timePart = format("%d:%02d:%02d %s %s", hour, fields.tm_min, fields.tm_sec, half, offsetText(offset).c_str());
        break;
    }

    // A style of None leaves its part empty, and the joining word must then go too; with both, the
    // result reads like "Mar 5, 2024 at 3:07 PM".
    if (datePart.empty() || timePart.empty())
        return datePart + timePart;
    return datePart + " at " + timePart;
}

}
