// Tests of the number scanner.
#include "platform/base/Scanner.h"

#include <gtest/gtest.h>

namespace {

// Runs the scanner and the free integer conversion over tables of short texts. The two report
// failure differently: a scan gives an empty optional when no number starts at its position, while
// integerValue() gives 0. A scanner keeps its position between calls and passes over its skip
// characters before each number, which lets one object read a dotted version piece by piece.
struct HexCase {
    const char* text;
    const char* skipped;
    std::optional<uint32_t> value;
};

void PrintTo(const HexCase& hex, std::ostream* out)
{
    *out << '"' << hex.text << "\" skipping \"" << hex.skipped << '"';
}

class ScanHexInt : public ::testing::TestWithParam<HexCase> {};

TEST_P(ScanHexInt, ReadsAsNSScannerDoes)
{
    base::Scanner scanner(GetParam().text, GetParam().skipped);
    EXPECT_EQ(scanner.scanHexInt(), GetParam().value);
}

// Scanning stops at the first character that is no hex digit, so "12zz" gives 0x12. Nine digits do
// not fit in 32 bits and clamp to the maximum, and "0x" without digits still yields its leading 0.
INSTANTIATE_TEST_SUITE_P(Table, ScanHexInt,
    ::testing::Values(HexCase { "#F5E8E2", "#", 0xF5E8E2 }, HexCase { "ffffff", "#", 0xFFFFFF }, HexCase { "#ff8800", "#", 0xFF8800 },
        HexCase { "0x1A", "#", 0x1A }, HexCase { "##12", "#", 0x12 }, HexCase { "12zz", "#", 0x12 },
        HexCase { "zz", "#", std::nullopt }, HexCase { "", "#", std::nullopt }, HexCase { "#", "#", std::nullopt },
        // Only the given characters are skipped: a leading space stops the scan.
        HexCase { " #FF", "#", std::nullopt }, HexCase { "1.2.3", ".", 0x1 },
        HexCase { "123456789", "", 0xFFFFFFFFu }, HexCase { "0x", "", 0 }));

TEST(Scanner, SkipsGivenCharactersBetweenScans)
{
    base::Scanner scanner("1.0.7", ".");
    EXPECT_EQ(scanner.scanInteger(), 1);
    EXPECT_EQ(scanner.scanInteger(), 0);
    EXPECT_EQ(scanner.scanInteger(), 7);
    EXPECT_TRUE(scanner.isAtEnd());
    EXPECT_EQ(scanner.scanInteger(), std::nullopt);
}

TEST(Scanner, DoublesAreDecimalOnly)
{
    EXPECT_EQ(base::Scanner("2.5e2x").scanDouble(), 250.0);
    EXPECT_EQ(base::Scanner("inf").scanDouble(), std::nullopt);
    // Reads the 0 and stops at the x; a plain strtod would return 16 here, and would accept "inf"
    // above.
    EXPECT_EQ(base::Scanner("0x10").scanDouble(), 0.0);
    EXPECT_EQ(base::Scanner("-.5").scanDouble(), -0.5);
}

struct IntegerCase {
    const char* text;
    int64_t value;
};

class IntegerValue : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerValue, LeadingSpaceSignAndDigitsElseZero)
{
    EXPECT_EQ(base::integerValue(GetParam().text), GetParam().value);
}

// The 20-digit texts exceed 64 bits and clamp to the nearest limit instead of wrapping. A result
// of 0 does not tell "0" from text without a number.
INSTANTIATE_TEST_SUITE_P(Table, IntegerValue,
    ::testing::Values(IntegerCase { "42", 42 }, IntegerCase { "  -7px", -7 }, IntegerCase { "+3", 3 }, IntegerCase { "x1", 0 },
        IntegerCase { "", 0 }, IntegerCase { "99999999999999999999", INT64_MAX }, IntegerCase { "-99999999999999999999", INT64_MIN }));

}
