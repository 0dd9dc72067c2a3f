// Tests of UUID text and bytes.
#include "platform/base/UUID.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Upper-case hexadecimal in groups of 8-4-4-4-12, version 4, RFC 4122 variant.
bool isVersion4Text(const std::string& text)
{
    // Comes first because the fixed positions 14 and 19 are read below.
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        bool hex = (text[i] >= '0' && text[i] <= '9') || (text[i] >= 'A' && text[i] <= 'F');
        // The four dash positions must hold a dash and the other 32 a digit or an upper-case
        // letter from A to F.
        if (dash ? text[i] != '-' : !hex)
            return false;
    }
    // Position 14 opens the third group and holds the version; position 19 opens the fourth, where
    // the variant's top bits 10 allow 8, 9, A or B.
    return text[14] == '4' && std::string_view("89AB").find(text[19]) != std::string_view::npos;
}

TEST(UUID, TextIsUpperCase8_4_4_4_12)
{
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        auto text = base::UUID().uuidString();
        EXPECT_TRUE(isVersion4Text(text)) << text;
        seen.insert(text);
    }
    // Duplicates collapse in the set, so 100 entries mean 100 different values.
    EXPECT_EQ(seen.size(), 100u);
}

TEST(UUID, TextAndBytesRoundTrip)
{
    base::UUID original;
    auto parsed = base::UUID::fromString(original.uuidString());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, original);
    // Parsing accepts lower case, but the text written back is upper case.
    auto lower = base::UUID::fromString("0123abcd-ef01-4abc-8def-0123456789ab");
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->uuidString(), "0123ABCD-EF01-4ABC-8DEF-0123456789AB");
    // Bytes follow the order of the text: the first pair "01" is byte 0 and the last pair "AB" is
    // byte 15.
    EXPECT_EQ(lower->bytes()[0], 0x01);
    EXPECT_EQ(lower->bytes()[15], 0xAB);
}

class MalformedUUID : public ::testing::TestWithParam<const char*> {};

TEST_P(MalformedUUID, DoesNotParse)
{
    EXPECT_FALSE(base::UUID::fromString(GetParam()));
}

// After the empty and unrelated texts come one digit too few, one too many, an X in place of the
// first dash, and a G as the last digit.
INSTANTIATE_TEST_SUITE_P(Table, MalformedUUID,
    ::testing::Values("", "backup", "0123ABCD-EF01-4ABC-8DEF-0123456789A", "0123ABCD-EF01-4ABC-8DEF-0123456789ABC",
        "0123ABCDXEF01-4ABC-8DEF-0123456789AB", "0123ABCD-EF01-4ABC-8DEF-0123456789AG"));

}
