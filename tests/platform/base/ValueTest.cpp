// Tests of values and ordered dictionaries.
#include "platform/base/Error.h"
#include "platform/base/Value.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using base::Value;

// Fixes how values take their kind, compare and convert, how dictionaries order their entries, and
// what text an error gives. Values are made straight from C++ literals, so the literal's type
// picks the kind. A lookup that finds nothing gives a null value, which can itself be looked into,
// and this is what lets subscripts be chained.
TEST(Value, NumbersKeepTheirKind)
{
    EXPECT_EQ(Value(1).kind(), Value::Kind::Integer);
    EXPECT_EQ(Value(int64_t(1)).kind(), Value::Kind::Integer);
    EXPECT_EQ(Value(1u).kind(), Value::Kind::Integer);
    EXPECT_EQ(Value(1.0f).kind(), Value::Kind::Float);
    EXPECT_EQ(Value(1.0).kind(), Value::Kind::Double);
    EXPECT_EQ(Value(true).kind(), Value::Kind::Bool);
    // Equal numbers of different kinds are different values, as in an archive.
    EXPECT_NE(Value(1.0f), Value(1.0));
    EXPECT_NE(Value(1), Value(true));
}

TEST(Value, NumbersConvertAsNSNumberDoes)
{
    EXPECT_EQ(Value(0.3f).doubleValue(), static_cast<double>(0.3f));
    // Fractions are cut towards zero. A number too large is held at the limit and NaN becomes 0,
    // where a bare C++ cast would be undefined.
    EXPECT_EQ(Value(2.9).integerValue(), 2);
    EXPECT_EQ(Value(-2.9).integerValue(), -2);
    EXPECT_EQ(Value(1e300).integerValue(), INT64_MAX);
    EXPECT_EQ(Value(std::nan("")).integerValue(), 0);
    EXPECT_TRUE(Value(2).boolValue());
    EXPECT_FALSE(Value(0.0).boolValue());
    // Text is not parsed as a number, nor a number turned into text: a mismatch gives the caller's
    // fallback.
    EXPECT_EQ(Value("12").integerValue(7), 7);
    EXPECT_EQ(Value(12).stringValue("none"), "none");
}

TEST(Value, NullObjectPointerIsNull)
{
    std::shared_ptr<base::Coding> none;
    EXPECT_TRUE(Value(none).isNull());
}

TEST(Dictionary, KeepsInsertionOrderAndReplacesInPlace)
{
    base::Dictionary map;
    map.set("b", 1);
    map.set("a", 2);
    map.set("c", 3);
    // Setting a key again keeps its place, so "a" stays second while its value goes from 2 to 4.
    map.set("a", 4);
    EXPECT_EQ(map.keys(), (std::vector<std::string> { "b", "a", "c" }));
    EXPECT_EQ(map["a"], Value(4));
    EXPECT_TRUE(map["missing"].isNull());
    EXPECT_TRUE(map.remove("b"));
    EXPECT_FALSE(map.remove("b"));
    EXPECT_EQ(map.keys(), (std::vector<std::string> { "a", "c" }));
}

TEST(Dictionary, EqualityIgnoresOrder)
{
    base::Dictionary first { { "x", 1 }, { "y", "two" } };
    base::Dictionary second { { "y", "two" }, { "x", 1 } };
    EXPECT_EQ(first, second);
    // 1.0 is a Double and 1 an Integer, so the dictionaries now differ although the numbers agree.
    second.set("x", 1.0);
    EXPECT_NE(first, second);
}

TEST(Value, NestedLookupThroughSubscripts)
{
    Value root = base::Dictionary { { "painting", base::Dictionary { { "uuid", "A" } } } };
    EXPECT_EQ(root["painting"]["uuid"].stringValue(), "A");
    // The second subscript is applied to the null that the first one gave.
    EXPECT_TRUE(root["painting"]["missing"]["deeper"].isNull());
    EXPECT_TRUE(Value(3)["key"].isNull());
}

TEST(Error, DescriptionFromUserInfoOrDomainAndCode)
{
    auto described = base::Error::withDescription("PXDocument", 2, "Could not read the painting.");
    EXPECT_EQ(described.localizedDescription(), "Could not read the painting.");
    base::Error bare("PXTar", 1);
    // With no description given, the text is put together from the domain and the code.
    EXPECT_EQ(bare.localizedDescription(), "The operation couldn\u2019t be completed. (PXTar error 1.)");
    EXPECT_EQ(bare.domain(), "PXTar");
    EXPECT_EQ(bare.code(), 1);
}

}
