// Tests of vCard text and its QR codes.
#include "templates/VCard.h"
#include "wizard/VCardQRCode.h"
#include "tests/wizard/QRDecoding.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace ornivel;

namespace {

// Checks the vCard text against literal strings, then checks that a scanner reads the same text
// back from both kinds of QR picture. The table feeds a set of fields to vCardText and compares
// the whole result, so a change in line order, escaping or charset marking fails. The two QR tests
// build their text with vCardText too and expect decodeQR to return exactly that, which leaves the
// line format to the table.
struct VCardCase {
    const char* label;
    VCardFields fields;
    const char* text;
};

class VCardTextTable : public ::testing::TestWithParam<VCardCase> {};

TEST_P(VCardTextTable, BuildsTheLinesInTheirFixedOrder)
{
    EXPECT_EQ(vCardText(GetParam().fields), GetParam().text);
}

// An absent field and an empty one differ only for the name: absent takes the placeholder, empty
// keeps a bare "N:" line, while the other fields lose their line when empty. "\r\n" counts as one
// break, so "Ada\r\nByron" gives a single space. The label becomes part of the test's name, so it
// must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, VCardTextTable,
    ::testing::Values(
        VCardCase { "NameOnly", { .name = "Ada Byron" }, "BEGIN:VCARD\nVERSION:2.1\nN:Ada Byron\nEND:VCARD" },
        VCardCase { "EmptyNameKeepsTheLine", { .name = "" }, "BEGIN:VCARD\nVERSION:2.1\nN:\nEND:VCARD" },
        VCardCase { "AbsentNameTakesThePlaceholder", {}, "BEGIN:VCARD\nVERSION:2.1\nN:Alex Morgan\nEND:VCARD" },
        VCardCase { "EveryField",
            { .name = "Ada Byron", .company = "Engines", .title = "Analyst", .telephone = "+44 20 1234",
                .email = "ada@example.com", .url = "www.example.com", .location = "1 St James's Square" },
            "BEGIN:VCARD\nVERSION:2.1\nN:Ada Byron\nORG:Engines\nTITLE:Analyst\nTEL;WORK;VOICE:+44 20 1234\n"
            "EMAIL;WORK;INTERNET:ada@example.com\nURL:www.example.com\nADR;WORK:;;1 St James's Square\nEND:VCARD" },
        VCardCase { "EmptyOptionalsAreLeftOut", { .name = "Ada", .company = "", .location = "" },
            "BEGIN:VCARD\nVERSION:2.1\nN:Ada\nEND:VCARD" },
        VCardCase { "SemicolonsAndBackslashesAreEscapedCommasKept",
            { .name = "Ada", .company = "A;B\\C", .location = "Street 1; Floor 2, London" },
            "BEGIN:VCARD\nVERSION:2.1\nN:Ada\nORG:A\\;B\\\\C\nADR;WORK:;;Street 1\\; Floor 2, London\nEND:VCARD" },
        VCardCase { "LineBreaksBecomeSpaces", { .name = "Ada\r\nByron", .title = "a\nb" },
            "BEGIN:VCARD\nVERSION:2.1\nN:Ada Byron\nTITLE:a b\nEND:VCARD" },
        VCardCase { "NonASCIILinesCarryTheirCharset", { .name = "Zoë Ångström", .company = "Café Ørsted", .title = "Chef" },
            "BEGIN:VCARD\nVERSION:2.1\nN;CHARSET=UTF-8:Zoë Ångström\nORG;CHARSET=UTF-8:Café Ørsted\nTITLE:Chef\nEND:VCARD" }),
    [](const auto& info) { return std::string(info.param.label); });

TEST(VCardQRCode, DigitalCardCodeOfAnAccentedNameScansAsTyped)
{
    auto text = vCardText({ .name = "Zoë Ångström", .company = "Café", .telephone = "555 0101" });
    auto image = digitalCardQRImage(text);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelWidth() % 10, 0);
    EXPECT_EQ(wizardtest::decodeQR(image), text);
}

TEST(VCardQRCode, MockupCodeIs600PixelsAndScans)
{
    auto text = vCardText({ .name = "Jürgen Weiß", .company = "Straße; Co", .email = "j@example.com",
        .url = "www.example.com", .location = "Hauptstraße 5, Köln" });
    // The text mixes an escaped semicolon with letters of two UTF-8 bytes, so a wrong encoding or
    // a lost backslash shows up in the decoded string.
    auto image = mockupQRCode(text).image;
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelWidth(), 600);
    EXPECT_EQ(image.pixelHeight(), 600);
    EXPECT_EQ(wizardtest::decodeQR(image), text);
    // The checks above that use EXPECT do not end the test, so the picture is still written for
    // inspection when its size or its scan is wrong.
    auto png = image.pngData();
    std::ofstream(testsupport::artifactPath("mockup-qr.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

}
