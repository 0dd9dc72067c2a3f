// Tests of binary and XML property lists.
#include "platform/base/BinaryPlist.h"
#include "platform/base/PropertyList.h"

#include <gtest/gtest.h>

namespace {

using base::Value;

// Round-trips one mixed value through the binary and XML writers, then feeds hand-built bytes to
// the binary reader and expects an error for each. The round trips compare the parsed result with
// a fresh sample(), so that function must give equal content on each call. The malformed cases
// wrap a few object bytes with withTrailer() and match a fragment of the error text, which ties a
// failure to the check that should have caught it. The last test does the same with a generated
// graph that is well-formed but grows exponentially.
Value sample()
{
    // The order of entries matters, because the binary test compares key order. "alpha" is a float
    // and "hue" a double so that a reader which widens every real would be noticed.
    return base::Dictionary {
        { "isStartedEditing", true },
        { "projectNameString", "Moja kartica ✓" },
        { "brush", 3 },
        { "negative", -40 },
        { "alpha", 0.3f },
        { "hue", 0.5 },
        { "blob", base::Data { 0, 1, 2, 3 } },
        { "when", base::Date::fromTimeIntervalSinceReferenceDate(1000.5) },
        { "list", base::Array { 1, "two", base::Array {} } },
    };
}

TEST(PropertyList, BinaryRoundTripKeepsKindsAndOrder)
{
    auto data = base::PropertyList::serialize(sample());
    ASSERT_TRUE(data.ok());
    auto parsed = base::PropertyList::parse(*data);
    ASSERT_TRUE(parsed.ok()) << parsed.error().localizedDescription();
    EXPECT_EQ(*parsed, sample());
    EXPECT_EQ((*parsed)["alpha"].kind(), Value::Kind::Float);
    EXPECT_EQ((*parsed)["hue"].kind(), Value::Kind::Double);
    auto expected = sample();
    // Key order gets its own assertion, so the test does not depend on whether Value equality
    // looks at order.
    EXPECT_EQ(parsed->dictionary()->keys(), expected.dictionary()->keys());
}

TEST(PropertyList, XmlRoundTripThroughLibplist)
{
    auto data = base::PropertyList::serialize(sample(), base::PropertyList::Format::XML);
    ASSERT_TRUE(data.ok());
    std::string text(data->begin(), data->end());
    EXPECT_NE(text.find("<key>projectNameString</key>"), std::string::npos);
    // parse() is given no format here or in the binary test, so it has to tell the two apart from
    // the bytes.
    auto parsed = base::PropertyList::parse(*data);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ((*parsed)["projectNameString"], Value("Moja kartica ✓"));
    EXPECT_EQ((*parsed)["negative"].integerValue(), -40);
    EXPECT_EQ((*parsed)["list"], sample()["list"]);
    // XML has one kind of real.
    EXPECT_DOUBLE_EQ((*parsed)["alpha"].doubleValue(), static_cast<double>(0.3f));
}

TEST(PropertyList, NullAndObjectsCannotBeWritten)
{
    EXPECT_FALSE(base::PropertyList::serialize(Value()).ok());
    // A null nested in a container must fail the whole write, not be dropped or leave a shorter
    // array.
    EXPECT_FALSE(base::PropertyList::serialize(base::Array { Value() }).ok());
}

// Lengths run from 0 to 299, so they cover counts that fit in the marker byte (up to 14) and
// counts that need a separate integer, of one byte or more. The 300 different strings and their
// array also make more than 256 objects, too many for one-byte references.
TEST(BinaryPlist, LongCollectionsAndStringsUseExtendedCounts)
{
    base::Array items;
    for (int i = 0; i < 300; ++i)
        items.push_back(std::string(static_cast<size_t>(i), 'x'));
    auto data = base::PropertyList::serialize(items);
    ASSERT_TRUE(data.ok());
    auto parsed = base::PropertyList::parse(*data);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(*parsed, Value(items));
}

struct BadPlist {
    // Becomes the suffix of the test name, so it must be unique in the table and made of
    // characters GoogleTest accepts there.
    const char* name;
    base::Data bytes;
    // A fragment of the expected message, not the whole text.
    const char* reason;
};

void PrintTo(const BadPlist& bad, std::ostream* out)
{
    *out << bad.name;
}

// Builds header, objects and a 32-byte trailer: 6 zero bytes, 2 size bytes and three 8-byte
// numbers. The caller appends the offset table to the objects itself, and nothing is checked, so
// inconsistent numbers reach the reader unchanged. Offsets count from the start of the file, so
// the first object is at 8.
base::Data withTrailer(base::Data objects, uint8_t offsetSize, uint8_t refSize, uint64_t count, uint64_t top, uint64_t table)
{
    base::Data out { 'b', 'p', 'l', 'i', 's', 't', '0', '0' };
    out.insert(out.end(), objects.begin(), objects.end());
    for (int i = 0; i < 6; ++i)
        out.push_back(0);
    out.push_back(offsetSize);
    out.push_back(refSize);
    for (uint64_t value : { count, top, table }) {
        // Most significant byte first, whatever the byte order of the host.
        for (int i = 7; i >= 0; --i)
            out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    return out;
}

class MalformedBinaryPlist : public ::testing::TestWithParam<BadPlist> {};

TEST_P(MalformedBinaryPlist, IsAnError)
{
    auto parsed = base::BinaryPlist::read(GetParam().bytes);
    ASSERT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error().localizedDescription().find(GetParam().reason), std::string::npos)
        << parsed.error().localizedDescription();
}

// In most rows the last listed byte is the one-entry offset table. For the self-containing array
// the table is at 10: 8 header bytes plus the 2 bytes of the array. Each row should break one rule
// and keep the other numbers consistent, or an earlier check would answer with a different reason.
INSTANTIATE_TEST_SUITE_P(Table, MalformedBinaryPlist,
    ::testing::Values(BadPlist { "Empty", {}, "not a binary" }, BadPlist { "HeaderOnly", { 'b', 'p', 'l', 'i', 's', 't', '0', '0' }, "not a binary" },
        // An array (offset 8) whose single member is itself.
        BadPlist { "SelfContainingArray", withTrailer({ 0xA1, 0x00, 8 }, 1, 1, 1, 0, 10), "reference cycle" },
        BadPlist { "ReferenceOutOfRange", withTrailer({ 0xA1, 0x05, 8 }, 1, 1, 1, 0, 10), "reference out of range" },
        BadPlist { "TopOutOfRange", withTrailer({ 0x09, 8 }, 1, 1, 1, 4, 9), "bad trailer" },
        BadPlist { "OffsetIntoTrailer", withTrailer({ 0x09, 200 }, 1, 1, 1, 0, 9), "object offset out of range" },
        BadPlist { "BadOffsetSize", withTrailer({ 0x09, 8 }, 3, 1, 1, 0, 9), "bad trailer sizes" },
        BadPlist { "HugeObjectCount", withTrailer({ 0x09, 8 }, 1, 1, uint64_t(1) << 62, 0, 9), "offset table runs past" },
        BadPlist { "StringRunsPastTheEnd", withTrailer({ 0x5F, 0x13, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 8 }, 1, 1, 1, 0, 18), "truncated string" },
        BadPlist { "UnpairedSurrogate", withTrailer({ 0x61, 0xD8, 0x00, 8 }, 1, 1, 1, 0, 11), "bad UTF-16" },
        BadPlist { "DictionaryKeyNotAString", withTrailer({ 0xD1, 0x01, 0x01, 0x09, 8, 11 }, 1, 1, 2, 0, 12), "key is not a string" },
        BadPlist { "UnknownMarker", withTrailer({ 0x7A, 8 }, 1, 1, 1, 0, 9), "unknown object type" }),
    [](const auto& info) { return std::string(info.param.name); });

// No array contains itself, so a cycle check alone would let this through; the reader has to limit
// how many objects it expands.
TEST(BinaryPlist, SharedSubtreesCannotExplode)
{
    // 40 arrays, each holding the next one twice: 2^40 nodes when expanded.
    base::Data objects;
    std::vector<uint64_t> offsets;
    for (int i = 0; i < 40; ++i) {
        offsets.push_back(8 + objects.size());
        objects.push_back(0xA2);
        // Object i refers to object i + 1, and the last array refers to the scalar appended after
        // the loop.
        objects.push_back(static_cast<uint8_t>(i + 1));
        objects.push_back(static_cast<uint8_t>(i + 1));
    }
    offsets.push_back(8 + objects.size());
    objects.push_back(0x09);
    // 40 arrays of 3 bytes put the scalar at 8 + 120 = 128 and the table at 129. The largest
    // offset is 128, so one byte per entry is enough; a much longer chain would need a larger
    // offset size.
    uint64_t table = 8 + objects.size();
    for (auto offset : offsets)
        objects.push_back(static_cast<uint8_t>(offset));
    auto parsed = base::BinaryPlist::read(withTrailer(objects, 1, 1, offsets.size(), 0, table));
    ASSERT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error().localizedDescription().find("too many objects"), std::string::npos);
}

}
