// Tests of UTF-16 to UTF-8 offset mapping.
#include "platform/gfx/TextLayoutOffsetMap.h"

#include <gtest/gtest.h>

#include <vector>

using namespace gfx;

namespace {

// One row of the table. The list of byte offsets is one longer than the UTF-16 text, because the
// end counts as an offset too.
struct OffsetCase {
    const char* label;
    std::u16string text;
    std::string utf8;
    std::vector<size_t> byteOffsets;  // for every UTF-16 offset 0 … length
};

// GoogleTest prints a parameter through this operator, so a failure shows the label.
std::ostream& operator<<(std::ostream& out, const OffsetCase& c) { return out << c.label; }

class TextOffsets : public ::testing::TestWithParam<OffsetCase> {};

}

TEST_P(TextOffsets, MapUtf16OffsetsToCharacterBoundariesInUtf8)
{
    auto& c = GetParam();
    TextLayoutOffsetMap map(c.text);
    EXPECT_EQ(map.utf8(), c.utf8);
    ASSERT_EQ(map.utf16Length(), c.text.size());
    for (size_t i = 0; i <= c.text.size(); ++i)
        EXPECT_EQ(map.byteOffset(i), c.byteOffsets[i]) << "UTF-16 offset " << i;
    // An offset past the end is clamped to the length of the UTF-8 text.
    EXPECT_EQ(map.byteOffset(c.text.size() + 5), c.utf8.size());
    // Back from bytes: every byte of a character gives the character's first unit.
    for (size_t i = 0; i < c.text.size(); ++i) {
        // Finds the unit where the character starts by walking back over equal byte offsets. In
        // "a😀b" the offsets are 0, 1, 1, 5, 6: unit 2 shares byte 1 with unit 1, so byte 1 must
        // map back to 1.
        size_t first = i;
        while (first > 0 && c.byteOffsets[first - 1] == c.byteOffsets[i])
            --first;
        EXPECT_EQ(map.utf16Offset(c.byteOffsets[i]), first) << "byte " << c.byteOffsets[i];
    }
    EXPECT_EQ(map.utf16Offset(c.utf8.size()), c.text.size());
}

// The cases are named by index because the labels hold spaces and punctuation, which test names do
// not allow.
INSTANTIATE_TEST_SUITE_P(Table, TextOffsets, ::testing::Values(
    OffsetCase { "ascii", u"abc", "abc", { 0, 1, 2, 3 } },
    OffsetCase { "precomposed accent", u"d\u00e9j\u00e0", "d\xc3\xa9j\xc3\xa0", { 0, 1, 3, 4, 6 } },
    OffsetCase { "combining mark", u"e\u0301x", "e\xcc\x81x", { 0, 1, 3, 4 } },
    OffsetCase { "emoji: both surrogates map to its first byte", u"a\U0001F600b", "a\xf0\x9f\x98\x80" "b", { 0, 1, 1, 5, 6 } },
    OffsetCase { "flag of two regional indicators", u"\U0001F1EB\U0001F1F7", "\xf0\x9f\x87\xab\xf0\x9f\x87\xb7", { 0, 0, 4, 4, 8 } },
    OffsetCase { "unpaired surrogates become U+FFFD", std::u16string { u'a', char16_t(0xD800), u'b', char16_t(0xDC00) },
        "a\xef\xbf\xbd" "b\xef\xbf\xbd", { 0, 1, 4, 5, 8 } },
    OffsetCase { "euro sign", u"\u20ac1", "\xe2\x82\xac" "1", { 0, 3, 4 } }),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(TextOffsets, Utf8ToUtf16ReplacesMalformedBytes)
{
    EXPECT_EQ(utf16FromUtf8("a\xf0\x9f\x98\x80"), u"a\U0001F600");
    EXPECT_EQ(utf16FromUtf8("\xff"), u"\uFFFD");
    // A three-byte sequence cut after two bytes gives one replacement character per byte, not one
    // for the whole.
    EXPECT_EQ(utf16FromUtf8("x\xe2\x82"), u"x\uFFFD\uFFFD");
    EXPECT_EQ(utf16FromUtf8("\xc0\xaf"), u"\uFFFD\uFFFD");  // overlong "/"
    EXPECT_EQ(utf16FromUtf8("\xed\xa0\x80"), u"\uFFFD\uFFFD\uFFFD");  // encoded surrogate
    // The way back, with characters of one, two and four bytes.
    EXPECT_EQ(utf8FromUtf16(u"d\u00e9j\u00e0 \U0001F600"), "d\xc3\xa9j\xc3\xa0 \xf0\x9f\x98\x80");
}
