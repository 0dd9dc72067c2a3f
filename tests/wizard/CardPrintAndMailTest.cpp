// Tests of the print sheet and the card mail.
#include "wizard/CardMail.h"
#include "wizard/CardPrintSheet.h"
#include "tests/wizard/MailParsing.h"
#include "tests/wizard/WizardTestImages.h"

#include <gtest/gtest.h>

using namespace ornivel;

using namespace wizardtest;

namespace {

// Checks the two ways a card is packed for output: ten copies on a print page, and a mail with
// both sides attached. The placement table gives the expected left and top edges, which the sheet
// drawing must also follow. The mail is encoded and parsed again, so its test judges the message a
// reader would receive.
struct SheetCase {
    double cardWidth, cardHeight;
    double columns[2];
    double rows[5];
};
class PrintSheetPlacement : public ::testing::TestWithParam<SheetCase> {};

TEST_P(PrintSheetPlacement, TenCardsInTwoColumnsAndFiveRowsCentred)
{
    const auto& c = GetParam();
    auto rects = printSheetCardRects({ c.cardWidth, c.cardHeight });
    // Cards run row by row: index 5 is column 5 % 2 = 1 and row 5 / 2 = 2. The table arrays cover
    // indexes 0 to 9.
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_NEAR(rects[i].origin.x, c.columns[i % 2], 0.01) << i;
        EXPECT_NEAR(rects[i].origin.y, c.rows[i / 2], 0.01) << i;
        EXPECT_EQ(rects[i].width(), c.cardWidth);
        EXPECT_EQ(rects[i].height(), c.cardHeight);
    }
}

// Margins and gaps fill up the 2480 × 3508 page. Across the US sheet, 2 × 171.905 + 2 × 1050 + a
// gap of 36.19 = 2480; down it, 2 × 169.333 + 5 × 600 + 4 × 42.333 = 3508.
INSTANTIATE_TEST_SUITE_P(Table, PrintSheetPlacement,
    ::testing::Values(SheetCase { 1050, 600, { 171.905, 1258.095 }, { 169.333, 811.667, 1454, 2096.333, 2738.667 } },
        SheetCase { 1004, 650, { 213.524, 1262.476 }, { 86, 757.5, 1429, 2100.5, 2772 } }));

TEST(PrintSheet, DrawsTheCardTenTimesOnAnA4PageAt300Dpi)
{
    auto sheet = printSheetImage(solidImage(1050, 600, gfx::Color::rgb(1, 0, 0)));
    ASSERT_EQ(sheet.pixelWidth(), 2480);
    ASSERT_EQ(sheet.pixelHeight(), 3508);
    for (const auto& rect : printSheetCardRects({ 1050, 600 })) {
        EXPECT_EQ(rgbAt(sheet, static_cast<int>(rect.midX()), static_cast<int>(rect.midY())), 0xff0000u);
        // Three pixels left of a card is page margin or column gap, and both must stay
        // transparent.
        EXPECT_EQ(alphaAt(sheet, static_cast<int>(rect.origin.x) - 3, static_cast<int>(rect.midY())), 0);
    }
    // The page centre falls in the gap between the columns, about x 1222 to 1258, though its
    // height is within the third row.
    EXPECT_EQ(alphaAt(sheet, 1240, 1754), 0);
    EXPECT_TRUE(printSheetImage({}).isNull());
}

TEST(PrintSheet, JobIsAOneSidedPhotoJobAt300Dpi)
{
    auto info = cardPrintInfo();
    EXPECT_EQ(info.jobName, "Business Card Print");
    EXPECT_EQ(info.outputType, sys::PrintOutputType::Photo);
    EXPECT_EQ(info.duplex, sys::PrintDuplex::None);
    EXPECT_EQ(info.imageResolution, 300);
}

TEST(CardMail, BodyNamesTheAppOrLeavesTwoSpaces)
{
    EXPECT_EQ(cardMailBody("Ornivel"), "<html><body><p>My Business Card created - Ornivel </p></body></html>");
    // The spaces on both sides of the name belong to the fixed text, so an empty name leaves them
    // next to each other.
    EXPECT_EQ(cardMailBody(""), "<html><body><p>My Business Card created -  </p></body></html>");
}

TEST(CardMail, MessageParsesWithBothSidesAttached)
{
    // These pictures have the EU size, yet the attachments below carry names without the EU mark:
    // the mail's file names do not follow the card size.
    auto front = solidImage(1004, 650, gfx::Color::rgb(1, 0, 0)).pngData();
    auto back = solidImage(1004, 650, gfx::Color::rgb(0, 0, 1)).pngData();
    auto parsed = parseMail(sys::encodeMimeMessage(cardMailMessage(front, back, "Ornivel")));
    ASSERT_TRUE(parsed.valid);
    EXPECT_EQ(parsed.subject, "My Business Card");
    // Part 0 is the HTML body, followed by front and back in that order.
    ASSERT_EQ(parsed.parts.size(), 3u);
    EXPECT_EQ(parsed.parts[0].mimeType, "text/html");
    EXPECT_EQ(parsed.parts[1].fileName, "businessCardFront.png");
    EXPECT_EQ(parsed.parts[1].mimeType, "image/png");
    EXPECT_EQ(parsed.parts[1].bytes, front);
    EXPECT_EQ(parsed.parts[2].fileName, "businessCardBack.png");
    EXPECT_EQ(parsed.parts[2].bytes, back);
}

}
