#include "platform/base/AsciiText.h"

#include <gtest/gtest.h>

namespace {

TEST(AsciiText, LowercasesAsciiLettersOnly)
{
    EXPECT_EQ(base::asciiLowercase("HTTPS+Ext-1.X"), "https+ext-1.x");
    EXPECT_EQ(base::asciiLowercase("ÄÖ Pen"), "ÄÖ pen") << "bytes beyond ASCII pass unchanged";
}

TEST(AsciiText, PercentEncodesAllButUnreservedAndTheKeptCharacters)
{
    struct Case {
        const char* text;
        const char* kept;
        const char* encoded;
    };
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

}
