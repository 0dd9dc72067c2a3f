// Tests of number formatting.
#include "platform/base/NumberFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberFormat, PrintfIntoAString)
{
    EXPECT_EQ(base::format("%d px", 12), "12 px");
    EXPECT_EQ(base::format("#%06x", 0xff00), "#00ff00");
    EXPECT_EQ(base::format("%06o", 0644), "000644");
    // A result of 500 characters shows that long output is not cut to a small fixed buffer.
    EXPECT_EQ(base::format("%s", std::string(500, 'a').c_str()).size(), 500u);
    EXPECT_EQ(base::formatG(0.5), "0.5");
    EXPECT_EQ(base::formatG(1e-7), "1e-07");
}

struct DecimalCase {
    double value;
    int digits;
    const char* text;
};

class FormatDecimal : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(FormatDecimal, RoundsHalfToEvenAndDropsTrailingZeros)
{
    EXPECT_EQ(base::formatDecimal(GetParam().value, GetParam().digits), GetParam().text);
}

// 0.125 and 2.5 lie exactly halfway and go to the even neighbours 0.12 and 2, while 3.5 goes up to
// 4. For -0.001 the rounded result is zero, and the minus sign must go as well.
INSTANTIATE_TEST_SUITE_P(Table, FormatDecimal,
    ::testing::Values(DecimalCase { 0.125, 2, "0.12" }, DecimalCase { 0.135, 2, "0.14" }, DecimalCase { 2.5, 0, "2" },
        DecimalCase { 3.5, 0, "4" }, DecimalCase { 1.0, 2, "1" }, DecimalCase { 0.5, 2, "0.5" }, DecimalCase { -0.001, 2, "0" },
        DecimalCase { 12.3456, 2, "12.35" }));

TEST(NumberFormat, SignedIntegers)
{
    EXPECT_EQ(base::formatSigned(12), "+12");
    EXPECT_EQ(base::formatSigned(-3), "-3");
    // Zero carries no sign, unlike printf's "%+d", which would give "+0".
    EXPECT_EQ(base::formatSigned(0), "0");
}

}
