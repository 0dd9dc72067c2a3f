// Tests of date formatting and locale names.
#include "platform/base/DateFormat.h"
#include "platform/base/Locale.h"

#include <gtest/gtest.h>

namespace {

// 2026-12-14 09:05:07 UTC.
constexpr auto kMorning = base::Date::fromTimeIntervalSince1970(1797239107);

// The last argument is the offset from UTC in seconds. Twelve hours turn 9:05 AM into 9:05 PM, and
// minus ten hours lead to 11:05 PM of the day before. The long time style leaves in the seconds
// and adds the zone, GMT+1 for 3600.
TEST(DateFormat, MediumDateAndTime)
{
    EXPECT_EQ(base::formatDate(kMorning, base::DateStyle::Medium, base::DateStyle::Medium, 0), "Dec 14, 2026 at 9:05:07 AM");
    EXPECT_EQ(base::formatDate(kMorning, base::DateStyle::Medium, base::DateStyle::Medium, 12 * 3600), "Dec 14, 2026 at 9:05:07 PM");
    EXPECT_EQ(base::formatDate(kMorning, base::DateStyle::Short, base::DateStyle::None, 0), "12/14/26");
    EXPECT_EQ(base::formatDate(kMorning, base::DateStyle::None, base::DateStyle::Short, -10 * 3600), "11:05 PM");
    EXPECT_EQ(base::formatDate(kMorning, base::DateStyle::Long, base::DateStyle::Long, 3600), "December 14, 2026 at 10:05:07 AM GMT+1");
}

struct LocaleCase {
    const char* name;
    const char* language;
    const char* region;
};

class LocaleName : public ::testing::TestWithParam<LocaleCase> {};

// The encoding after the dot and the modifier after "@" are dropped. "C", "POSIX" and an empty
// name all fall back to English without a region.
TEST_P(LocaleName, SplitsLanguageAndRegion)
{
    auto locale = base::Locale::fromName(GetParam().name);
    EXPECT_EQ(locale.languageCode, GetParam().language);
    EXPECT_EQ(locale.regionCode, GetParam().region);
}

INSTANTIATE_TEST_SUITE_P(Table, LocaleName,
    ::testing::Values(LocaleCase { "en_US.UTF-8", "en", "US" }, LocaleCase { "en_GB", "en", "GB" }, LocaleCase { "sr_RS@latin", "sr", "RS" },
        LocaleCase { "de", "de", "" }, LocaleCase { "C", "en", "" }, LocaleCase { "POSIX", "en", "" }, LocaleCase { "", "en", "" }));

}
