// Tests of locale-free ASCII text: lowercase, percent-encoding, URL schemes, lists.
#include "platform/base/AsciiText.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

// Only A to Z change. The UTF-8 bytes of "ÄÖ" lie above 127 and stay, so the result does not
// depend on a locale.
TEST(AsciiText, LowercasesAsciiLettersOnly)
{
    EXPECT_EQ(base::asciiLowercase("HTTPS+Ext-1.X"), "https+ext-1.x");
    EXPECT_EQ(base::asciiLowercase("ÄÖ Pen"), "ÄÖ pen") << "bytes beyond ASCII pass unchanged";
}

TEST(AsciiText, PercentEncodesAllButUnreservedAndTheKeptCharacters)
{
    // `kept` lists characters to leave alone besides the unreserved ones.
    struct Case {
        const char* text;
        const char* kept;
        const char* encoded;
    };
    // Encoding goes byte by byte: "ü" is two bytes in UTF-8 and becomes %C3%BC. A slash turns into
    // %2F unless it is kept.
    const Case cases[] = {
        { "a-b_c.d~", "", "a-b_c.d~" },
        { "Main St 1&format=xml/../", "", "Main%20St%201%26format%3Dxml%2F..%2F" },
        { "Zürich", "", "Z%C3%BCrich" },
        { "/home/me/My Card #2.png", "/", "/home/me/My%20Card%20%232.png" },
        { "IMG 1&x=2+y", "/:@", "IMG%201%26x%3D2%2By" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::percentEncode(c.text, c.kept), c.encoded) << c.text;
}

// A scheme starts with a letter; letters, digits, "+", "-" and "." may follow.
TEST(AsciiText, TellsURLSchemesByTheirCharacters)
{
    for (const char* scheme : { "http", "x-scheme+v1.2", "A" })
        EXPECT_TRUE(base::isURLScheme(scheme)) << scheme;
    for (const char* notScheme : { "", "1http", "+x", "ht tp", "ht/tp", "schème", "a:b" })
        EXPECT_FALSE(base::isURLScheme(notScheme)) << notScheme;
}

// Separators at the start, at the end or in a row add no piece, so ";;" gives an empty list.
TEST(AsciiText, SplitsListsLeavingOutEmptyPieces)
{
    using Pieces = std::vector<std::string_view>;
    EXPECT_EQ(base::nonEmptyPieces("/usr/bin:/bin", ':'), (Pieces { "/usr/bin", "/bin" }));
    EXPECT_EQ(base::nonEmptyPieces(":a::b:", ':'), (Pieces { "a", "b" }));
    EXPECT_EQ(base::nonEmptyPieces("one;", ';'), (Pieces { "one" }));
    EXPECT_EQ(base::nonEmptyPieces("", ';'), Pieces {});
    EXPECT_EQ(base::nonEmptyPieces(";;", ';'), Pieces {});
}

}
