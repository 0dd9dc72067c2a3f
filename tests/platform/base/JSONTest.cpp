// Tests of strict JSON parsing and writing.
#include "platform/base/JSON.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using base::Value;

TEST(JSON, ParsesIntoValuesKeepingIntegersAndOrder)
{
    // The value of "big" is 2^64 - 1, above the largest signed 64-bit integer, so it is expected
    // as a Double, while -3 stays an Integer.
    auto parsed = base::JSON::parse(R"({"type":"PXPainting","dimensions":[1024, 768.5],"count":-3,"big":18446744073709551615,"ok":true,"none":null,"name":"Čestitka"})");
    ASSERT_TRUE(parsed.ok()) << parsed.error().localizedDescription();
    EXPECT_EQ(parsed->dictionary()->keys(), (std::vector<std::string> { "type", "dimensions", "count", "big", "ok", "none", "name" }));
    EXPECT_EQ((*parsed)["dimensions"], Value(base::Array { 1024, 768.5 }));
    EXPECT_EQ((*parsed)["count"].kind(), Value::Kind::Integer);
    EXPECT_EQ((*parsed)["big"].kind(), Value::Kind::Double);
    EXPECT_EQ((*parsed)["ok"], Value(true));
    EXPECT_TRUE((*parsed)["none"].isNull());
    // A null member keeps its key and is not dropped.
    EXPECT_TRUE(parsed->dictionary()->contains("none"));
    EXPECT_EQ((*parsed)["name"].stringValue(), "Čestitka");
}

class StrictJSON : public ::testing::TestWithParam<const char*> {};

TEST_P(StrictJSON, RejectsWhatIsNotJSON)
{
    // The view ends at the first zero byte, so a case with an embedded NUL would be cut short
    // here.
    auto parsed = base::JSON::parse(std::string_view(GetParam()));
    EXPECT_FALSE(parsed.ok());
}

// Each string becomes a test of its own. The doubled backslash hands the parser a literal \x41, an
// escape JSON does not have, and the bytes ff fe are not valid UTF-8.
INSTANTIATE_TEST_SUITE_P(Table, StrictJSON,
    ::testing::Values("", "   ", "{", "[1,]", "{\"a\":1,}", "{'a':1}", "[1] [2]", "{\"a\":1} trailing", "// c\n[1]", "[1 /* c */]",
        "{\"a\":1,\"a\":2}", "[NaN]", "[01]", "[\"\\x41\"]", "\"\xff\xfe\"", "{a:1}", "[.5]", "[1.]", "[True]"));

TEST(JSON, RejectsDeepNestingWithoutCrashing)
{
    std::string deep(100000, '[');
    EXPECT_FALSE(base::JSON::parse(deep).ok());
    // The unclosed brackets above are bad syntax anyway. This text is well formed, so only a depth
    // limit can refuse it.
    std::string balanced = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(base::JSON::parse(balanced).ok());
}

TEST(JSON, WritesInInsertionOrderAndKeepsNumberForms)
{
    // Widened to double, 0.3f would print as 0.30000001192..., so the expected 0.3 needs the
    // writer to use the shortest form of the float.
    Value value = base::Dictionary { { "type", "PXColor" }, { "h", 0.3f }, { "s", 0.1 }, { "b", 1 }, { "flag", false }, { "list", base::Array { Value(), "x\"y" } } };
    auto text = base::JSON::write(value);
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(*text, R"({"type":"PXColor","h":0.3,"s":0.1,"b":1,"flag":false,"list":[null,"x\"y"]})");
    auto sorted = base::JSON::write(value, { .sortedKeys = true });
    EXPECT_EQ(sorted->substr(0, 9), R"({"b":1,"f)");
}

TEST(JSON, RoundTripGivesTheSameValue)
{
    Value value = base::Dictionary { { "a", base::Array { 1, 2.5, "three", true, Value() } }, { "b", base::Dictionary { { "c", -1 } } } };
    // Pretty printing adds whitespace, which must not change what is read back.
    auto text = base::JSON::write(value, { .prettyPrinted = true });
    ASSERT_TRUE(text.ok());
    auto parsed = base::JSON::parse(*text);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(*parsed, value);
}

TEST(JSON, RefusesToWriteWhatJSONCannotHold)
{
    EXPECT_FALSE(base::JSON::write(std::nan("")).ok());
    // The infinity sits inside an array, so the check has to reach nested values too.
    EXPECT_FALSE(base::JSON::write(base::Array { std::numeric_limits<double>::infinity() }).ok());
    // The byte ff never occurs in UTF-8, so this string has no JSON form.
    EXPECT_FALSE(base::JSON::write(std::string("\xff")).ok());
}

}
